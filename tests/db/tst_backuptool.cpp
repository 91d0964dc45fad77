// ursa-db backup and restore: the nightly job's way to the same services and the same
// safe restore as the program's box "Zálohování".

#include "codelists/restorejournal.h"
#include "platform/db/services.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"
#include "support/testfiles.h"
#include "support/testserver.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct ToolRun
{
    int exitCode = -1;
    QString errors;
};

ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("FIREBIRD");
    env.remove("FIREBIRD_LOCK");
    tool.setProcessEnvironment(env);
    tool.start(URSA_DB_TOOL, arguments);
    if (!tool.waitForFinished(300000))
        return {};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardError())};
}

// Runs the tool with its standard error into a pipe of one page that the test does not
// read until it has sent `signalNumber`. A backup or restore writes tens of kilobytes of
// progress lines, so the tool cannot finish before the test reads: the signal surely
// comes while the engine works, after the first line has shown that it started.
ToolRun runStopped(const QStringList &arguments, int signalNumber)
{
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return {};
    ::fcntl(pipe[1], F_SETPIPE_SZ, 4096);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    QList<QByteArray> texts{QByteArrayLiteral(URSA_DB_TOOL)};
    for (const QString &argument : arguments)
        texts << argument.toUtf8();
    std::vector<char *> argv;
    for (QByteArray &text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<char *> envp; // the tool's engine finds its own root and lock folder
    for (char **variable = environ; *variable; ++variable) {
        if (qstrncmp(*variable, "FIREBIRD=", 9) != 0 && qstrncmp(*variable, "FIREBIRD_LOCK=", 14) != 0)
            envp.push_back(*variable);
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, URSA_DB_TOOL, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (spawned != 0) {
        ::close(pipe[0]);
        return {};
    }
    int available = 0;
    const QDeadlineTimer deadline(120000);
    while (::ioctl(pipe[0], FIONREAD, &available) == 0 && available == 0 && !deadline.hasExpired())
        QThread::msleep(10);
    ::kill(pid, signalNumber);
    QByteArray errors;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipe[0], chunk, sizeof chunk)) > 0;)
        errors.append(chunk, got);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, QString::fromUtf8(errors)};
}

// The files a restore or a backup leaves beside its targets: "-obnova-" files and ".part" files.
QStringList leftovers(const QStringList &folders)
{
    QStringList found;
    for (const QString &folder : folders)
        found << QDir(folder).entryList({"*-obnova-*", "*.part"}, QDir::Files);
    return found;
}

QStringList objectTypes(const QString &path)
{
    ursa::db::Database database;
    database.attach({path, {}, {}});
    ursa::db::Transaction t(database);
    t.start();
    QStringList texts;
    ursa::db::Statement types(t, "select POPIS from TYPYOBJ order by MAININDEX");
    for (types.execute(); types.hasRow(); types.next())
        texts << types.text(0);
    types.close();
    t.commit();
    return texts;
}

// The permission bits of a file (-1 when it is missing).
int modeOf(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// The process's umask for a while; the tool inherits it.
struct Umask
{
    explicit Umask(mode_t mask)
        : saved(::umask(mask))
    {}
    ~Umask() { ::umask(saved); }
    const mode_t saved;
};

// The server's credentials for the test's own server, in this process and the tools it runs.
struct ServerCredentials
{
    explicit ServerCredentials(const TestServer &server)
    {
        qputenv("ISC_USER", "SYSDBA");
        qputenv("ISC_PASSWORD", server.password().toUtf8());
    }
    ~ServerCredentials()
    {
        qunsetenv("ISC_USER");
        qunsetenv("ISC_PASSWORD");
    }
};

} // namespace

