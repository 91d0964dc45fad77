// The program's entry point on a database of another version: it hands off to the
// update program and ends without showing a window.

#include "platform/desktopservices.h"
#include "support/testdatabase.h"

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
};

QTEST_GUILESS_MAIN(TestEntryPoint)
#include "tst_entrypoint.moc"
