// The session: closing and the shared transaction.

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

    // A change of tab ends what a window left in tMain: an active transaction is committed
    // (another connection sees its row), an inactive one stays so; nothing is shown.
    void commitPendingEndsTheWindowsWork_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("stored");
        QTest::newRow("active transaction is committed") << true << 1;
        QTest::newRow("no transaction: nothing to do") << false << 0;
    }

    void commitPendingEndsTheWindowsWork()
    {
        QFETCH(bool, active);
        QFETCH(int, stored);

        TestDatabase db;
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        if (active) {
            session.tMain().start();
            db::Statement::run(session.tMain(), "insert into PASMA (NAZEV, ZKRATKA) values ('Plzeň', 'PL')");
            QCOMPARE(db.scalar("select count(*) from PASMA where ZKRATKA = 'PL'").toInt(), 0);
        }
        session.commitPending();
        QVERIFY(!session.tMain().isActive());
        QCOMPARE(db.scalar("select count(*) from PASMA where ZKRATKA = 'PL'").toInt(), stored);
        QVERIFY(messages.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
