// Processes that open one embedded database file share its lock folder, whoever runs them.

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/smalldisk.h"
#include "support/testdatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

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

    // A second name of the database file must not give it a second lock folder: two lock
    // tables on one file lose committed writes. A symbolic link leads to the file's own
    // lock folder; a hard link in another folder cannot be traced back and is refused.
    void secondNameOfTheFileSharesItsLockFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shared"); // false: the second name is refused
        QTest::newRow("symbolic link in another folder") << "symlink" << true;
        QTest::newRow("folder reached through a symbolic link") << "folderlink" << true;
        QTest::newRow("hard link beside the file") << "hardlink-beside" << true;
        QTest::newRow("hard link in another folder") << "hardlink" << false;
    }

    void secondNameOfTheFileSharesItsLockFolder()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shared);
        TestDatabase db;
        db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV) values (1, 'původní')");
        QTemporaryDir other;
        QString secondName;
        if (kind == "symlink") {
            secondName = other.filePath("odkaz.gdb");
            QVERIFY(QFile::link(db.path(), secondName));
        } else if (kind == "folderlink") {
            QVERIFY(QFile::link(TestDatabase::folder(), other.filePath("slozka")));
            secondName = other.filePath("slozka/") + QFileInfo(db.path()).fileName();
        } else {
            secondName = kind == "hardlink" ? other.filePath("druhy.gdb") : db.path() + ".druhy";
            QCOMPARE(::link(QFile::encodeName(db.path()).constData(), QFile::encodeName(secondName).constData()), 0);
        }
        QCOMPARE(EmbeddedEnvironment::lockFolderFor(secondName) == EmbeddedEnvironment::lockFolderFor(db.path()),
                 kind != "hardlink");

        QProcess helper;
        helper.setProcessEnvironment(helperEnvironment({}));
        helper.start(ATTACH_HELPER, {secondName, QString("přes druhý název")});
        QVERIFY(helper.waitForStarted());
        if (!shared) {
            QVERIFY(helper.waitForFinished(60000));
            const QString error = QString::fromUtf8(helper.readAllStandardError());
            QCOMPARE(helper.exitCode(), 1);
            QVERIFY2(error.contains("pod jiným názvem"), qPrintable(error));
            QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("původní"));
            QVERIFY(!QFileInfo::exists(other.filePath(".ursa-lock")));
            // This process refuses it as well.
            Database second;
            QVERIFY_THROWS_EXCEPTION(DbError, second.attach({secondName, {}, {}}));
            QVERIFY(QFile::remove(secondName));
            return;
        }
        QVERIFY2(helper.waitForReadyRead(60000), helper.readAllStandardError().constData());
        QCOMPARE(helper.readLine().trimmed(), QByteArray("attached"));
        // Only processes with one lock table see each other's attachments.
        QCOMPARE(
            db.scalar("select count(*) from MON$ATTACHMENTS where MON$SERVER_PID = ?", {helper.processId()}).toInt(),
            1);
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("přes druhý název"));
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitCode(), 0);
        QVERIFY(!QFileInfo::exists(other.filePath(".ursa-lock")));

        // In this process the second name is the same file in the same lock folder.
        Database second;
        URSA_VERIFY_DB(second.attach({secondName, {}, {}}));
        second.detach();
        if (kind.startsWith("hardlink"))
            QVERIFY(QFile::remove(secondName));
    }

    // A bind mount gives the file another path without a link to resolve. A folder mounted
    // elsewhere is the same folder, with the same lock folder; the file itself mounted onto
    // another name would get the lock folder of that name's folder, and is refused. The
    // other process runs in a mount namespace of its own, where the mount is made.
    void bindMountedPathSharesOrIsRefused_data()
    {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("folder mounted at another path") << true;
        QTest::newRow("file mounted onto another name") << false;
    }

    void bindMountedPathSharesOrIsRefused()
    {
        QFETCH(bool, wholeFolder);
        TestDatabase db;
        db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV) values (1, 'původní')");
        QTemporaryDir other;
        QString mountPoint;
        QString secondName;
        if (wholeFolder) {
            mountPoint = other.filePath("slozka");
            QVERIFY(QDir().mkdir(mountPoint));
            secondName = mountPoint + "/" + QFileInfo(db.path()).fileName();
        } else {
            mountPoint = secondName = other.filePath("pripojena.gdb");
            QFile placeholder(mountPoint);
            QVERIFY(placeholder.open(QIODevice::WriteOnly));
        }
        QProcess helper;
        helper.setProcessEnvironment(helperEnvironment({}));
        // A user namespace lends the rights to mount; root has them, and as root in a user
        // namespace could not open the lock files that the engine gave to its own user.
        helper.start("unshare", {::geteuid() == 0 ? "-m" : "-rm", "sh", "-c",
                                 "mount --bind \"$1\" \"$2\" || exit 97; shift 2; exec \"$@\"", "sh",
                                 wholeFolder ? TestDatabase::folder() : db.path(), mountPoint, ATTACH_HELPER,
                                 secondName, QString("přes připojení")});
        QVERIFY(helper.waitForStarted());
        const bool attached = helper.waitForReadyRead(60000) && helper.readLine().trimmed() == "attached";
        if (!wholeFolder) {
            QVERIFY2(!attached, "opened through the name the file is mounted onto, with a lock table of its own");
            QVERIFY(helper.state() == QProcess::NotRunning || helper.waitForFinished(60000));
            const QString error = QString::fromUtf8(helper.readAllStandardError());
            QVERIFY2(helper.exitCode() == 1, qPrintable(QString("exit %1: %2").arg(helper.exitCode()).arg(error)));
            QVERIFY2(error.contains("mount --bind"), qPrintable(error));
            QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("původní"));
            QVERIFY(!QFileInfo::exists(other.filePath(".ursa-lock")));
            return;
        }
        QVERIFY2(attached, helper.readAllStandardError().constData());
        // Only processes with one lock table see each other's attachments.
        QCOMPARE(
            db.scalar("select count(*) from MON$ATTACHMENTS where MON$SERVER_PID = ?", {helper.processId()}).toInt(),
            1);
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX = 1").toString(), QString("přes připojení"));
        helper.closeWriteChannel();
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitCode(), 0);
    }

    // The engine's lock files are mapped into memory: without their disk space taken
    // first, a full disk kills the process (SIGBUS) the first time a page is touched.
    void fullDiskIsRefusedAtOpen_data()
    {
        QTest::addColumn<int>("spareKiB");
        QTest::addColumn<bool>("opens");
        QTest::newRow("full disk") << 0 << false;
        QTest::newRow("room for the lock files but not for all of them") << 1100 << false;
        QTest::newRow("room for the lock files but not for their growth") << 4096 << false;
        QTest::newRow("room for the lock files") << 16384 << true;
    }

    void fullDiskIsRefusedAtOpen()
    {
        QFETCH(int, spareKiB);
        QFETCH(bool, opens);
        TestDatabase db;
        db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV) values (1, 'původní')");
        db.disconnect();
        const QString after = db.path() + ".po";
        const ToolRun run = runOnSmallDisk(db.path(), {spareKiB, after}, ATTACH_HELPER, {"%DB", "zapsáno"});
        QVERIFY2(run.exitCode == (opens ? 0 : 1), qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        if (!opens)
            QVERIFY2(run.err.contains("není dost místa") && run.err.contains(".ursa-lock"), qPrintable(run.err));

        // The database is whole: what the helper committed is there, or nothing changed.
        Database copy;
        URSA_VERIFY_DB(copy.attach({after, {}, {}}));
        Transaction t(copy);
        t.start();
        Statement name(t, "select NAZEV from ZAKAZNIC where MAININDEX = 1");
        name.execute();
        QCOMPARE(name.text(0), opens ? QString("zapsáno") : QString("původní"));
        name.close();
        t.commit();
        copy.detach();
        QFile::remove(after);
    }

    // The lock table grows while the database is open, by its own first size at a time. On
    // a disk that another program fills meanwhile, the growth must land in space reserved
    // beforehand: nobody may die of SIGBUS, nor wait for good on the lock table of one that
    // did (such a process ignores SIGTERM, hence SIGKILL at the time limit). Within the
    // space reserved at open every process attaches; a lock table that grows further keeps
    // room ahead of it, and an attachment that cannot give it that room is refused with the
    // message.
    void lockTableGrowsOnADiskThatFills_data()
    {
        QTest::addColumn<int>("attachments"); // of each of four processes
        QTest::addColumn<bool>("allAttach");
        QTest::newRow("within the space reserved at open") << 30 << true;
        QTest::newRow("beyond it") << 100 << false;
    }

    void lockTableGrowsOnADiskThatFills()
    {
        QFETCH(int, attachments);
        QFETCH(bool, allAttach);
        TestDatabase db;
        db.disconnect();
        static const char script[] = R"sh(db="$1"; helper="$2"; count="$3"; out=$(mktemp -d); pids=""
for i in 1 2 3 4; do timeout -s KILL 120 "$helper" "$db" "$count" > "$out/$i" 2>&1 & pids="$pids $!"; done
i=0; for pid in $pids; do i=$((i + 1)); wait $pid; echo "exit $?: $(cat "$out/$i")"; done
rm -r "$out"
)sh";
        const ToolRun run =
            runOnSmallDisk(db.path(), {16 * 1024, {}}, "sh",
                           {"-c", script, "sh", "%DB", LOCK_TABLE_HELPER, QString::number(attachments)});
        QVERIFY2(run.exitCode == 0, qPrintable(QString("exit %1: %2").arg(run.exitCode).arg(run.err)));
        const QStringList ends = run.out.split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^exit "));
        QCOMPARE(ends.size(), 4);
        for (const QString &end : ends) {
            if (end.startsWith(QString("exit 0: attached %1").arg(attachments)))
                continue;
            QVERIFY2(!allAttach, qPrintable(run.out));
            QVERIFY2(end.startsWith("exit 1: ") && end.contains("není dost místa"), qPrintable(run.out));
        }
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