class TestBackupTool : public QObject
{
    Q_OBJECT

private slots:
    void backupAndRestoreRoundTrip()
    {
        TestDatabase db(TestDatabase::Content::Demo);
        db.exec("insert into TYPYOBJ (ZKRATKA, POPIS) values ('z', 'Před zálohou')");
        const int customers = db.scalar("select count(*) from ZAKAZNIC").toInt();
        db.disconnect();
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("noční záloha.gbk");

        const ToolRun backup = runTool({"backup", db.path(), backupFile});
        QCOMPARE(backup.exitCode, 0);
        QVERIFY2(backup.errors.contains("gbak:"), qPrintable(backup.errors)); // progress lines
        QVERIFY(QFileInfo(backupFile).size() > 0);

        db.exec("insert into TYPYOBJ (ZKRATKA, POPIS) values ('z', 'Po záloze')");
        db.disconnect();
        const ToolRun restore = runTool({"restore", backupFile, db.path()});
        QCOMPARE(restore.exitCode, 0);
        QVERIFY2(restore.errors.contains("gbak:"), qPrintable(restore.errors));
        QCOMPARE(db.scalar("select count(*) from ZAKAZNIC").toInt(), customers);
        const QStringList restored = objectTypes(db.path());
        QVERIFY(restored.contains("Před zálohou"));
        QVERIFY(!restored.contains("Po záloze"));
        db.disconnect();

        // The replaced database is kept beside it, online and whole.
        const QFileInfo live(db.path());
        const QStringList kept =
            QDir(live.absolutePath()).entryList({live.completeBaseName() + "-pred-obnovou-*"}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QVERIFY(objectTypes(live.dir().filePath(kept.first())).contains("Po záloze"));

        // A database that does not exist yet is simply created from the backup.
        const QString fresh = TestDatabase::folder() + "/z-nastroje.gbd";
        const ToolRun create = runTool({"restore", backupFile, fresh});
        QCOMPARE(create.exitCode, 0);
        QVERIFY(objectTypes(fresh).contains("Před zálohou"));
    }

    // A restore stopped for good (kill -9, a power cut) at any point: the next start of a
    // tool finds its journal, brings the files to one sound state, says which, and leaves
    // no new file of hundreds of megabytes behind.
    void stoppedRestoreIsMendedAtNextStart_data()
    {
        QTest::addColumn<QString>("stopAt");
        QTest::addColumn<bool>("replaced"); // the database holds the backup's data afterwards
        QTest::addColumn<QString>("told");
        QTest::newRow("while the new file is made") << "restoring" << false << "dříve, než se databáze měnila";
        QTest::newRow("after the new file was checked") << "validated" << false << "dříve, než se databáze měnila";
        QTest::newRow("after the shutdown") << "shutdown" << false << "ještě než byla databáze nahrazena";
        QTest::newRow("after the live file was kept aside") << "kept" << true << "program záměnu dokončil";
        QTest::newRow("after the new file took its name") << "replaced" << true << "program záměnu dokončil";
    }

    void stoppedRestoreIsMendedAtNextStart()
    {
        QFETCH(QString, stopAt);
        QFETCH(bool, replaced);
        QFETCH(QString, told);
        TestDatabase db(TestDatabase::Content::Demo);
        db.exec("insert into TYPYOBJ (ZKRATKA, POPIS) values ('z', 'Před zálohou')");
        db.disconnect();
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("záloha.gbk");
        QCOMPARE(runTool({"backup", db.path(), backupFile}).exitCode, 0);
        db.exec("insert into TYPYOBJ (ZKRATKA, POPIS) values ('z', 'Po záloze')");
        db.disconnect();

        QProcess stopped;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        stopped.setProcessEnvironment(env);
        stopped.start(STOPPED_RESTORE_HELPER, {backupFile, db.path(), stopAt});
        QVERIFY(stopped.waitForFinished(300000));
        QVERIFY2(stopped.exitStatus() == QProcess::CrashExit, stopped.readAllStandardError().constData());

        const ToolRun start = runTool({"upgrade", db.path()});
        QVERIFY2(start.exitCode == 0, qPrintable(start.errors));
        QVERIFY2(start.errors.contains(told), qPrintable(start.errors));
        const QStringList types = objectTypes(db.path());
        QCOMPARE(types.contains("Po záloze"), !replaced);
        QVERIFY(types.contains("Před zálohou"));
        const QFileInfo live(db.path());
        QCOMPARE(leftovers({live.absolutePath()}), QStringList());
        QCOMPARE(QDir(live.absolutePath()).entryList({"*.stav"}, QDir::Files), QStringList());
        // The file put aside is an ordinary database again, with the data it had.
        const QStringList kept =
            QDir(live.absolutePath()).entryList({live.completeBaseName() + "-pred-obnovou-*"}, QDir::Files);
        QCOMPARE(kept.size(), replaced ? 1 : 0);
        if (replaced)
            QVERIFY(objectTypes(live.dir().filePath(kept.first())).contains("Po záloze"));

        // Told once: the next start finds nothing to mend.
        const ToolRun next = runTool({"upgrade", db.path()});
        QCOMPARE(next.exitCode, 0);
        QVERIFY2(!next.errors.contains("Obnovení"), qPrintable(next.errors));
        for (const QString &name : kept)
            QFile::remove(live.dir().filePath(name));
    }

    // The journal of a restore that is still running is held by its process: the start of
    // another program leaves that restore's files alone, and names a new file that no journal
    // accounts for.
    void runningRestoreIsLeftAlone()
    {
        TestDatabase db;
        db.disconnect();
        const QFileInfo live(db.path());
        const QString restored = live.dir().filePath(live.completeBaseName() + "-obnova-20261218-050000.gdb");
        QVERIFY(QFile::copy(db.path(), restored));
        {
            const ursa::RestoreJournal running(db.path(), restored, db.path() + ".kept");
            const ToolRun start = runTool({"upgrade", db.path()});
            QVERIFY2(start.exitCode == 0, qPrintable(start.errors));
            QVERIFY2(!start.errors.contains("Obnovení"), qPrintable(start.errors));
            QVERIFY(QFileInfo::exists(restored));
            QVERIFY(QFileInfo::exists(ursa::RestoreJournal::pathFor(restored)));
        }
        // A new file without a journal is not known to be a leftover: it is listed, not removed.
        const ToolRun next = runTool({"upgrade", db.path()});
        QVERIFY2(next.exitCode == 0, qPrintable(next.errors));
        QVERIFY2(next.errors.contains("nedokončených obnovení") && next.errors.contains(restored),
                 qPrintable(next.errors));
        QVERIFY(QFile::remove(restored));
    }

    void corruptBackupLeavesTargetUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("kind");     // how the backup is made when `content` is empty
        QTest::addColumn<QString>("sentence"); // the first words of the failure; %1 the backup
        QTest::addColumn<QString>("then");     // what follows the sentence (the engine's own words)
        QTest::addColumn<bool>("engineRan");   // progress lines came before

        const QString notABackup = "Soubor %1 není záloha databáze.";
        QTest::newRow("not a backup") << QByteArray(8192, 'x') << "" << notABackup
                                      << "expected backup description record" << true;
        QTest::newRow("empty file") << QByteArray() << "" << notABackup << "expected backup description record" << true;
        QTest::newRow("cut in half") << QByteArray() << "cut"
                                     << "Záloha %1 je neúplná nebo poškozená."
                                     << "Služba databázového serveru skončila, aniž ohlásila úspěšné dokončení."
                                     << true;
        QTest::newRow("older schema version")
            << QByteArray() << "version 4"
            << "Záloha %1 obsahuje databázi verze 4, tento program pracuje s verzí 6. Databáze z ní obnovena nebyla."
            << "" << true;
        QTest::newRow("newer schema version")
            << QByteArray() << "version 7"
            << "Záloha %1 obsahuje databázi verze 7, tento program pracuje s verzí 6. Databáze z ní obnovena nebyla."
            << "" << true;
        QTest::newRow("no schema version")
            << QByteArray() << "version null"
            << "Záloha %1 neobsahuje verzi databáze programu Ursa; databáze z ní obnovena nebyla."
            << "" << true;
        QTest::newRow("missing file") << QByteArray() << "missing"
                                      << "Soubor zálohy %1 neexistuje."
                                      << "" << false;
    }

