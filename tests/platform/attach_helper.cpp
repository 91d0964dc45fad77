// Opens a database, writes the text given on the command line into it and stays
// attached until its standard input closes. Used to prove that two processes can
// share one embedded database.

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    try {
        ursa::db::Database database;
        database.attach({args.at(1), {}, {}});
        ursa::db::Transaction transaction(database);
        transaction.start();
        ursa::db::Statement::run(transaction, "update ZAKAZNIC set NAZEV = ? where MAININDEX = 1", {args.at(2)});
        transaction.commit();
        transaction.start();
        ursa::db::Statement::run(transaction, "insert into TYPYOBJ (ZKRATKA, POPIS) values ('x', ?)", {args.at(2)});
        transaction.commit();
        QTextStream(stdout) << "attached" << Qt::endl;
        char buffer[16];
        while (std::fgets(buffer, sizeof buffer, stdin)) {}
    } catch (const ursa::db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    return 0;
}
