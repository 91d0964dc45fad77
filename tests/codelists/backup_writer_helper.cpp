// Works on an embedded database beside a program that restores it: commits one object
// type, says "committed", and at every line read from its standard input writes one more
// on the same attachment, answering "written" or "refused: " with the database's message.

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <string>

namespace {

void insertObjectType(ursa::db::Database &database, const QString &text)
{
    ursa::db::Transaction transaction(database);
    transaction.start();
    ursa::db::Statement::run(transaction, "insert into TYPYOBJ (ZKRATKA, POPIS) values ('w', ?)", {text});
    transaction.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    QTextStream out(stdout);
    ursa::db::Database database;
    try {
        database.attach({args.at(1), {}, {}});
        insertObjectType(database, args.at(2));
    } catch (const ursa::db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    out << "committed" << Qt::endl;
    char buffer[256];
    int written = 0;
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        try {
            insertObjectType(database, args.at(2) + QString::number(++written));
            out << "written" << Qt::endl;
        } catch (const ursa::db::DbError &error) {
            out << "refused: " << error.message().simplified() << Qt::endl;
        }
    }
    return 0;
}
