// "Zálohování": backup and restore through the database server's services, on a real
// database, with the file choice rules and a second process working on the same file.

#include "app/databasework.h"
#include "app/mainservices.h"
#include "app/session.h"
#include "codelists/backupfile.h"
#include "codelists/backupgroup.h"
#include "codelists/backuprestore.h"
#include "customers/customerstab.h"
#include "customers/customertree.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ursaregistry.h"
#include "support/childwidget.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"
#include "support/testfiles.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace ursa;
using Icon = Messages::Icon;

namespace {

const QString backupQuestion = QStringLiteral("Bude provedena záloha do souboru %1. Pokračovat?");
const QString overwriteQuestion =
    QStringLiteral("Zvolený soubor již existuje. Budete-li pokračovat, dojde k jeho přepsání. Pokračovat?");
const QString restoreQuestion =
    QStringLiteral("Obnovení databáze ze souboru %1. Všechny ostatní pracovní stanice budou od databáze odpojeny a "
                   "jejich neuložené změny se ztratí. Pokračovat?");
const QString quitNotice =
    QStringLiteral("Aplikace bude nyní ukončena. Při příštím spuštění již bude použita obnovená databáze.");

// What a database file holds, read through a connection of its own.
struct Contents
{
    int customers = -1;
    QStringList firstNames;
    QStringList objectTypes;

    static Contents of(const QString &path)
    {
        Contents contents;
        db::Database database;
        database.attach({path, {}, {}});
        db::Transaction t(database);
        t.start();
        db::Statement count(t, "select count(*) from ZAKAZNIC");
        count.execute();
        contents.customers = count.integer(0);
        count.close();
        db::Statement names(t, "select first 3 NAZEV from ZAKAZNIC order by MAININDEX");
        for (names.execute(); names.hasRow(); names.next())
            contents.firstNames << names.text(0);
        names.close();
        db::Statement types(t, "select POPIS from TYPYOBJ order by MAININDEX");
        for (types.execute(); types.hasRow(); types.next())
            contents.objectTypes << types.text(0);
        types.close();
        t.commit();
        return contents;
    }
};

// Files beside the database that a restore made: "<name>-obnova-*" and "<name>-pred-obnovou-*".
QStringList besideFiles(const QString &databasePath, const char *tag)
{
    const QFileInfo file(databasePath);
    return QDir(file.absolutePath())
        .entryList({file.completeBaseName() + QLatin1Char('-') + QLatin1String(tag) + QStringLiteral("-*")},
                   QDir::Files);
}

// A backup of a database file, made by the operation the box runs.
bool backUp(const QString &database, const QString &backupFile)
{
    try {
        backupDatabase({database, {}, {}}, backupFile, {});
    } catch (const db::DbError &error) {
        qWarning("%s", qPrintable(error.message()));
        return false;
    }
    return true;
}

// The working folder for a while (relative names are taken in it).
struct WorkingFolder
{
    explicit WorkingFolder(const QString &path) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(saved); }
    const QString saved = QDir::currentPath();
};

// One program instance: the session on a test database, logged in as the administrator,
// its local settings in a folder of the test's own and the box on the page.
struct Program
{
    explicit Program(const QString &databasePath, int level = 0)
        : settings(settingsFolder.filePath("ursa.ini"))
        , session(messages)
    {
        session.open({databasePath, {}, {}});
        session.state().accessLevel = level;
        session.setSettings(&settings);
        box = std::make_unique<BackupGroup>(session);
        box->quitProgram = [this] { ++quitRequests; };
        box->load();
    }

    void chooseFile(const QString &name)
    {
        child<QRadioButton>(box.get(), "RadioGroup1Soubor")->setChecked(true);
        child<QLineEdit>(box.get(), "ZalohaFileEdit")->setText(name);
    }

    // Clicks a button and waits until the services have finished (when they started).
    bool click(const char *button)
    {
        QSignalSpy finished(box.get(), &BackupGroup::finished);
        QTest::mouseClick(child<QPushButton>(box.get(), button), Qt::LeftButton);
        if (!box->isRunning())
            return finished.count() > 0;
        return finished.wait(300000);
    }

    // Backs the database up into `file` (the first question answered Yes).
    bool backUpTo(const QString &file)
    {
        chooseFile(file);
        messages.answerNext(Messages::Answer::Yes);
        return click("Button37");
    }

    QString field(const char *name) const { return child<QLineEdit>(box.get(), name)->text(); }
    QString progress() const { return child<QPlainTextEdit>(box.get(), "Memo1")->toPlainText(); }

