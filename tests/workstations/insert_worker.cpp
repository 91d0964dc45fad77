// Inserts customers through the customer wizard's write, each in its own unit of work,
// and prints "key<TAB>name" for each. Arguments: database, count, name prefix.

#include "customers/customerwizardwrite.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    QTextStream out(stdout);
    try {
        ursa::db::Database database;
        database.attach({args.at(1), {}, {}});
        ursa::db::Transaction transaction(database);
        const int count = args.at(2).toInt();
        for (int i = 0; i < count; ++i) {
            ursa::WizardRows rows;
            ursa::CustomerRecord customer;
            customer.name = QStringLiteral("%1-%2").arg(args.at(3)).arg(i);
            rows.customer = customer;
            const ursa::WrittenKeys keys = ursa::writeWizardRows(transaction, rows);
            out << keys.customer << '\t' << customer.name << '\n';
        }
    } catch (const ursa::db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
