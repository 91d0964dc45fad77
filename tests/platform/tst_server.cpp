// Several workstations on one Firebird server: connections by a server connection
// string, credentials from the Firebird client's environment variables.

#include "app/databasework.h"
#include "app/login.h"
#include "app/passworddigest.h"
#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/ursaregistry.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"
#include "support/testserver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ursa;
using namespace ursa::db;

// The whole case shares one TestServer, which lives from initTestCase to cleanupTestCase. Each
// test makes its own database file and reaches it only through the server's connection string for
// that file's path.
class TestServerConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestServer> m_server;

    // The connections below leave their two other fields empty, so the Firebird client takes its
    // user and password from these variables. cleanup unsets both after every test, so the wrong
    // password of one test never reaches the next.
    void useServerCredentials(const QString &password)
    {
        qputenv("ISC_USER", "SYSDBA");
        qputenv("ISC_PASSWORD", password.toUtf8());
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<TestServer>();
        // When the server cannot start, its own error text becomes the failure, and QtTest runs
        // none of the test functions after a failed initTestCase.
        QVERIFY2(m_server->error().isEmpty(), qPrintable(m_server->error()));
    }

    void cleanup()
    {
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
    }

    void cleanupTestCase() { m_server.reset(); }

    void twoWorkstationsShareTheDatabase()
    {
        TestDatabase db(TestDatabase::Content::Demo);
        // The fixture's own attachment is closed, so the file is used only through the server
        // sessions that follow.
        db.disconnect();
        useServerCredentials(m_server->password());
        const QString remote = m_server->connectionString(db.path());

        ScriptedMessages messages;
        Session first(messages);
        Session second(messages);
        URSA_VERIFY_DB(first.open({remote, {}, {}}));
        URSA_VERIFY_DB(second.open({remote, {}, {}}));

        // The update is committed on the first workstation before the second one starts its
        // transaction, so the second one's read sees the new name.
        QVERIFY(written(runWork(first, "TEST", [](db::Transaction &t) {
            db::Statement::run(t, "update ZAKAZNIC set NAZEV = ? where MAININDEX = 1", {QString("Šťastná Žofie")});
        })));
        second.tMain().start();
        Statement read(second.tMain(), "select NAZEV from ZAKAZNIC where MAININDEX = 1");
        read.execute();
        QCOMPARE(read.text(0), QString("Šťastná Žofie"));
        // Only user attachments that came in over TCP are counted, so the result is 2 only if both
        // sessions went through the server.
        Statement attachments(second.tMain(), "select count(*) from MON$ATTACHMENTS "
                                              "where MON$REMOTE_PROTOCOL starting with 'TCP' and MON$SYSTEM_FLAG = 0");
        attachments.execute();
        QCOMPARE(attachments.integer(0), 2);
        // Text blobs travel through the server as well.
        Statement note(second.tMain(), "select POZNAMKA from SYSOBJ where POZNAMKA is not null");
        note.execute();
        QVERIFY(note.hasRow());
        QVERIFY(!note.text(0).isEmpty());
        second.tMain().commit();
        // Both sessions share this ScriptedMessages, and nothing may have been shown to the user
        // through it.
        QVERIFY(messages.shown().isEmpty());
    }

    void wrongPasswordGivesTheServersMessage()
    {
        TestDatabase db;
        db.disconnect();
        useServerCredentials("wrong");
        Database database;
        try {
            database.attach({m_server->connectionString(db.path()), {}, {}});
            QFAIL("attached with a wrong password");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains("password", Qt::CaseInsensitive), qPrintable(error.message()));
            // The message may name the password as the reason, but the rejected value itself must
            // not appear in it.
            QVERIFY(!error.message().contains("wrong")); // the password itself is never repeated
        }
    }

    void iniSettingNamesTheServer()
    {
        TestDatabase db;
        db.disconnect();
        useServerCredentials(m_server->password());
        QTemporaryDir folder;
        QFile ini(folder.filePath("ursa.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QString("[Connection]\nDatabase=%1\n").arg(m_server->connectionString(db.path())).toUtf8());
        ini.close();
        // URSA_DATABASE is set aside for the duration of the test, so the connection is taken from
        // the ini file's [Connection] setting.
        const QByteArray previous = qgetenv("URSA_DATABASE");
        qunsetenv("URSA_DATABASE");
        TUrsaRegistry settings(folder.filePath("ursa.ini"));
        ScriptedMessages messages;
        Session session(messages);
        URSA_VERIFY_DB(session.open(resolveConnection(&settings)));
        session.tMain().start();
        // A matching login for ADMIN proves that the file reached through the server is the test
        // database.
        QVERIFY(checkLogin(session.tMain(), "ADMIN", passwordDigest(TestDatabase::adminPassword())).has_value());
        session.tMain().commit();
        if (!previous.isEmpty())
            qputenv("URSA_DATABASE", previous);
        // Saving the settings writes no credentials.
        settings.save();
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The server password came only from the environment, so it must not end up in the saved
        // ini file.
        QVERIFY(!ini.readAll().contains(m_server->password().toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestServerConnection)
#include "tst_server.moc"
