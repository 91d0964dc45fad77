// ursa-db create: makes a database the program opens, and never overwrites; ursa-db upgrade
// brings a file of the previous schema version to the program's.

#include "app/databaseversion.h"
#include "app/login.h"
#include "app/passworddigest.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/testdatabase.h"
#include "support/toolrun.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ursa;

// Each test runs the database tool as a separate process, either through QProcess or runTool, and
// then checks the resulting file with the program's own database and login code rather than
// trusting the tool's output.
class TestDatabaseTool : public QObject
{
    Q_OBJECT

    static QProcessEnvironment environmentWithPassword(const QString &password)
    {
        // Starts from the whole system environment and only adds the password variable, replacing
        // it if it is already set, so the child process gets everything else the parent has.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("URSA_ADMIN_PASSWORD", password);
        return env;
    }

private slots:
    void createsDatabaseWithAdminPassword()
    {
        // Opened by this process too, so it lives in the folder of its other databases.
        const QString path = TestDatabase::folder() + "/nova.gdb";
        QProcess tool;
        tool.setProcessEnvironment(environmentWithPassword("Tajné-heslo"));
        // The later count of more than 10 ZAKAZNIC rows depends on the demo data that this option
        // asks for.
        tool.start(URSA_DB_TOOL, {"create", path, "--demo"});
        // waitForFinished returns false on timeout; creating a demo database gets 120 s, twice the
        // limit of the other runs.
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(QFile::exists(path));
        // The tool's output never shows the password.
        QVERIFY(!tool.readAllStandardOutput().contains("Tajné"));

        db::Database database;
        database.attach({path, {}, {}});
        db::Transaction t(database);
        t.start();
        // The stored digest must match passwordDigest of exactly the environment value, as checked
        // by the same login code the program uses.
        QVERIFY(checkLogin(t, "ADMIN", passwordDigest("Tajné-heslo")).has_value());
        // A wrong password must give no value, so the check above cannot pass by accepting any
        // input.
        QVERIFY(!checkLogin(t, "ADMIN", passwordDigest("jiné")).has_value());
        db::Statement customers(t, "select count(*) from ZAKAZNIC");
        customers.execute();
        QVERIFY(customers.integer(0) > 10);
        t.commit();
    }

    void refusesToOverwrite()
    {
        // The temporary directory and everything in it are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath("ursa.gdb");
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        // These bytes are compared after the run, so any truncation or rewrite by the tool fails
        // the test.
        existing.write("keep me");
        existing.close();
        QProcess tool;
        tool.setProcessEnvironment(environmentWithPassword("x"));
        tool.start(URSA_DB_TOOL, {"create", path});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY(tool.exitCode() != 0);
        // The refusal is reported on standard error with this text, not only through the exit
        // code.
        QVERIFY(tool.readAllStandardError().contains("nebude přepsán"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("keep me"));
    }

    void refusesWithoutPassword()
    {
        QTemporaryDir dir;
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removed so the tool cannot pick up a password set in the parent's environment.
        env.remove("URSA_ADMIN_PASSWORD");
        tool.setProcessEnvironment(env);
        tool.start(URSA_DB_TOOL, {"create", dir.filePath("a.gdb")});
        QVERIFY(tool.waitForStarted());
        tool.closeWriteChannel(); // no terminal: an empty answer
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY(tool.exitCode() != 0);
        // A refused create must leave no partial file behind.
        QVERIFY(!QFile::exists(dir.filePath("a.gdb")));
    }

    // Exit codes: 0 when the file has the program's version afterwards (upgraded or
    // already), 1 for another version or a file that cannot be opened, 2 for wrong
    // arguments; only a version-5 file is changed.
    void upgradeCommand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("versionAfter");
        QTest::newRow("version 5 upgraded") << "5" << 0 << "6";
        QTest::newRow("version 6 as it is") << "6" << 0 << "6";
        QTest::newRow("older version 4 refused") << "4" << 1 << "4";
        QTest::newRow("newer version 7 refused") << "7" << 1 << "7";
        QTest::newRow("no version refused") << "null" << 1 << "null";
        QTest::newRow("missing file") << "missing" << 1 << "6";
        QTest::newRow("no file named") << "usage" << 2 << "6";
    }

    void upgradeCommand()
    {
        QFETCH(QString, kind);
        QFETCH(int, exitCode);
        QFETCH(QString, versionAfter);
        TestDatabase db(TestDatabase::Content::Demo);
        // Every kind except 6, missing and usage becomes an older layout: SVATKY is dropped and
        // DBVERSION is set to the kind, so the row "null" stores an SQL null.
        if (kind != "6" && kind != "missing" && kind != "usage") {
            db.exec("alter table URSACFG drop SVATKY");
            db.exec("update URSACFG set DBVERSION = " + kind + " where MAININDEX = 1");
        }
        // Counted before the run, so comparing afterwards shows that neither an upgrade nor a
        // refusal loses rows.
        const int customers = db.scalar("select count(*) from ZAKAZNIC").toInt();
        const int inspections = db.scalar("select count(*) from OPRAVY").toInt();
        // The test's connection is closed before the tool works on the file.
        db.disconnect();

        // "missing" adds ".none" to the path to name a file that does not exist, and "usage" gives
        // no path at all, which should end with exit code 2.
        const QStringList arguments = kind == "missing" ? QStringList{"upgrade", db.path() + ".none"}
                                      : kind == "usage" ? QStringList{"upgrade"}
                                                        : QStringList{"upgrade", db.path()};
        const ToolRun run = runTool(URSA_DB_TOOL, arguments);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        // Standard error is empty exactly when the tool succeeds, both for an upgrade and for a
        // file already at version 6.
        QCOMPARE(run.err.isEmpty(), exitCode == 0);
        // Only wrong-version files report the mismatch text; a missing file and wrong arguments
        // fail with other messages.
        QCOMPARE(run.err.contains(versionMismatchText()), kind == "4" || kind == "7" || kind == "null");
        if (exitCode == 0)
            QCOMPARE(run.out.trimmed(), QString("Databáze %1 má verzi 6.").arg(db.path()));

        // coalesce turns a null version into the text 'null', so the null row can be compared too;
        // for missing and usage the file is untouched and stays at 6.
        QCOMPARE(db.scalar("select coalesce(DBVERSION, 'null') from URSACFG").toString(), versionAfter);
        QCOMPARE(db.scalar("select count(*) from ZAKAZNIC").toInt(), customers);
        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), inspections);
        // Version 6 afterwards means SVATKY exists, either never dropped or added back by the
        // upgrade; for the row "version 5" it must hold 0.
        if (versionAfter == "6")
            QCOMPARE(db.scalar("select SVATKY from URSACFG").toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseTool)
#include "tst_databasetool.moc"