    QTemporaryDir settingsFolder;
    TUrsaRegistry settings;
    ScriptedMessages messages;
    Session session;
    std::unique_ptr<BackupGroup> box;
    int quitRequests = 0;
};

// Another copy of the program on the same file: its customer tab, which counts the
// program's ends instead of ending the test.
struct OtherWindow
{
    explicit OtherWindow(const QString &databasePath)
    {
        session.quitProgram = [this] { ++quitRequests; };
        session.open({databasePath, {}, {}});
        session.state().accessLevel = 0;
        tab.showCustomerPanel();
        tab.loadTree([] {});
        session.state().startupFinished = true;
    }

    void save() { child<QPushButton>(&tab, "ButtonZapsatZakaznik")->click(); }

    struct NoLists : MainServices
    {
        void reloadFilterPickers(int, int) override {}
    };
    ScriptedMessages messages;
    Session session{messages};
    NoLists lists;
    CustomersTab tab{session, lists};
    int quitRequests = 0;
};

} // namespace

class TestBackupGroup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void backupThenRestoreRoundTrip()
    {
        TestDatabase db(TestDatabase::Content::Demo);
        const Contents before = Contents::of(db.path());
        QVERIFY(before.customers > 5);
        db.disconnect();
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("úterní záloha.gbk");

        Program program(db.path());
        QVERIFY(program.backUpTo(backupFile));
        QCOMPARE(program.messages.shown().size(), 2);
        QCOMPARE(program.messages.shown().at(0).text, backupQuestion.arg(backupFile));
        QCOMPARE(program.messages.shown().at(0).title, QString("Ursa"));
        QCOMPARE(program.messages.shown().at(1).text, QString("Zálohování bylo úspěšně provedeno"));
        QCOMPARE(program.messages.shown().at(1).icon, Icon::Information);
        QVERIFY(QFileInfo(backupFile).size() > 0);
        QVERIFY2(program.progress().contains("gbak:"), qPrintable(program.progress()));
        QCOMPARE(program.field("Edit27"), backupFile);
        QVERIFY(program.field("Edit28").startsWith(QDate::currentDate().toString("dd.MM.yyyy")));

        // Work done after the backup is not in the restored database, but stays in the kept one.
        QVERIFY(written(runWork(program.session, "TEST", [](db::Transaction &t) {
            db::Statement::run(t, "insert into TYPYOBJ (ZKRATKA, POPIS) values ('p', 'Po záloze')");
        })));

        program.messages.clear();
        program.messages.answerNext(Messages::Answer::Yes);
        QVERIFY(program.click("Button39"));
        QCOMPARE(program.messages.texts(), QStringList({restoreQuestion.arg(backupFile), quitNotice}));
        QCOMPARE(program.messages.shown().at(0).title, QString());
        QCOMPARE(program.quitRequests, 1);
        QVERIFY(!program.session.database().isAttached());

        const Contents restored = Contents::of(db.path());
        QCOMPARE(restored.customers, before.customers);
        QCOMPARE(restored.firstNames, before.firstNames);
        QCOMPARE(restored.objectTypes, before.objectTypes);
        const QStringList kept = besideFiles(db.path(), "pred-obnovou");
        QCOMPARE(kept.size(), 1);
        QVERIFY(Contents::of(QFileInfo(db.path()).dir().filePath(kept.first())).objectTypes.contains("Po záloze"));
        QVERIFY(besideFiles(db.path(), "obnova").isEmpty());

        // The ini file holds the three restore values, and the box shows them.
        QSettings ini(program.settings.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Last restore/Filename").toString(), backupFile);
        QVERIFY(ini.value("Last restore/Timestamp").toString().startsWith(QDate::currentDate().toString("dd.MM.yyyy")));
        QCOMPARE(ini.value("Last restore/FileTimestamp").toString(),
                 registryTimestamp(QFileInfo(backupFile).lastModified()));
        QCOMPARE(ini.value("Last backup/Filename").toString(), backupFile);
        QCOMPARE(program.field("Edit31"), backupFile);
        QCOMPARE(program.field("Edit30"), ini.value("Last restore/Timestamp").toString());
        QCOMPARE(program.field("Edit29"), ini.value("Last restore/FileTimestamp").toString());
    }

    void corruptBackupLeavesDatabaseAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sentence");   // the first line of the error box; %1 the backup
        QTest::addColumn<QString>("engineSays"); // the engine's own words in the box after it

        QTest::newRow("not a backup") << "garbage"
                                      << "Soubor %1 není záloha databáze."
                                      << "expected backup description record";
        QTest::newRow("cut in half") << "cut"
                                     << "Záloha %1 je neúplná nebo poškozená."
                                     << "Služba databázového serveru skončila, aniž ohlásila úspěšné dokončení.";
        QTest::newRow("older schema version")
            << "version 4"
            << "Záloha %1 obsahuje databázi verze 4, tento program pracuje s verzí 6. Databáze z ní obnovena nebyla."
            << "";
    }

    void corruptBackupLeavesDatabaseAlone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sentence);
        QFETCH(QString, engineSays);
        TestDatabase db(TestDatabase::Content::Demo);
        const Contents before = Contents::of(db.path());
        db.disconnect();
        QTemporaryDir backups;
        const QString corrupt = backups.filePath("poškozená.gbk");
        if (kind == "garbage") {
            QVERIFY(writeFile(corrupt, QByteArray(4096, 'x')));
        } else if (kind == "cut") {
            const QString whole = backups.filePath("celá.gbk");
            QVERIFY(backUp(db.path(), whole));
            const QByteArray backup = contentOf(whole);
            QVERIFY(writeFile(corrupt, backup.left(backup.size() / 2)));
        } else {
            TestDatabase older;
            older.exec("update URSACFG set DBVERSION = 4 where MAININDEX = 1");
            older.disconnect();
            QVERIFY(backUp(older.path(), corrupt));
        }

        Program program(db.path());
        program.chooseFile(corrupt);
        program.messages.answerNext(Messages::Answer::Yes);
        QVERIFY(program.click("Button39"));
        QCOMPARE(program.messages.shown().size(), 2);
        QCOMPARE(program.messages.shown().at(1).kind, QString("error"));
        // A sentence of the program first, then the service's own message; all of it is read
        // after the lines that led to it.
        const QString text = program.messages.shown().at(1).text;
        QCOMPARE(text.section('\n', 0, 0), sentence.arg(corrupt));
        QVERIFY2(text.contains(engineSays), qPrintable(text));
        QVERIFY2(program.progress().contains("gbak:opened file"), qPrintable(program.progress()));
        QVERIFY(program.progress().endsWith(text));
        QCOMPARE(program.quitRequests, 0);

        // The program goes on with its connection; the file is as it was and still opens.
        QVERIFY(program.session.database().isAttached());
        QVERIFY(written(runWork(program.session, "TEST", [](db::Transaction &t) {
            db::Statement::run(t, "update URSACFG set VAROVAT = VAROVAT where MAININDEX = 1");
        })));
        const Contents after = Contents::of(db.path());
        QCOMPARE(after.customers, before.customers);
        QCOMPARE(after.objectTypes, before.objectTypes);
        QVERIFY(besideFiles(db.path(), "obnova").isEmpty());
        QVERIFY(besideFiles(db.path(), "pred-obnovou").isEmpty());
        QCOMPARE(program.settings.lastRestoreFile, QString());
        QCOMPARE(program.field("Edit31"), QString());
    }

    void fileChoice_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected"); // the first box shown; %1 is a test folder, %db the database

        const QString empty = "Není zadán název souboru.";
        const QString notFile = "Zadaná cesta není platný název souboru.";
        QTest::newRow("empty name, backup") << "Button37" << false << "" << empty;
        QTest::newRow("empty name, restore") << "Button39" << false << "" << empty;
        QTest::newRow("only quotes and blanks") << "Button37" << false << " \" \" " << empty;
        QTest::newRow("a folder") << "Button37" << false << "%1" << notFile;
        QTest::newRow("a folder, restore") << "Button39" << false << "%1" << notFile;
        QTest::newRow("a quoted folder") << "Button37" << false << "\"%1\"" << notFile;
        QTest::newRow("a device") << "Button37" << false << "/dev/null" << notFile;
        QTest::newRow("a quoted name") << "Button37" << false << " \"%1/z 1.gbk\" " << backupQuestion.arg("%1/z 1.gbk");
        // A restore asks only about a file that is there.
        QTest::newRow("a quoted missing name, restore") << "Button39" << false << "\"%1/z 1.gbk\""
                                                        << "Soubor zálohy %1/z 1.gbk neexistuje.";
        // Relative names are taken in the working folder (the test folder) and named in full.
        QTest::newRow("a relative name") << "Button37" << false << "relativní.gbk"
                                         << backupQuestion.arg("%1/relativní.gbk");
        QTest::newRow("a relative name with ./ and ..")
            << "Button37" << false << "./jinde/../z.gbk" << backupQuestion.arg("%1/z.gbk");
        QTest::newRow("a relative missing name, restore") << "Button39" << false << "chybí.gbk"
                                                          << "Soubor zálohy %1/chybí.gbk neexistuje.";
        // The backup would overwrite the file it reads: refused before any question.
        QTest::newRow("the database file") << "Button37" << false << "%db"
                                           << "Zálohu nelze zapsat do souboru %db: je to soubor zálohované databáze.";
        QTest::newRow("removable medium")
            << "Button37" << true << "ignored" << backupQuestion.arg(removableBackupFile());
    }

    void fileChoice()
    {
        QFETCH(QString, button);
        QFETCH(bool, removable);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        TestDatabase db;
        db.disconnect();
        QTemporaryDir folder;
        const WorkingFolder working(folder.path());
        Program program(db.path());
        program.chooseFile(typed.replace("%1", folder.path()).replace("%db", db.path()));
        if (removable)
            child<QRadioButton>(program.box.get(), "RadioGroup1Disketa")->setChecked(true);
        QVERIFY(program.click(button.toLatin1().constData()) || !program.box->isRunning());

        // One box and nothing else: the question is answered No, the errors stop.
        expected.replace("%1", folder.path()).replace("%db", db.path());
        QCOMPARE(program.messages.texts(), QStringList({expected}));
        const ScriptedMessages::Shown &shown = program.messages.shown().first();
        QCOMPARE(shown.icon, shown.kind == "question" ? Icon::Question : Icon::Error);
        QCOMPARE(shown.title, button == "Button39" && shown.kind == "question" ? QString() : QString("Ursa"));
        QVERIFY(QDir(folder.path()).isEmpty());
        QCOMPARE(program.progress(), QString());
        QVERIFY(program.session.database().isAttached());
    }

    void existingFileAsksTwiceAndNoWritesNothing()
    {
        TestDatabase db;
        db.disconnect();
        QTemporaryDir folder;
        const QString existing = folder.filePath("stara.gbk");
        QVERIFY(writeFile(existing, "stará záloha"));

        Program program(db.path());
        program.chooseFile(existing);
        program.messages.answerNext(Messages::Answer::Yes);
        program.messages.answerNext(Messages::Answer::No);
        program.click("Button37");
        QCOMPARE(program.messages.texts(), QStringList({backupQuestion.arg(existing), overwriteQuestion}));
        QCOMPARE(program.messages.shown().at(1).title, QString("Ursa"));
        QCOMPARE(program.messages.shown().at(1).icon, Icon::Question);
        QVERIFY(!program.box->isRunning());
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), QString("stará záloha"));
        QCOMPARE(program.settings.lastBackupFile, QString());
        QCOMPARE(program.field("Edit27"), QString());
    }

    // A name typed without its folder is kept with the folder it meant, so the bookkeeping
    // still finds the file after the working folder changed.
    void relativeNameIsRecordedInFull()
    {
        TestDatabase db;
        db.disconnect();
        QTemporaryDir backups;
        const QString full = QDir(backups.path()).filePath("relativní záloha.gbk");
        Program program(db.path());
        {
            const WorkingFolder working(backups.path());
            QVERIFY(program.backUpTo("relativní záloha.gbk"));
        }
        QCOMPARE(program.messages.texts().first(), backupQuestion.arg(full));
        QVERIFY(QFileInfo::exists(full));
        QCOMPARE(program.field("Edit27"), full);
        QCOMPARE(QSettings(program.settings.iniPath(), QSettings::IniFormat).value("Last backup/Filename").toString(),
                 full);

        program.messages.clear();
        program.messages.answerNext(Messages::Answer::Yes);
        {
            const WorkingFolder working(backups.path());
            program.chooseFile("relativní záloha.gbk");
            QVERIFY(program.click("Button39"));
        }
        QCOMPARE(program.messages.texts(), QStringList({restoreQuestion.arg(full), quitNotice}));
        QCOMPARE(program.field("Edit31"), full);
        QCOMPARE(QSettings(program.settings.iniPath(), QSettings::IniFormat).value("Last restore/Filename").toString(),
                 full);
        QCOMPARE(program.field("Edit29"), registryTimestamp(QFileInfo(full).lastModified()));
    }

    void restoreShutsOutAnotherProcess()
    {
        TestDatabase db(TestDatabase::Content::Demo);
        db.disconnect();
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("zaloha.gbk");
        Program program(db.path());
        QVERIFY(program.backUpTo(backupFile));

        // Another copy of the program works on the same embedded file.
        QProcess other;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("FIREBIRD");
        env.remove("FIREBIRD_LOCK");
        other.setProcessEnvironment(env);
        other.start(WRITER_HELPER, {db.path(), QString("Druhá stanice")});
        QVERIFY(other.waitForStarted());
        QVERIFY2(other.waitForReadyRead(60000), other.readAllStandardError().constData());
        QCOMPARE(other.readLine().trimmed(), QByteArray("committed"));
        other.write("\n");
        QVERIFY(other.waitForReadyRead(60000));
        QCOMPARE(other.readLine().trimmed(), QByteArray("written"));

        program.messages.clear();
        program.messages.answerNext(Messages::Answer::Yes);
        QVERIFY(program.click("Button39"));
        QCOMPARE(program.messages.texts(), QStringList({restoreQuestion.arg(backupFile), quitNotice}));

        // The other process is shut out and told so; it cannot write into any file.
        other.write("\n");
        QVERIFY(other.waitForReadyRead(60000));
        const QString answer = QString::fromUtf8(other.readLine().trimmed());
        QVERIFY2(answer.startsWith("refused: ") && answer.contains("shutdown"), qPrintable(answer));
        other.closeWriteChannel();
        QVERIFY(other.waitForFinished(60000));

        // What it committed before is in the kept file; the restored one is the backup's.
        const QStringList kept = besideFiles(db.path(), "pred-obnovou");
        QCOMPARE(kept.size(), 1);
        const QStringList keptTypes = Contents::of(QFileInfo(db.path()).dir().filePath(kept.first())).objectTypes;
        QVERIFY(keptTypes.contains("Druhá stanice"));
        QVERIFY(keptTypes.contains("Druhá stanice1"));
        QVERIFY(!keptTypes.contains("Druhá stanice2"));
        const QStringList restoredTypes = Contents::of(db.path()).objectTypes;
        QVERIFY(!restoredTypes.contains("Druhá stanice"));
        QVERIFY(!restoredTypes.contains("Druhá stanice2"));
    }

    // Another window on the same file filled its customer panel before the restore: after
    // the lost connection its "Zapsat" finds the restored file and writes nothing of a
    // form read from the file before; it says why and ends the program.
    void aFormFilledBeforeARestoreIsNotWritten()
    {
        TestDatabase db(TestDatabase::Content::Demo);
        const int key = db.scalar("select min(MAININDEX) from ZAKAZNIC").toInt();
        db.disconnect();
        QTemporaryDir backups;
        const QString backupFile = backups.filePath("zaloha.gbk");
        Program program(db.path());
        QVERIFY(program.backUpTo(backupFile));
        OtherWindow other(db.path());
        QVERIFY(other.tab.selectNode(LevelCustomer, key));
        child<QLineEdit>(&other.tab, "zakTel")->setText("777 888 999");

        program.messages.clear();
        program.messages.answerNext(Messages::Answer::Yes);
        QVERIFY(program.click("Button39"));
        QCOMPARE(program.messages.texts(), QStringList({restoreQuestion.arg(backupFile), quitNotice}));

        // The restore ended the other window's connection: its first "Zapsat" says so.
        other.save();
        QCOMPARE(other.messages.shown().size(), 1);
        QVERIFY(other.messages.shown().first().text.startsWith("Spojení s databází bylo přerušeno."));
        other.messages.clear();
        // The next one attaches again, finds the restored file and writes nothing.
        other.save();
        QCOMPARE(other.messages.texts(),
                 QStringList{"Databáze byla mezitím obnovena ze zálohy na jiné pracovní stanici nebo na serveru. "
                             "Údaje v oknech programu pocházejí z databáze před obnovením, proto nebudou uloženy. "
                             "Aplikace bude nyní ukončena. Při příštím spuštění již bude použita obnovená databáze."});
        QCOMPARE(other.quitRequests, 1);
        QVERIFY(other.session.databaseReplaced());
        // Whatever the window does before the program has ended writes nothing either.
        other.messages.clear();
        other.save();
        QVERIFY(other.messages.shown().isEmpty());
        QCOMPARE(db.scalar("select count(*) from ZAKAZNIC where TEL = '777 888 999'").toInt(), 0);
    }
};

QTEST_MAIN(TestBackupGroup)
#include "tst_backupgroup.moc"
