// The program's entry point on a database of another version: it hands off to the
// update program and ends without showing a window; the report tool refuses such a
// database.

#include "app/databaseversion.h"
#include "platform/desktopservices.h"
#include "support/testdatabase.h"
#include "support/toolrun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestEntryPoint : public QObject
{
    Q_OBJECT

private slots:
    void versionMismatchHandsOff()
    {
        TestDatabase db;
        db.exec("update URSACFG set DBVERSION = 4");
        db.disconnect();

        QTemporaryDir folder;
        const QString marker = folder.filePath("update-started");
        QFile script(folder.filePath(ursa::updateProgramFileName()));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(QString("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("URSA_DATABASE", db.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", folder.filePath("config")); // keep the user's own settings out of it
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(folder.path());
        program.start(URSA_BINARY, {});
        // With a matching version the program would wait in its login dialog.
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    }

    // ursa-report refuses a database of another schema version as the program does, with
    // its message and exit code 1, and writes nothing (ursa-plan: tst_ursaplan).
    void reportToolChecksTheSchemaVersion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("older version 4") << "4" << 1;
        QTest::newRow("previous version 5 (ursa-db upgrade)") << "5" << 1;
        QTest::newRow("newer version 7") << "7" << 1;
        QTest::newRow("no version") << "null" << 1;
        QTest::newRow("the program's version 6") << "6" << 0;
    }

    void reportToolChecksTheSchemaVersion()
    {
        QFETCH(QString, version);
        QFETCH(int, exitCode);
        TestDatabase db;
        db.exec("update URSACFG set DBVERSION = " + version + " where MAININDEX = 1");
        db.disconnect();
        QTemporaryDir folder;
        const QString pdf = folder.filePath("plan.pdf");
        const ToolRun run = runTool(URSA_REPORT, {"--database", db.path(), "planned", "--pdf", pdf});
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.err));
        QCOMPARE(run.err.contains(ursa::versionMismatchText()), exitCode != 0);
        QCOMPARE(QFileInfo::exists(pdf), exitCode == 0);
    }
};

QTEST_GUILESS_MAIN(TestEntryPoint)
#include "tst_entrypoint.moc"
