// The hand-off to the database update program.

#include "app/updatehandoff.h"
#include "platform/desktopservices.h"
#include "support/scriptedmessages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace ursa;

// Each test points the working folder at a temporary one and calls handOffToUpdateProgram with
// scripted messages, then restores the folder before checking the result and what was shown.
class TestUpdateHandOff : public QObject
{
    Q_OBJECT

private slots:
    // The temporary folder is empty, so no file named updateProgramFileName() exists there; the
    // hand-off must return false and show exactly one message naming that file.
    void missingUpdateProgramIsReported()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        ScriptedMessages messages;
        QVERIFY(!handOffToUpdateProgram(messages));
        // Set back before the QCOMPARE, so a failing comparison does not leave the process in a
        // folder that is deleted when `dir` goes out of scope.
        QDir::setCurrent(previous);
        QCOMPARE(messages.texts(),
                 QStringList({"Formát databáze neodpovídá verzi programu Ursa. Bohužel nelze nalézt program "
                              + updateProgramFileName() + " pro převod databáze na nový formát."}));
    }

    void updateProgramIsStartedWithoutWaiting()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("started");
        QFile script(dir.filePath(updateProgramFileName()));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The shell script touches the marker file and then sleeps for 2 seconds, so the marker
        // shows that the program was run.
        script.write(QString("#!/bin/sh\ntouch '%1'\nsleep 2\n").arg(marker).toUtf8());
        script.close();
        // Owner execute permission lets the file run through its "#!/bin/sh" line.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        ScriptedMessages messages;
        const bool started = handOffToUpdateProgram(messages);
        QDir::setCurrent(previous);
        QVERIFY(started);
        QVERIFY(messages.shown().isEmpty());
        // The marker may appear only after the call has returned, so this polls for up to 10000 ms
        // instead of checking once.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
    }
};

QTEST_GUILESS_MAIN(TestUpdateHandOff)
#include "tst_updatehandoff.moc"
