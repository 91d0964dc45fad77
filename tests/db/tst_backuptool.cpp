// ursa-db backup and restore: the nightly job's way to the same services and the same
// safe restore as the program's box "Zálohování".

#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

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

QByteArray digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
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

    void corruptBackupLeavesTargetUntouched_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not a backup") << QByteArray(8192, 'x');
        QTest::newRow("empty file") << QByteArray();
    }

    void corruptBackupLeavesTargetUntouched()
    {
        QFETCH(QByteArray, content);
        TestDatabase db(TestDatabase::Content::Demo);
        db.disconnect();
        QTemporaryDir backups;
        QFile corrupt(backups.filePath("poškozená.gbk"));
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        corrupt.write(content);
        corrupt.close();
        const QByteArray before = digestOf(db.path());

        const ToolRun restore = runTool({"restore", corrupt.fileName(), db.path()});
        QVERIFY(restore.exitCode != 0);
        QVERIFY2(restore.errors.contains("gbak:") && restore.errors.contains("zůstává beze změny"),
                 qPrintable(restore.errors));
        QCOMPARE(digestOf(db.path()), before);
        QVERIFY(db.scalar("select count(*) from ZAKAZNIC").toInt() > 0);
        const QFileInfo live(db.path());
        QVERIFY(QDir(live.absolutePath()).entryList({live.completeBaseName() + "-*"}, QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBackupTool)
#include "tst_backuptool.moc"
