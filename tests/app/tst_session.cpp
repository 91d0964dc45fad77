// Single writes through the session: transactions and failures.

#include "app/session.h"
#include "platform/db/statement.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QtTest>

using namespace ursa;

class TestSession : public QObject
{
    Q_OBJECT

private slots:
    void writeCommitsWhatItStarts()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        QVERIFY(session.write("insert into PASMA (NAZEV, ZKRATKA) values (?, ?)", {QString("Brno"), QVariant()}));
        QVERIFY(!session.tMain().isActive());
        QCOMPARE(db.scalar("select count(*) from PASMA where NAZEV = 'Brno' and ZKRATKA is null").toInt(), 1);
        QVERIFY(messages.shown().isEmpty());
    }

    void failureIsShownAndCallersTransactionStays()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        session.tMain().start();
        QVERIFY(session.write("insert into PASMA (NAZEV, ZKRATKA) values ('Ostrava', 'OV')"));
        // Too long for the column: refused by the server.
        QVERIFY(!session.write("update PASMA set ZKRATKA = ? where NAZEV = 'Ostrava'", {QString("příliš dlouhá")}));
        QVERIFY(session.tMain().isActive());
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().kind, QString("error"));
        QVERIFY2(messages.shown().first().text.contains("truncation", Qt::CaseInsensitive),
                 qPrintable(messages.shown().first().text));
        session.tMain().commit();
        QCOMPARE(db.scalar("select ZKRATKA from PASMA where NAZEV = 'Ostrava'").toString(), QString("OV"));
    }

    void failureRollsBackOnlyItsOwnTransaction()
    {
        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        QVERIFY(!session.write("insert into NO_SUCH_TABLE values (1)"));
        QVERIFY(!session.tMain().isActive());
        QCOMPARE(messages.shown().size(), 1);
    }

    void closingCommitsAnActiveTransaction()
    {
        TestDatabase db;
        ScriptedMessages messages;
        {
            Session session(messages);
            session.open({db.path(), {}, {}});
            session.tMain().start();
            db::Statement::run(session.tMain(), "insert into PASMA (NAZEV, ZKRATKA) values ('Plzeň', 'PL')");
            session.close();
        }
        QCOMPARE(db.scalar("select count(*) from PASMA where ZKRATKA = 'PL'").toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
