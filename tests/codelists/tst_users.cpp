// " Uživatelé ": names are told apart by case, a name with an apostrophe is stored as
// typed and logs in, and "Změna hesla" follows the level: the own password for
// everybody, anybody's for the administrator.

#include "app/login.h"
#include "app/passworddigest.h"
#include "app/settingspage.h"
#include "codelistsfixture.h"
#include "data/memorytable.h"
#include "support/childwidget.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ursa;
using fixture::whenModal;

namespace {

// Fills "Nový uživatel" and presses OK; closes it when it stays open (a refusal).
void addUserInDialog(QObject *context, const QString &name, const QString &password, int level, bool &stayedOpen)
{
    whenModal(context, [=, &stayedOpen](QWidget *dialog) {
        child<QLineEdit>(dialog, "Edit1")->setText(name);
        child<QLineEdit>(dialog, "Edit2")->setText(password);
        child<QLineEdit>(dialog, "Edit3")->setText(password);
        auto *levels = child<QComboBox>(dialog, "ComboBox1");
        levels->setCurrentIndex(levels->findData(level));
        child<QPushButton>(dialog, "ButtonOK")->click();
        stayedOpen = dialog->isVisible() && child<QLineEdit>(dialog, "Edit1")->text() == name;
        if (stayedOpen)
            dialog->close();
    });
}

} // namespace

class TestUsers : public QObject
{
    Q_OBJECT

private slots:
    void namesDifferByCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("added");
        QTest::newRow("ADMIN again") << "ADMIN" << false;
        QTest::newRow("admin") << "admin" << true;
        QTest::newRow("user1 again") << "user1" << false;
        QTest::newRow("User1") << "User1" << true;
    }

    // A name that another user has exactly is refused (the dialog stays open with the
    // input); the same name in other case is a different user.
    void namesDifferByCase()
    {
        QFETCH(QString, name);
        QFETCH(bool, added);
        SettingsFixture f;
        QVERIFY(f.start("user0"));
        CodeListPage *page = f.open("Nastavení");
        const int users = f.db.scalar("select count(*) from USERS").toInt();
        bool stayedOpen = false;
        addUserInDialog(this, name, "heslo", 1, stayedOpen);
        child<QPushButton>(page, "Button50")->click();

        QCOMPARE(f.db.scalar("select count(*) from USERS").toInt(), users + (added ? 1 : 0));
        QCOMPARE(f.db.scalar("select count(*) from USERS where USERNAME = ?", {name}).toInt(), 1);
        QCOMPARE(stayedOpen, !added);
        if (added) {
            QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
            QCOMPARE(page->table()->current("USERNAME").toString(), name);
        } else {
            QCOMPARE(f.messages.texts(), QStringList{"Uživatel s tímto jménem již existuje."});
            QCOMPARE(f.messages.shown().first().title, QString("Ursa"));
        }
    }

    // The grid lists the users by name in Czech order (Č after C, Ch after H, capitals and
    // small letters together) and is high enough for eight of them at once.
    void gridShowsEightUsersInCzechOrder()
    {
        SettingsFixture f;
        for (const char *name : {"Žák", "Chalupa", "Čermák", "Hora", "Šťastný", "cibulka", "Svoboda", "Zeman"})
            f.db.exec("insert into USERS (USERNAME, HESLO, OPRAVNENI) values (?, ?, 2)",
                      {QString(name), passwordDigest("x")});
        QVERIFY(f.start("user0"));
        CodeListPage *page = f.open("Nastavení");
        QStringList names;
        for (int row = 0; row < page->table()->size(); ++row)
            names << page->table()->value(row, "USERNAME").toString();
        QCOMPARE(names, (QStringList{"ADMIN", "cibulka", "Čermák", "Hora", "Chalupa", "Svoboda", "Šťastný", "user0",
                                     "user1", "user2", "user3", "user4", "Zeman", "Žák"}));

        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        auto *grid = child<QTableView>(page, "DBGrid1");
        QVERIFY(grid->isVisible());
        QVERIFY2(grid->viewport()->height() >= 8 * grid->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(grid->viewport()->height())));
        // The boxes above the users (planning, backup) are not squeezed for it: the page
        // scrolls when the window is lower than the page.
        int boxes = 0;
        for (QGroupBox *box : page->parentWidget()->findChildren<QGroupBox *>()) {
            if (!box->isVisible())
                continue;
            ++boxes;
            QVERIFY2(box->height() >= box->minimumSizeHint().height(), qPrintable(box->title()));
        }
        QVERIFY(boxes >= 3);
    }

    void apostropheNameLogsIn()
    {
        SettingsFixture f;
        QVERIFY(f.start("user0"));
        CodeListPage *page = f.open("Nastavení");
        bool stayedOpen = true;
        addUserInDialog(this, "O'Brien", "tajné heslo", 3, stayedOpen);
        child<QPushButton>(page, "Button50")->click();
        QVERIFY(!stayedOpen);
        QCOMPARE(f.db.scalar("select USERNAME from USERS where MAININDEX > 100").toString(), QString("O'Brien"));
        const std::optional<LoginResult> login =
            checkLogin(f.db.transaction(), "O'Brien", passwordDigest("tajné heslo"));
        QVERIFY(login);
        QCOMPARE(login->level, 3);
        QVERIFY(!checkLogin(f.db.transaction(), "O'Brien", passwordDigest("tajne heslo")));
    }

    void passwordChangeByLevel_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("anybody");
        QTest::newRow("level 0") << "user0" << true;
        QTest::newRow("level 1") << "user1" << false;
    }

    // "Změna hesla" is enabled on the own row, and on every row for level 0; only level 0
    // adds, deletes and saves users. The own new password logs in.
    void passwordChangeByLevel()
    {
        QFETCH(QString, user);
        QFETCH(bool, anybody);
        SettingsFixture f;
        QVERIFY(f.start(user));
        CodeListPage *page = f.open("Nastavení");
        auto *change = child<QPushButton>(page, "Button52");
        const int own = f.session.state().userKey;
        MemoryTable *users = page->table();
        QCOMPARE(users->size(), 6);
        for (int row = 0; row < users->size(); ++row) {
            users->setCurrentRow(row);
            const bool ownRow = users->current("MAININDEX").toInt() == own;
            QVERIFY2(change->isEnabled() == (anybody || ownRow), qPrintable(users->current("USERNAME").toString()));
        }
        for (const char *name : {"Button50", "Button51", "Button53"})
            QVERIFY2(child<QPushButton>(page, name)->isEnabled() == anybody, name);

        QVERIFY(users->locate(own));
        whenModal(this, [](QWidget *dialog) {
            child<QLineEdit>(dialog, "Edit1")->setText("nové");
            child<QLineEdit>(dialog, "Edit2")->setText("nové");
            child<QPushButton>(dialog, "ButtonOK")->click();
        });
        change->click();
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QVERIFY(checkLogin(f.db.transaction(), user, passwordDigest("nové")));
        QVERIFY(!checkLogin(f.db.transaction(), user, passwordDigest("heslo")));
    }
};

QTEST_MAIN(TestUsers)
#include "tst_users.moc"
