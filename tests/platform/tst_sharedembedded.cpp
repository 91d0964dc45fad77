// Processes that open one embedded database file share its lock folder, whoever runs them.

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ursa::db;

class TestSharedEmbedded : public QObject
{
    Q_OBJECT

    static QProcessEnvironment helperEnvironment(const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        if (!home.isEmpty()) {
            env.insert("HOME", home);
            env.insert("XDG_CACHE_HOME", home + "/.cache");
        }
        return env;
    }

private slots:
    void twoProcessesShareOneFile_data()
    {
        QTest::addColumn<bool>("otherHome");
        QTest::newRow("same user") << false;
        QTest::newRow("another home, as another user has") << true;
    }

    void twoProcessesShareOneFile()
    {
        QFETCH(bool, otherHome);
        TestDatabase db;
        db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV) values (1, 'původní')");
        // The test's own connection stays open while the other process attaches.
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("původní"));
        QCOMPARE(qEnvironmentVariable("FIREBIRD_LOCK"), EmbeddedEnvironment::lockFolderFor(db.path()));

        QTemporaryDir home;
        QProcess other;
        other.setProcessEnvironment(helperEnvironment(otherHome ? home.path() : QString()));
        other.start(ATTACH_HELPER, {db.path(), QString("Žluťoučký kůň")});
        QVERIFY(other.waitForStarted());
        QVERIFY2(other.waitForReadyRead(60000), other.readAllStandardError().constData());
        QCOMPARE(other.readLine().trimmed(), QByteArray("attached"));

        // Both processes are seen only when they share one lock table.
        const qint64 otherPid = other.processId();
        auto &t = db.transaction();
        t.start();
        Statement attachments(t, "select distinct MON$SERVER_PID from MON$ATTACHMENTS "
                                 "where MON$SYSTEM_FLAG = 0");
        QSet<qint64> pids;
        for (attachments.execute(); attachments.hasRow(); attachments.next())
            pids.insert(attachments.integer64(0));
        t.commit();
        QVERIFY2(pids.contains(QCoreApplication::applicationPid()), "this process is not attached");
        QVERIFY2(pids.contains(otherPid), "the other process is not attached");

        // Czech text written by the other process reads back unchanged here.
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("Žluťoučký kůň"));

        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
    }

    void unusableLockFolderIsRefused()
    {
        QTemporaryDir folder;
        QFile blocker(folder.filePath(".ursa-lock"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(QFile::copy(TestDatabase().path(), folder.filePath("ursa.gdb")));

        QProcess other;
        other.setProcessEnvironment(helperEnvironment({}));
        other.start(ATTACH_HELPER, {folder.filePath("ursa.gdb"), QString("nic")});
        QVERIFY(other.waitForFinished(60000));
        const QString error = QString::fromUtf8(other.readAllStandardError());
        QCOMPARE(other.exitCode(), 1);
        QVERIFY2(error.contains("složku zámků") && error.contains("na jejím místě je soubor"), qPrintable(error));
    }

    void aProcessStaysWithItsLockFolder()
    {
        TestDatabase db;
        db.database(); // this process now uses the lock folder of the test databases
        QTemporaryDir elsewhere;
        QVERIFY(QFile::copy(db.path(), elsewhere.filePath("ursa.gdb")));
        Database other;
        try {
            other.attach({elsewhere.filePath("ursa.gdb"), {}, {}});
            QFAIL("a database outside the process's lock folder was opened");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains("tento proces už používá"), qPrintable(error.message()));
        }
        QVERIFY(!other.isAttached());
        QVERIFY(!QFileInfo::exists(elsewhere.filePath(".ursa-lock")));
    }
};

QTEST_GUILESS_MAIN(TestSharedEmbedded)
#include "tst_sharedembedded.moc"
