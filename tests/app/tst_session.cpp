// The session: closing, the shared transaction and the words of a shut-down database.

#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/services.h"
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

    // A database shut down (by an administrator, or left so by a restore that did not
    // finish) is said in Czech, after the words of a lost connection and before the
    // engine's English: for the work that was running and for the next attempt to open it.
    void aShutDownDatabaseIsSaidInCzech_data()
    {
        QTest::addColumn<bool>("reopen");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("work when it is shut down")
            << false << "Spojení s databází ukončil server nebo správce (databáze se vypíná).";
        QTest::newRow("opening it shut down")
            << true << "Databáze je vypnutá (uzavřená pro údržbu nebo obnovu ze zálohy), nyní s ní nelze pracovat.";
    }

    void aShutDownDatabaseIsSaidInCzech()
    {
        QFETCH(bool, reopen);
        QFETCH(QString, sentence);
        TestDatabase db;
        db.disconnect();
        ScriptedMessages messages;
        Session session(messages);
        session.open({db.path(), {}, {}});
        const db::Services services({db.path(), {}, {}});
        services.shutdown(db.path());
        try {
            if (reopen) {
                Session other(messages);
                other.open({db.path(), {}, {}});
            } else {
                session.tMain().start();
                db::Statement::run(session.tMain(), "select count(*) from PASMA");
            }
            QFAIL("the shut-down database answered");
        } catch (const db::DbError &error) {
            session.showError(error);
            QCOMPARE(messages.shown().size(), 1);
            const QString text = messages.shown().first().text;
            QVERIFY2(text.startsWith("Spojení s databází bylo přerušeno. " + sentence + ' '), qPrintable(text));
            QVERIFY2(text.endsWith("\n\n" + error.message()), qPrintable(text));
        }
        services.bringOnline(db.path());
    }
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
