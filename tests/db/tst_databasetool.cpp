// ursa-db create: makes a database the program opens, and never overwrites.

#include "app/login.h"
#include "app/passworddigest.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "support/testdatabase.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ursa;

class TestDatabaseTool : public QObject
{
    Q_OBJECT

    static QProcessEnvironment environmentWithPassword(const QString &password)
    {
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
        tool.start(URSA_DB_TOOL, {"create", path, "--demo"});
        QVERIFY(tool.waitForFinished(120000));
        QCOMPARE(tool.exitCode(), 0);
        QVERIFY(QFile::exists(path));
        // The tool's output never shows the password.
        QVERIFY(!tool.readAllStandardOutput().contains("Tajné"));

        db::Database database;
        database.attach({path, {}, {}});
        db::Transaction t(database);
        t.start();
        QVERIFY(checkLogin(t, "ADMIN", passwordDigest("Tajné-heslo")).has_value());
        QVERIFY(!checkLogin(t, "ADMIN", passwordDigest("jiné")).has_value());
        db::Statement customers(t, "select count(*) from ZAKAZNIC");
        customers.execute();
        QVERIFY(customers.integer(0) > 10);
        t.commit();
    }

    void refusesToOverwrite()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ursa.gdb");
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("keep me");
        existing.close();
        QProcess tool;
        tool.setProcessEnvironment(environmentWithPassword("x"));
        tool.start(URSA_DB_TOOL, {"create", path});
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY(tool.exitCode() != 0);
        QVERIFY(tool.readAllStandardError().contains("nebude přepsán"));
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), QByteArray("keep me"));
    }

    void refusesWithoutPassword()
    {
        QTemporaryDir dir;
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("URSA_ADMIN_PASSWORD");
        tool.setProcessEnvironment(env);
        tool.start(URSA_DB_TOOL, {"create", dir.filePath("a.gdb")});
        QVERIFY(tool.waitForStarted());
        tool.closeWriteChannel(); // no terminal: an empty answer
        QVERIFY(tool.waitForFinished(60000));
        QVERIFY(tool.exitCode() != 0);
        QVERIFY(!QFile::exists(dir.filePath("a.gdb")));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseTool)
#include "tst_databasetool.moc"