    void corruptBackupLeavesTargetUntouched()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, kind);
        QFETCH(QString, sentence);
        QFETCH(QString, then);
        QFETCH(bool, engineRan);
        TestDatabase db(TestDatabase::Content::Demo);
        const int customers = db.scalar("select count(*) from ZAKAZNIC").toInt();
        QVERIFY(customers > 0);
        db.disconnect();
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("poškozená.gbk");
        if (kind == "cut") {
            const QString whole = backups.filePath("celá.gbk");
            QCOMPARE(runTool({"backup", db.path(), whole}).exitCode, 0);
            const QByteArray backup = contentOf(whole);
            QVERIFY(writeFile(backupFile, backup.left(backup.size() / 2)));
        } else if (kind.startsWith("version ")) {
            TestDatabase other;
            const QString stored = kind.mid(8);
            other.exec("update URSACFG set DBVERSION = ? where MAININDEX = 1",
                       {stored == "null" ? QVariant() : QVariant(stored.toInt())});
            other.disconnect();
            QCOMPARE(runTool({"backup", other.path(), backupFile}).exitCode, 0);
        } else if (kind != "missing") {
            QVERIFY(writeFile(backupFile, content));
        }
        const QByteArray before = fileDigest(db.path());

        // The tool's standard input stays open and empty: nothing may wait for it.
        const ToolRun restore = runTool({"restore", backupFile, db.path()});
        QCOMPARE(restore.exitCode, 1);
        const QString lead = sentence.arg(backupFile);
        QVERIFY2(restore.errors.contains(lead) && restore.errors.contains("zůstává beze změny"),
                 qPrintable(restore.errors));
        // Refused before the engine, or after its progress lines.
        QCOMPARE(restore.errors.contains("gbak:"), engineRan);
        if (!then.isEmpty())
            QVERIFY2(restore.errors.contains(lead + '\n' + then), qPrintable(restore.errors));
        QCOMPARE(fileDigest(db.path()), before);
        QCOMPARE(db.scalar("select count(*) from ZAKAZNIC").toInt(), customers);
        const QFileInfo live(db.path());
        QVERIFY(QDir(live.absolutePath()).entryList({live.completeBaseName() + "-*"}, QDir::Files).isEmpty());
    }

    // A service that asks for input (the engine restores from its standard input when the
    // backup file is named "stdin") gets the end of input and fails; it never waits.
    void serviceAskingForInputFails()
    {
        TestDatabase db;
        db.disconnect();
        const QString target = TestDatabase::folder() + "/ze-vstupu.gdb";
        const ursa::db::Services services({db.path(), {}, {}});
        QStringList lines;
        bool failed = false;
        try {
            services.restore("stdin", target, [&lines](const QString &line) { lines << line; });
        } catch (const ursa::db::ServiceIncomplete &error) {
            failed = true;
            QVERIFY2(error.message().startsWith("Služba databázového serveru čekala na vstup"),
                     qPrintable(error.message()));
        }
        QFile::remove(target);
        QVERIFY(failed);
    }

    // The engine's full validation, which a restored file passes before it replaces anything:
    // a sound file passes, one with overwritten data pages does not.
    void engineValidationFindsDamage()
    {
        TestDatabase db(TestDatabase::Content::Demo);
        db.disconnect();
        const ursa::db::Services services({db.path(), {}, {}});
        URSA_VERIFY_DB(services.validate(db.path()));

        QFile file(db.path());
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = 8192;
        QVERIFY(file.size() > 250 * pageSize);
        for (qint64 page = 150; page < 250; page += 7) {
            QVERIFY(file.seek(page * pageSize + 100));
            QCOMPARE(file.write(QByteArray(600, '\x5a')), qint64(600));
        }
        file.close();
        bool refused = false;
        try {
            services.validate(db.path());
        } catch (const ursa::db::DbError &error) {
            refused = true;
            QVERIFY(!error.message().isEmpty()); // the engine's own words, which vary with the damage
        }
        QVERIFY(refused);
    }

    // SIGTERM, SIGINT and SIGHUP stop the tool while the engine works: the database or an
    // older backup of that name stays as it was, nothing half made is left beside them.
    void stopSignalLeavesFilesAsTheyWere_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("message"); // %1 the database or the backup file

        const QString restoreStopped = "Obnovení bylo přerušeno; databáze %1 zůstává beze změny.";
        QTest::newRow("restore, SIGTERM") << "restore" << int(SIGTERM) << restoreStopped;
        QTest::newRow("restore, SIGINT") << "restore" << int(SIGINT) << restoreStopped;
        QTest::newRow("restore, SIGHUP") << "restore" << int(SIGHUP) << restoreStopped;
        QTest::newRow("backup over an older one, SIGTERM")
            << "backup" << int(SIGTERM) << "Zálohování bylo přerušeno; soubor %1 zůstává, jak byl.";
    }

    void stopSignalLeavesFilesAsTheyWere()
    {
        QFETCH(QString, command);
        QFETCH(int, signalNumber);
        QFETCH(QString, message);
        TestDatabase db(TestDatabase::Content::Demo);
        const int customers = db.scalar("select count(*) from ZAKAZNIC").toInt();
        db.disconnect();
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("zaloha.gbk");
        QCOMPARE(runTool({"backup", db.path(), backupFile}).exitCode, 0);
        const QByteArray databaseBefore = fileDigest(db.path());
        const QByteArray backupBefore = fileDigest(backupFile);

        const bool restore = command == "restore";
        const ToolRun run = restore ? runStopped({"restore", backupFile, db.path()}, signalNumber)
                                    : runStopped({"backup", db.path(), backupFile}, signalNumber);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.trimmed().endsWith(message.arg(restore ? db.path() : backupFile)),
                 qPrintable(run.errors.right(600)));
        if (restore)
            QCOMPARE(fileDigest(db.path()), databaseBefore);
        QCOMPARE(fileDigest(backupFile), backupBefore);
        QCOMPARE(leftovers({QFileInfo(db.path()).absolutePath(), backups.path()}), QStringList());
        QCOMPARE(db.scalar("select count(*) from ZAKAZNIC").toInt(), customers);
    }

    // A backup holds every customer's data: whatever the umask, only its owner reads it,
    // also when it replaces an older backup (or a ".part" file left by a crash) that
    // everybody could read; in a set-group-ID folder, which a group shares, its group too.
    void backupIsReadableByItsOwnerOnly_data()
    {
        QTest::addColumn<bool>("sharedFolder");
        QTest::addColumn<bool>("olderFiles"); // readable by all, beside the backup
        QTest::addColumn<int>("mode");

        QTest::newRow("new file, umask 022") << false << false << 0600;
        QTest::newRow("over older files readable by all") << false << true << 0600;
        QTest::newRow("set-group-ID folder") << true << false << 0640;
    }

    void backupIsReadableByItsOwnerOnly()
    {
        QFETCH(bool, sharedFolder);
        QFETCH(bool, olderFiles);
        QFETCH(int, mode);
        TestDatabase db;
        db.disconnect();
        QTemporaryDir backups;
        if (sharedFolder)
            QCOMPARE(::chmod(QFile::encodeName(backups.path()).constData(), 02750), 0);
        const QString backupFile = backups.filePath("zaloha.gbk");
        if (olderFiles) {
            for (const QString &older : {backupFile, backupFile + ".part"}) {
                QVERIFY(writeFile(older, "starší"));
                QCOMPARE(::chmod(QFile::encodeName(older).constData(), 0666), 0);
            }
        }

        const Umask umask(022);
        const ToolRun backup = runTool({"backup", db.path(), backupFile});
        QCOMPARE(backup.exitCode, 0);
        QCOMPARE(modeOf(backupFile), mode);
        QVERIFY(QFileInfo(backupFile).size() > 1000);
        QCOMPARE(leftovers({backups.path()}), QStringList());
    }

    // A backup to a file of a server, which the tool cannot rename, goes to a new name
    // beside the chosen one. A stop signal ends the tool but maybe not the server's work:
    // the tool says so, and the older backup of the chosen name stays as it was.
    void stopSignalOnAServerKeepsTheOlderBackup()
    {
        TestDatabase db(TestDatabase::Content::Demo);
        db.disconnect();
        TestServer server;
        QVERIFY2(server.error().isEmpty(), qPrintable(server.error()));
        const ServerCredentials credentials(server);
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("zaloha.gbk");
        QVERIFY(writeFile(backupFile, "starší záloha"));

        const ToolRun run = runStopped({"backup", server.connectionString(db.path()), backupFile}, SIGTERM);
        QCOMPARE(run.exitCode, 1);
        const QRegularExpression stopped(
            "Zálohování bylo na této stanici přerušeno. Služba serveru je může ještě dokončit, nebo nový soubor "
            + QRegularExpression::escape(backups.path())
            + "/zaloha-\\d{8}-\\d{6}-\\d{3}\\.gbk na serveru zůstane neúplný; dřívější zálohy zůstávají, jak "
              "byly.$");
        QVERIFY2(stopped.match(run.errors.trimmed()).hasMatch(), qPrintable(run.errors.right(600)));
        // The server's service writes into the new file (where it stays, cut, while nobody
        // reads its lines); the older one is never touched.
        const QDeadlineTimer deadline(20000);
        while (QDir(backups.path()).entryList(QDir::Files).size() < 2 && !deadline.hasExpired())
            QThread::msleep(50);
        QCOMPARE(QDir(backups.path()).entryList(QDir::Files).size(), 2);
        QCOMPARE(contentOf(backupFile), QByteArray("starší záloha"));
    }

    // The database file under any of its names is refused before the service starts.
    void backupOntoDatabaseRefused_data()
    {
        QTest::addColumn<QString>("name"); // how the database file is named: %1 its path
        QTest::newRow("the same name") << "%1";
        QTest::newRow("with ./ in the path") << "./%1";
        QTest::newRow("a symbolic link") << "symlink";
        QTest::newRow("a hard link") << "hardlink";
    }

    void backupOntoDatabaseRefused()
    {
        QFETCH(QString, name);
        TestDatabase db(TestDatabase::Content::Demo);
        const int customers = db.scalar("select count(*) from ZAKAZNIC").toInt();
        db.disconnect();
        QTemporaryDir links;
        const QFileInfo live(db.path());
        QString target;
        if (name == "symlink") {
            target = links.filePath("odkaz.gbk");
            QVERIFY(QFile::link(db.path(), target));
        } else if (name == "hardlink") {
            target = links.filePath("tvrdy.gbk");
            QCOMPARE(::link(QFile::encodeName(db.path()).constData(), QFile::encodeName(target).constData()), 0);
        } else {
            target = name.startsWith("./") ? live.absolutePath() + "/./" + live.fileName() : db.path();
        }
        const QByteArray before = fileDigest(db.path());

        const ToolRun backup = runTool({"backup", db.path(), target});
        QCOMPARE(backup.exitCode, 1);
        QVERIFY2(backup.errors.startsWith(QString("Zálohu nelze zapsat do souboru %1: je to soubor zálohované "
                                                  "databáze.")
                                              .arg(QDir::cleanPath(target))),
                 qPrintable(backup.errors));
        QVERIFY(!backup.errors.contains("gbak:"));
        QCOMPARE(fileDigest(db.path()), before);
        // The program opens a database file only under one name.
        if (name == "symlink" || name == "hardlink")
            QFile::remove(target);
        QCOMPARE(db.scalar("select count(*) from ZAKAZNIC").toInt(), customers);
    }
};

QTEST_GUILESS_MAIN(TestBackupTool)
#include "tst_backuptool.moc"
