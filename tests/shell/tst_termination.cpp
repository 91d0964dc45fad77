// The real program ends on kill, Ctrl+C and the end of the desktop session as when its
// main window closes: exit code 0, the database left without its attachment. It runs in
// real windows on a virtual display and is driven by typed keys.

#include "app/passworddigest.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"
#include "support/virtualdisplay.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

class TestTermination : public QObject
{
    Q_OBJECT

private slots:
    void endsOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("loggedIn"); // false: at the login dialog; true: at the planning warning
        QTest::newRow("kill at the login") << int(SIGTERM) << false;
        QTest::newRow("Ctrl+C at the login") << int(SIGINT) << false;
        QTest::newRow("logout at the login") << int(SIGHUP) << false;
        QTest::newRow("kill at a dialog after the login") << int(SIGTERM) << true;
        QTest::newRow("Ctrl+C at a dialog after the login") << int(SIGINT) << true;
    }

    void endsOnSignal()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, loggedIn);

        VirtualDisplay display;
        QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
        TestDatabase db; // planning has never run: level 1 is warned after the login
        db.exec("insert into USERS (USERNAME, HESLO, OPRAVNENI) values ('user1', ?, 1)",
                {ursa::passwordDigest("heslo")});
        db.disconnect();

        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("URSA_DATABASE", db.path());
        env.insert("DISPLAY", display.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(home.path());
        program.start(URSA_BINARY, {});
        QVERIFY(program.waitForStarted());

        const QString login = display.waitForWindow("do syst"); // "Přihlášení do systému"
        QVERIFY2(!login.isEmpty(), "the login dialog did not appear");
        if (loggedIn) {
            QVERIFY(display.type(login, "user1"));
            QVERIFY(display.keys(login, {"Tab"}));
            QVERIFY(display.type(login, "heslo"));
            QVERIFY(display.keys(login, {"Return"}));
            // "Automatické plánování kontrol", a modal window of the start-up
            QVERIFY2(!display.waitForWindow("^Automatick").isEmpty(), "the planning warning did not appear");
        }

        QCOMPARE(::kill(pid_t(program.processId()), signalNumber), 0);
        const bool ended = program.waitForFinished(10000);
        if (!ended) {
            program.kill();
            program.waitForFinished(10000);
        }
        QVERIFY2(ended, "the program did not end within 10 s");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        // The database opens cleanly, and nobody else is attached to it any more.
        QCOMPARE(db.scalar("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                           "and MON$ATTACHMENT_ID <> current_connection")
                     .toInt(),
                 0);
        QCOMPARE(db.scalar("select count(*) from USERS where USERNAME = 'user1'").toInt(), 1);
        const QString remembered =
            QSettings(home.filePath("config/Nodla/Ursa.conf"), QSettings::IniFormat).value("LastLogin").toString();
        QCOMPARE(remembered, loggedIn ? QString("user1") : QString());
    }

    // A copy of the program that waits at the message about a database of another version
    // (no update program beside it) ends on kill as well.
    void endsOnSignalAtTheVersionMessage()
    {
        VirtualDisplay display;
        QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
        TestDatabase db;
        db.exec("update URSACFG set DBVERSION = 4");
        db.disconnect();

        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(environment(db, display, home));
        program.setWorkingDirectory(home.path());
        program.start(URSA_BINARY, {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(!display.waitForWindow("^Ursa$").isEmpty(), "the message did not appear");

        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY2(endsWithin10s(program), "the program did not end within 10 s");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
    }

    // kill while the start dialog of a planning run is open cancels the run: the systems
    // still to come are not counted as cancelled, nothing is written and PLAN_DO stays.
    void signalAtThePlanningStartDialogCancelsTheRun()
    {
        VirtualDisplay display;
        QVERIFY2(display.error().isEmpty(), qPrintable(display.error()));
        TestDatabase db; // planning has never run: level 1 is warned after the login
        db.exec("insert into USERS (USERNAME, HESLO, OPRAVNENI) values ('user1', ?, 1)",
                {ursa::passwordDigest("heslo")});
        db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (1, 'Novák a syn', 1)");
        db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, ENABLED, TYP) values (1, 'Sklad Brno', 1, 1, 0)");
        db.exec("insert into SYSTEMY (MAININDEX, NAZEV, ENABLED) values (1, 'Galaxy 48', 1)");
        // Systems 1 to 3 have no chain yet and ask for its start; system 4 continues its chain.
        for (int key = 1; key <= 4; ++key)
            db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, PERKONTROL, PERREVIZI, JEDNOTKY, CENA, CENAR, "
                    "POSLPLAN, DISABLED, PLANOVAT) values (?, 1, 1, 1, 4, 2, 1500, 999, 0, 0, 1)",
                    {key});
        db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, "
                "HOTOVO) values (9001, 4, ?, 0, 3, 100, 1, 1, 0, 0)",
                {QDate::currentDate().addDays(-60)});
        db.disconnect();

        QTemporaryDir home;
        QProcess program;
        program.setProcessEnvironment(environment(db, display, home));
        program.setWorkingDirectory(home.path());
        program.start(URSA_BINARY, {});
        QVERIFY(program.waitForStarted());
        const QString login = display.waitForWindow("do syst"); // "Přihlášení do systému"
        QVERIFY2(!login.isEmpty(), "the login dialog did not appear");
        QVERIFY(display.type(login, "user1"));
        QVERIFY(display.keys(login, {"Tab"}));
        QVERIFY(display.type(login, "heslo"));
        QVERIFY(display.keys(login, {"Return"}));
        const QString warning = display.waitForWindow("^Automatick");
        QVERIFY2(!warning.isEmpty(), "the planning warning did not appear");
        QVERIFY(display.keys(warning, {"Return"})); // "Ano"
        QVERIFY2(!display.waitForWindow("^Volba v").isEmpty(), "the start dialog did not appear");

        QCOMPARE(::kill(pid_t(program.processId()), SIGTERM), 0);
        QVERIFY2(endsWithin10s(program), "the program did not end within 10 s");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        QCOMPARE(db.scalar("select count(*) from OPRAVY").toInt(), 1);
        QVERIFY(db.scalar("select PLAN_DO from URSACFG where MAININDEX = 1").isNull());
    }

private:
    static QProcessEnvironment environment(const TestDatabase &db, const VirtualDisplay &display,
                                           const QTemporaryDir &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("URSA_DATABASE", db.path());
        env.insert("DISPLAY", display.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        return env;
    }

    static bool endsWithin10s(QProcess &program)
    {
        if (program.waitForFinished(10000))
            return true;
        program.kill();
        program.waitForFinished(10000);
        return false;
    }
};

QTEST_GUILESS_MAIN(TestTermination)
#include "tst_termination.moc"
