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
};

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
