// Logging in at start-up: the attempts, the dialog, the remembered name.

#include "app/formlogin.h"
#include "platform/db/statement.h"
#include "shell/mainwindowfixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

using namespace ursa;

// Covers the start-up login through MainWindowFixture, whose startup object supplies the dialog's
// answers, and also the TFormLogin dialog on its own.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Clearing the user-scope settings before each test keeps a last login remembered by one
        // test from prefilling the next.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "Nodla", "Ursa").clear();
    }

    // Each attempt is "name/password", split at the first slash, or "-" to cancel. loggedIn is
    // what startupStep returns, and dialogsShown is how often the dialog was asked. For example,
    // in "three failures end it" the dialog is not shown a fourth time, so the right password is
    // never used.
    void attempts_data()
    {
        QTest::addColumn<QStringList>("attempts"); // "name/password"; "-" cancels
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("dialogsShown");

        QTest::newRow("right password") << QStringList{"user1/heslo"} << true << 1;
        QTest::newRow("wrong, then right") << QStringList{"user1/špatně", "user1/heslo"} << true << 2;
        QTest::newRow("unknown name, then right") << QStringList{"nikdo/heslo", "user1/heslo"} << true << 2;
        QTest::newRow("three failures end it")
            << QStringList{"user1/a", "user1/b", "user1/c", "user1/heslo"} << false << 3;
        QTest::newRow("cancel at once") << QStringList{"-", "user1/heslo"} << false << 1;
        QTest::newRow("cancel after a failure") << QStringList{"user1/x", "-"} << false << 2;
        // After these the script cancels the dialog shown again.
        QTest::newRow("upper case name is another user") << QStringList{"USER1/heslo"} << false << 2;
        QTest::newRow("password is case-sensitive") << QStringList{"user1/HESLO"} << false << 2;
        QTest::newRow("name with an apostrophe") << QStringList{"O'Brien/heslo"} << true << 1;
        // A name Windows-1250 cannot hold is nobody's name, not the end of the program.
        QTest::newRow("name outside Windows-1250, then right")
            << QStringList{"Жанна/heslo", "user1/heslo"} << true << 2;
    }

    void attempts()
    {
        QFETCH(QStringList, attempts);
        QFETCH(bool, loggedIn);
        QFETCH(int, dialogsShown);

        // The session is closed so the database can be changed directly. The test adds the user
        // O'Brien with the digest of "heslo" and an EZSTABLE row with a null TYP, then disconnects
        // and reopens so that start-up sees both.
        MainWindowFixture f;
        f.session.close();
        // The doubled apostrophe is SQL's escape for one, so the stored name is O'Brien, as typed
        // in the test row.
        f.db.exec("insert into USERS (USERNAME, HESLO, OPRAVNENI) values ('O''Brien', ?, 1)",
                  {passwordDigest("heslo")});
        f.db.exec("insert into EZSTABLE (SYSOBJ, NR, TYP) values (1, 1, null)");
        f.db.disconnect();
        f.session.open({f.db.path(), {}, {}});
        QVERIFY(f.create());
        // All answers are given, in order, before startupStep is called.
        for (const QString &attempt : attempts) {
            if (attempt == "-")
                f.startup.cancelLogin();
            else
                f.startup.login(attempt.section('/', 0, 0), attempt.section('/', 1));
        }
        QCOMPARE(f.window->startupStep(), loggedIn);
        QCOMPARE(f.startup.loginsAsked(), dialogsShown);
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        // A user key above zero marks a logged-in user, and no outcome may leave tMain active.
        QCOMPARE(f.session.state().userKey > 0, loggedIn);
        QVERIFY(!f.session.tMain().isActive());
        f.session.close();
        // The clean-up of zones without a type is kept in every case.
        QCOMPARE(f.db.scalar("select count(*) from EZSTABLE where TYP is null").toInt(), 0);
    }

    // The stored digest is compared exactly. Upper-casing user2's stored hex makes even the right
    // password fail.
    void upperCaseStoredDigestNeverMatches()
    {
        MainWindowFixture f;
        f.session.close();
        f.db.exec("update USERS set HESLO = ? where USERNAME = 'user2'", {passwordDigest("heslo").toUpper()});
        f.db.disconnect();
        f.session.open({f.db.path(), {}, {}});
        QVERIFY(!f.startAs("user2"));
    }

    // The first fixture logs in as user1. A second fixture created afterwards prefills user1 in
    // the dialog, even though its own login is cancelled.
    void captionAndRememberedName()
    {
        {
            MainWindowFixture f;
            QVERIFY(f.startAs("user1"));
            const QString level = f.db.scalar("select POPIS from LEVELS where MAININDEX = 1").toString();
            QCOMPARE(f.window->windowTitle(), "Ursa, přihlášen uživatel user1 (" + level + ")");
            QCOMPARE(f.session.state().levelDescription, level);
            QCOMPARE(f.window->localSettings()->lastLogin, QString("user1"));
        }
        MainWindowFixture next;
        QVERIFY(next.create());
        next.startup.cancelLogin();
        next.window->startupStep();
        QCOMPARE(next.startup.prefilledName(), QString("user1"));
    }

    void dialogHandsBackNameAndDigest()
    {
        TFormLogin dialog("ADMIN");
        auto *name = dialog.findChild<QLineEdit *>("Edit1");
        auto *password = dialog.findChild<QLineEdit *>("Edit2");
        QVERIFY(name && password);
        QCOMPARE(name->maxLength(), 32);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.windowTitle(), QString("Přihlášení do systému"));

        // With a remembered name the focus goes to the password.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_COMPARE(QApplication::focusWidget(), password);
        QTest::keyClicks(password, "Heslo 1");
        password->insert("Žluť");
        // Surrounding spaces are kept; the name is not trimmed.
        name->setText(" ADMIN ");
        QCOMPARE(dialog.name(), QString(" ADMIN ")); // the name is taken as typed
        // The digest covers what keyClicks typed followed by the inserted text, so both reached
        // the same password field.
        QCOMPARE(dialog.digest(), passwordDigest("Heslo 1Žluť"));
        QTest::keyClick(password, Qt::Key_Return); // "Přihlásit" is the default button
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void emptyNameFocusesName()
    {
        TFormLogin dialog("");
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog.findChild<QLineEdit *>("Edit1"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.digest(), QString("d47674ac2c7e54972b55dccb0338e717")); // the empty password
    }
};

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
