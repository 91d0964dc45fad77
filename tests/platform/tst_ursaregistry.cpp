// The workstation settings: the LastLogin value and the ini file beside the program.

#include "platform/ursaregistry.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ursa;

// Every test uses ursa.ini in one temporary folder that is kept for the whole case. init deletes
// that file and clears the native user-scope settings under "Nodla"/"Ursa", where LastLogin lives,
// so each test starts with neither.
class TestUrsaRegistry : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString iniPath() const { return m_dir.filePath("ursa.ini"); }

    // Returns an empty string when the file cannot be opened, so a missing file reads the same as
    // an empty one.
    QString iniText() const
    {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Truncate replaces any earlier content. The QFile closes when it goes out of scope, so the
    // bytes are on disk before a TUrsaRegistry reads them.
    void writeIni(const QByteArray &content)
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private slots:
    // In test mode QStandardPaths gives test locations, so the user configuration folder that
    // iniPathFor falls back to is not the real one.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        QFile::remove(iniPath());
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Nodla", "Ursa").clear();
    }

    void firstRunWritesAllSectionsAndKeys()
    {
        {
            TUrsaRegistry settings(iniPath());
            QVERIFY(settings.lastLogin.isEmpty());
            QVERIFY(settings.server.isEmpty());
            settings.lastLogin = "ADMIN";
            settings.save();
        }
        // Setting only lastLogin still writes all three sections with every key present and empty,
        // in this order. LastLogin itself goes to the native settings, not to the ini file.
        const QString expected = "[Last backup]\nFilename=\nTimestamp=\n\n"
                                 "[Last restore]\nFilename=\nTimestamp=\nFileTimestamp=\n\n"
                                 "[Remote database]\nServer=\nPathToDb=\n";
        QCOMPARE(iniText(), expected);
        QCOMPARE(
            QSettings(QSettings::NativeFormat, QSettings::UserScope, "Nodla", "Ursa").value("LastLogin").toString(),
            QString("ADMIN"));
    }

    void carriedValuesSurviveASave()
    {
        // [Connection] is not among the sections listed in the first test, but its value is read
        // and must survive the save unchanged.
        writeIni("[Remote database]\nServer=server.firma.cz\nPathToDb=/data/ursa.gdb\n"
                 "[Last backup]\nFilename=/zalohy/ursa.gbk\nTimestamp=01.03.2006 10:00:00\n"
                 "[Connection]\nDatabase=/srv/ursa/ursa.gdb\n");
        {
            TUrsaRegistry settings(iniPath());
            QCOMPARE(settings.server, QString("server.firma.cz"));
            QCOMPARE(settings.lastBackupFile, QString("/zalohy/ursa.gbk"));
            QCOMPARE(settings.connectionDatabase(), QString("/srv/ursa/ursa.gdb"));
            settings.lastRestoreFile = "/zalohy/stara.gbk";
        } // destruction saves
        TUrsaRegistry reread(iniPath());
        QCOMPARE(reread.server, QString("server.firma.cz"));
        QCOMPARE(reread.pathToDb, QString("/data/ursa.gdb"));
        QCOMPARE(reread.lastBackupTime, QString("01.03.2006 10:00:00"));
        QCOMPARE(reread.lastRestoreFile, QString("/zalohy/stara.gbk"));
        QCOMPARE(reread.connectionDatabase(), QString("/srv/ursa/ursa.gdb"));
        // The program's own sections come first, in their order, with unescaped names.
        QVERIFY(iniText().startsWith("[Last backup]\nFilename=/zalohy/ursa.gbk\n"));
        // The earlier section is followed by a blank line, so [Remote database] must begin on a
        // line of its own.
        QVERIFY(iniText().contains("\n[Remote database]\nServer=server.firma.cz\nPathToDb=/data/ursa.gdb\n"));
    }

    void lastLoginRoundTrip()
    {
        {
            TUrsaRegistry settings(iniPath());
            // No save() call here: the destructor writes the value. Non-ASCII letters and an
            // apostrophe must come back unchanged.
            settings.lastLogin = "Jiří O'Neill";
        }
        TUrsaRegistry settings(iniPath());
        QCOMPARE(settings.lastLogin, QString("Jiří O'Neill"));
    }

    void unreadableFileGivesEmptyValues()
    {
        // A folder at the ini path makes the file impossible to read or write. Neither the
        // constructor nor save() may fail on this.
        QDir().mkpath(iniPath()); // a folder where the file should be
        TUrsaRegistry settings(iniPath());
        QVERIFY(settings.lastBackupFile.isEmpty());
        QVERIFY(settings.server.isEmpty());
        settings.save(); // cannot write either; nothing is reported
        // init only removes files, so the folder must be removed here or it would block the ini
        // file of the tests that follow.
        QDir(iniPath()).removeRecursively();
    }

    // An installed program's folder takes no files: its ini file moves to the user's
    // configuration folder. Tried for real: a folder root cannot write to either.
    void iniFileGoesWhereItCanBeWritten()
    {
        // When the program's folder can be written to, the ini file sits beside the program with
        // ".ini" added to its name. Under /sys it goes to the generic configuration folder under
        // "Nodla", still named after the program, so "/sys/ursa-report" gives
        // "…/Nodla/ursa-report.ini".
        QCOMPARE(TUrsaRegistry::iniPathFor(m_dir.filePath("ursa")), m_dir.filePath("ursa.ini"));
        QCOMPARE(TUrsaRegistry::iniPathFor("/sys/ursa"),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Nodla/ursa.ini");
        QCOMPARE(TUrsaRegistry::iniPathFor("/sys/ursa-report"),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Nodla/ursa-report.ini");
    }

    // The user's first file starts from the one beside the program (an administrator's
    // connection for everybody); the file beside stays as it was.
    void userFileStartsFromTheFileBesideTheProgram()
    {
        writeIni("[Connection]\nDatabase=server:/srv/ursa/ursa.gdb\n");
        const QString userFile = m_dir.filePath("config/Nodla/ursa.ini");
        {
            // The first argument is the user's file and the second the file beside the program.
            // The user's file and its folders do not exist yet, so values are read from the file
            // beside the program.
            TUrsaRegistry settings(userFile, iniPath());
            QCOMPARE(settings.connectionDatabase(), QString("server:/srv/ursa/ursa.gdb"));
            settings.lastBackupFile = "/zalohy/ursa.gbk";
        }
        // The save went to the user's file: the file beside the program keeps exactly its original
        // text, without the backup key.
        QCOMPARE(iniText(), QString("[Connection]\nDatabase=server:/srv/ursa/ursa.gdb\n"));
        {
            TUrsaRegistry again(userFile, iniPath());
            QCOMPARE(again.connectionDatabase(), QString("server:/srv/ursa/ursa.gdb"));
            QCOMPARE(again.lastBackupFile, QString("/zalohy/ursa.gbk"));
        }
        // Once the user's file exists, it alone counts.
        writeIni("[Connection]\nDatabase=jiny:/ursa.gdb\n");
        TUrsaRegistry later(userFile, iniPath());
        QCOMPARE(later.connectionDatabase(), QString("server:/srv/ursa/ursa.gdb"));
    }

    void timestampBeginsWithTheDate()
    {
        // Day and month are zero-padded, with the day first and a 24-hour time: 1 March 2006 at
        // 9:05 gives "01.03.2006 09:05:00".
        QCOMPARE(registryTimestamp(QDateTime(QDate(2006, 3, 1), QTime(9, 5, 0))), QString("01.03.2006 09:05:00"));
    }
};

QTEST_GUILESS_MAIN(TestUrsaRegistry)
#include "tst_ursaregistry.moc"
