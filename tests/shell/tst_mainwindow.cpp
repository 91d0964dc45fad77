// The main window: the version gate, the rules of the access levels, the tab changes
// and the settings pages.

#include "app/formsplashscreen.h"
#include "app/messages.h"
#include "app/searchpicker.h"
#include "app/settingspage.h"
#include "customers/customerstab.h"
#include "customers/nodetag.h"
#include "data/dates.h"
#include "data/memorytable.h"
#include "inspections/calendartab.h"
#include "inspections/inspectionlisttab.h"
#include "shell/mainwindowfixture.h"
#include "shell/settingstab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace ursa;

// Tests the main window through MainWindowFixture: each test gets a fresh database with the users
// user0 to user4, an open session and a window not yet created. The window is brought up in two
// steps that must run in order: create() runs createStep with a registry on a temporary ini file
// and applies the version gate, then startAs() scripts the login and runs startupStep. Several
// tests close the session, change the schema or data, disconnect and reopen before those steps, so
// the window meets the change. Checks find widgets by object name, read the session's state flags
// and compare list sizes with counts queried from the database.
class TestMainWindow : public QObject
{
    Q_OBJECT

    static void selectSettingsNode(MainWindowFixture &f, const QString &text)
    {
        QTreeWidget *tree = f.window->settingsTab()->tree();
        const auto items = tree->findItems(text, Qt::MatchExactly);
        // On a missing node the failure is recorded and only this helper returns; the calling test
        // carries on with its next check.
        QVERIFY(!items.isEmpty());
        tree->setCurrentItem(items.first());
    }

private slots:
    void versionGate_data()
    {
        // Each row is an SQL change made before the gate runs, and whether the window may start.
        // The unchanged schema (version 6) passes; another number, a null, a missing row or a
        // missing table all fail.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("starts");
        QTest::newRow("version 6") << QString() << true;
        QTest::newRow("version 4") << "update URSACFG set DBVERSION = 4" << false;
        QTest::newRow("version 7") << "update URSACFG set DBVERSION = 7" << false;
        QTest::newRow("no version") << "update URSACFG set DBVERSION = null" << false;
        QTest::newRow("no row 1") << "delete from URSACFG" << false;
        QTest::newRow("no table") << "drop table URSACFG" << false;
    }

    void versionGate()
    {
        QFETCH(QString, change);
        QFETCH(bool, starts);
        MainWindowFixture f;
        // The fixture opened the session in its constructor; it is closed so the change is made
        // while the session is closed, then reopened so the gate reads it.
        f.session.close();
        if (!change.isEmpty())
            f.db.exec(change);
        f.db.disconnect();
        f.session.open({f.db.path(), {}, {}});
        // create() returns whether the gate let the window start; the session marks a version
        // mismatch in exactly the rows where it did not.
        QCOMPARE(f.create(), starts);
        QCOMPARE(f.session.state().versionMismatch, !starts);
        // In both outcomes no transaction on tMain is left open and the window stays hidden.
        QVERIFY(!f.session.tMain().isActive());
        QVERIFY(f.messages.shown().isEmpty()); // the entry point reports, not the gate
        QVERIFY(!f.window->isVisible());
    }

    void accessLevels_data()
    {
        // Per level: which optional tabs exist, whether the session is read-only, whether prices
        // show, whether the planning warning comes at start-up and whether the editing buttons are
        // enabled. Levels 2 and 4 lack both optional tabs; levels 3 and 4 are read-only.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("customersTab");
        QTest::addColumn<bool>("settingsTab");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("priceColumn");
        QTest::addColumn<bool>("planningWarning");
        QTest::addColumn<bool>("editingButtons"); // Button44, planning, customer panel and code lists
        QTest::newRow("0 administrator") << 0 << true << true << false << true << true << true;
        QTest::newRow("1 full editing") << 1 << true << true << false << true << true << true;
        QTest::newRow("2 inspections only") << 2 << false << false << false << false << false << true;
        QTest::newRow("3 read-only") << 3 << true << true << true << false << false << false;
        QTest::newRow("4 read-only inspections") << 4 << false << false << true << false << false << false;
    }

    void accessLevels()
    {
        QFETCH(int, level);
        QFETCH(bool, customersTab);
        QFETCH(bool, settingsTab);
        QFETCH(bool, readOnly);
        QFETCH(bool, priceColumn);
        QFETCH(bool, planningWarning);
        QFETCH(bool, editingButtons);

        MainWindowFixture f; // PLAN_DO is empty: the warning is due for whoever checks it
        // Fails unless both create() and startupStep() succeed for that user.
        QVERIFY(f.startAs(QString("user%1").arg(level)));
        // Worked counts: level 2 expects 3 + 0 + 0 = 3 tabs, level 0 expects 3 + 1 + 1 = 5.
        QTabWidget *tabs = f.window->pageControl();
        // Both lists and the calendar for every level.
        QCOMPARE(tabs->count(), 3 + int(customersTab) + int(settingsTab));
        QVERIFY(tabs->indexOf(f.window->calendarTab()) >= 0);
        QCOMPARE(f.window->customersTab() != nullptr, customersTab);
        QCOMPARE(f.window->settingsTab() != nullptr, settingsTab);
        QCOMPARE(f.session.state().readOnly, readOnly);
        QCOMPARE(f.session.state().accessLevel, level);
        // planningWarnings counts how often the scripted start-up showed the warning; with the
        // data above only levels 0 and 1 get it once.
        QCOMPARE(f.startup.planningWarnings(), planningWarning ? 1 : 0);
        QTableView *performed = f.window->performedTab()->grid();
        // Column 6 of the performed grid is hidden for levels 2 to 4, the ones without prices.
        QCOMPARE(performed->isColumnHidden(6), !priceColumn);
        for (const char *name : {"Button44", "ButtonZapsatPlanovani", "ButtonNaplanovatKontroly",
                                 "ButtonZapsatZakaznik", "ButtonOdstranitZakaznik", "ButtonNovyZakaznik",
                                 "ButtonOdstranitPasmo", "ButtonNovyTypSys", "ButtonZapsatPracovnik",
                                 "ButtonZapsatTypObj", "ButtonNovyTypKontroly", "Button1", "Button16", "Button42"}) {
            // These live on "Zákazníci" and "Nastavení": a level without the tabs has none of them.
            auto *button = f.window->findChild<QPushButton *>(name);
            // Levels 2 and 4 have no such buttons at all; where a button exists it is enabled
            // exactly for the editing levels, so level 3 sees them disabled.
            QVERIFY2((button != nullptr) == customersTab, name);
            QVERIFY2(!button || button->isEnabled() == editingButtons, name);
        }
        // The inspection lists' commands: editing for the editing levels, deleting and the
        // revenue only where the level allows.
        for (const char *name : {"ButtonEditovatP", "ButtonEditovatN", "ButtonVlozitKontrolu"}) {
            auto *button = f.window->findChild<QPushButton *>(name);
            // These exist at every level and are enabled unless the session is read-only.
            QVERIFY2(button && button->isEnabled() == !readOnly, name);
        }
        auto *remove = f.window->findChild<QPushButton *>("Button21");
        QVERIFY(remove);
        // Button21 is enabled for levels 0 and 1 only.
        QCOMPARE(remove->isEnabled(), level <= 1);
        auto *revenue = f.window->findChild<QPushButton *>("Button24");
        QVERIFY(revenue);
        // isVisibleTo judges visibility within the performed tab, so the check holds although the
        // window itself is never shown here.
        QCOMPARE(revenue->isVisibleTo(f.window->performedTab()), priceColumn);
        // Filters and the manual stay usable for everybody.
        for (const char *name : {"bfpZapnout", "bfnZapnout", "Button7"})
            QVERIFY2(f.window->findChild<QPushButton *>(name)->isEnabled(), name);
        // "Storno" and the manual are never disabled.
        for (const char *name : {"ButtonStornoZakaznik", "Button5", "Button62"}) {
            auto *button = f.window->findChild<QPushButton *>(name);
            // With the customers tab these buttons exist and stay enabled even at read-only level
            // 3; without it they are not created.
            QVERIFY2(customersTab ? button && button->isEnabled() : !button, name);
        }
        // The start-up is marked finished at every level, also where tabs were removed.
        QVERIFY(f.session.state().startupFinished);
        // Hiding the tabs of a level loads nothing before the lists have their statements.
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
    }

    // Backup, restore and the users' editing belong to the administrator alone, also
    // when the "Nastavení" node has been opened.
    void administratorOnlyControls_data()
    {
        QTest::addColumn<int>("level");
        // One row per level; the expected outcome is derived from the level inside the test.
        for (int level = 0; level <= 4; ++level)
            QTest::addRow("level %d", level) << level;
    }

    void administratorOnlyControls()
    {
        QFETCH(int, level);
        MainWindowFixture f;
        QVERIFY(f.startAs(QString("user%1").arg(level)));
        const bool hasSettings = f.window->settingsTab() != nullptr;
        // Levels 2 and 4 have no settings tab, matching the accessLevels table.
        QCOMPARE(hasSettings, level != 2 && level != 4);
        // The Nastavení node is selected so the check also covers the page that holds these
        // buttons, not only the tab's first page.
        if (hasSettings)
            selectSettingsNode(f, "Nastavení");
        for (const char *name : {"Button37", "Button39", "Button50", "Button51", "Button53"}) {
            auto *button = f.window->findChild<QPushButton *>(name);
            QVERIFY2(hasSettings ? button != nullptr : button == nullptr, name);
            // Wherever the five buttons exist, they are enabled for level 0 alone, so levels 1 and
            // 3 see them disabled.
            QVERIFY2(!button || button->isEnabled() == (level == 0), name);
        }
    }

    // The keys that switch tabs reach only the tabs of the level: "Zákazníci" and
    // "Nastavení" do not exist for levels 2 and 4, not even hidden.
    void tabKeysReachOnlyTheLevelsTabs_data()
    {
        QTest::addColumn<int>("level");
        // currentTabPosition keeps the numbering of the full five-tab layout, so for levels 2 and
        // 4 the three remaining tabs report 1, 2 and 4, never 0 or 3.
        QTest::addColumn<QList<int>>("positions"); // what the tab-change handler may see
        const QList<int> all{0, 1, 2, 3, 4};
        const QList<int> listsOnly{1, 2, 4};
        QTest::newRow("0 administrator") << 0 << all;
        QTest::newRow("1 full editing") << 1 << all;
        QTest::newRow("2 inspections only") << 2 << listsOnly;
        QTest::newRow("3 read-only") << 3 << all;
        QTest::newRow("4 read-only inspections") << 4 << listsOnly;
    }

    void tabKeysReachOnlyTheLevelsTabs()
    {
        QFETCH(int, level);
        QFETCH(QList<int>, positions);
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs(QString("user%1").arg(level)));
        // Key clicks need a shown, active window with the focus in the tab bar; the focus check
        // below waits until that holds.
        f.window->show();
        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QTabWidget *tabs = f.window->pageControl();
        tabs->tabBar()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), tabs->tabBar());
        for (const auto &[key, modifiers] : {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                                             {Qt::Key_PageDown, Qt::ControlModifier},
                                             {Qt::Key_PageUp, Qt::ControlModifier}}) {
            QList<int> seen;
            // Eight presses are more than the five tabs of the widest level, so whichever way a
            // combination cycles, every reachable tab comes up at least once.
            for (int i = 0; i < 8; ++i) {
                // As the user presses them: at the widget with the focus (the tab bar).
                QTest::keyClick(QApplication::focusWidget(), key, modifiers);
                const int position = f.window->currentTabPosition();
                if (!seen.contains(position))
                    seen.append(position);
                // Every position reached must be allowed for the level; the failure message prints
                // the stray position.
                QVERIFY2(positions.contains(position), qPrintable(QString::number(position)));
            }
            // seen is sorted because positions is listed in ascending order; equality then proves
            // every allowed tab was reached and no other.
            std::sort(seen.begin(), seen.end());
            QVERIFY2(seen == positions, qPrintable(QKeySequence(key | modifiers).toString()));
        }
        // Nothing of the missing tabs is left to reach by name either.
        const bool customers = positions.contains(0);
        for (const char *name :
             {"PageTabZakaznici", "zakNazev", "zakKontakt", "soCena", "PageTabNastaveni", "GroupPlanovani"}) {
            // For levels 2 and 4 none of these widgets, fields of the removed tabs included, may
            // exist anywhere under the window.
            QVERIFY2((f.window->findChild<QWidget *>(name) != nullptr) == customers, name);
        }
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
    }

    void startupRunsWhenTheWindowIsShown_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("firstTab");
        // firstTab is the position current after start-up: 0 where the customers tab exists,
        // otherwise 1.
        QTest::newRow("1 starts on the customers") << 1 << 0;
        QTest::newRow("2 starts on the performed list") << 2 << 1;
        QTest::newRow("4 starts on the performed list") << 4 << 1;
    }

    // As the program starts: the start-up runs from the event loop once the window is
    // shown, and hiding the tabs of a level then changes the current tab.
    void startupRunsWhenTheWindowIsShown()
    {
        QFETCH(int, level);
        QFETCH(int, firstTab);
        MainWindowFixture f(TestDatabase::Content::Demo);
        // Unlike startAs, only create() runs and the login is queued, so the start-up has to be
        // set off by showing the window.
        QVERIFY(f.create());
        f.startup.login(QString("user%1").arg(level), "heslo");
        int progressAtFirstLoad = -1; // how far the start-up was when the performed list loaded
        // The first reset of the performed list's model records the splash progress at that
        // moment, or 0 when no splash exists.
        connect(f.window->performedTab()->table(), &QAbstractItemModel::modelReset, this, [&] {
            if (progressAtFirstLoad < 0)
                progressAtFirstLoad = f.window->splash() ? f.window->splash()->progressBar()->value() : 0;
        });
        f.window->show();
        // QTRY_VERIFY spins the event loop, which lets the start-up queued by show() run until it
        // sets its finished flag.
        QTRY_VERIFY(f.session.state().startupFinished);
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(f.window->currentTabPosition(), firstTab);
        // The scripted login dialog was asked exactly once.
        QCOMPARE(f.startup.loginsAsked(), 1);
        QVERIFY(!f.session.tMain().isActive());
        // The first list tab is loaded once everything exists, with the rows of its statement.
        if (firstTab == 1) {
            // 6 is the value the splash bar shows after a whole start-up (see
            // startupLoadsInOrder), so the list loaded only after every step; its reload flag is
            // then cleared and its rows match the count of OPRAVY with HOTOVO = 1.
            QCOMPARE(progressAtFirstLoad, 6);
            QVERIFY(!f.session.state().performedListReload);
            QCOMPARE(f.window->performedTab()->table()->size(),
                     f.db.scalar("select count(*) from OPRAVY where HOTOVO = 1").toInt());
        }
    }

    void levelRulesHoldWhenStartupFails_data()
    {
        // Levels 0 and 1 are left out; for the others the tab set and the read-only state must
        // match accessLevels even when a start-up step reports an error.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("allTabs");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("2 inspections only") << 2 << false << false;
        QTest::newRow("3 read-only") << 3 << true << true;
        QTest::newRow("4 read-only inspections") << 4 << false << true;
    }

    void levelRulesHoldWhenStartupFails()
    {
        QFETCH(int, level);
        QFETCH(bool, allTabs);
        QFETCH(bool, readOnly);
        MainWindowFixture f;
        f.session.close();
        f.db.exec("alter table PRAC drop PRACOVNIK"); // the technicians' pickers of the start-up fail
        f.db.disconnect();
        f.session.open({f.db.path(), {}, {}});
        // startAs still succeeds: the failed step is reported as a message, not by the return
        // value.
        QVERIFY(f.startAs(QString("user%1").arg(level)));
        QVERIFY2(f.messages.texts().join('\n').contains("PRACOVNIK"), qPrintable(f.messages.texts().join('\n')));

        QTabWidget *tabs = f.window->pageControl();
        // 5 tabs for level 3 and 3 for levels 2 and 4, as in accessLevels.
        QCOMPARE(tabs->count(), allTabs ? 5 : 3);
        // Column 6, the one hidden where prices are not shown, stays hidden for all three levels.
        QVERIFY(f.window->performedTab()->grid()->isColumnHidden(6));
        QCOMPARE(f.session.state().readOnly, readOnly);
        for (const char *name :
             {"Button44", "ButtonZapsatPlanovani", "ButtonNaplanovatKontroly", "ButtonZapsatZakaznik"}) {
            auto *button = f.window->findChild<QPushButton *>(name);
            QVERIFY2(allTabs ? button && button->isEnabled() == !readOnly : !button, name);
        }
    }

    void planningCheckFailureLeavesTheRestOfTheStartup()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        f.session.close();
        f.db.exec("alter table URSACFG drop VAROVAT"); // the check cannot read its parameters
        f.db.disconnect();
        f.session.open({f.db.path(), {}, {}});
        QVERIFY(f.startAs("user1"));
        // Exactly one message, naming the dropped column, and no planning warning: the failed
        // check is reported once and the start-up goes on.
        QCOMPARE(f.messages.shown().size(), 1);
        QVERIFY2(f.messages.texts().first().contains("VAROVAT"), qPrintable(f.messages.texts().first()));
        QCOMPARE(f.startup.planningWarnings(), 0);
        // Pickers, tree and filters are loaded all the same; the customer filter finds every customer.
        auto *customers = f.window->findChild<SearchPicker *>("vfnZak");
        customers->searchTypedText();
        QCOMPARE(int(customers->result().size()), f.db.scalar("select count(*) from ZAKAZNIC").toInt());
        QVERIFY(f.window->findChild<QComboBox *>("vfnPas")->count() > 0);
        QVERIFY(f.window->findChild<QComboBox *>("soPcoFirma")->count() > 0);
        // The splash bar reaching 6 shows that the steps after the failed check still ran.
        QCOMPARE(f.window->splash()->progressBar()->value(), 6);
        QVERIFY(f.session.state().startupFinished);
        QVERIFY(!f.session.tMain().isActive());
    }

    void secondWorkstationStartsWhileTheFirstLogsIn()
    {
        MainWindowFixture first;
        first.session.close();
        // Two EZSTABLE rows with a null TYP; the final check expects that none is left null once
        // both copies have started.
        first.db.exec("insert into EZSTABLE (SYSOBJ, NR, TYP) values (1, 1, null)");
        first.db.exec("insert into EZSTABLE (SYSOBJ, NR, TYP) values (1, 2, null)");
        first.db.disconnect();
        first.session.open({first.db.path(), {}, {}});
        QVERIFY(first.create());

        // While the first copy waits for its user, a second one starts on the same database.
        ScriptedMessages secondMessages;
        bool secondStarted = false;
        // whileLoginIsOpen runs the callback while the first window's login is pending; the flag
        // makes sure only one second copy is started.
        first.startup.whileLoginIsOpen([&] {
            if (secondStarted)
                return;
            // The second copy has its own messages, start-up script, session and ini file, and
            // shares only the database file.
            ScriptedStartup startup;
            Session session(secondMessages);
            session.open({first.db.path(), {}, {}});
            TMainForm window(session, startup);
            // A failed QVERIFY here returns from the lambda only; secondStarted then stays false,
            // which the check after the login catches.
            QVERIFY(window.createStep(std::make_unique<TUrsaRegistry>(first.iniFolder.filePath("second.ini"))));
            startup.login("user1", "heslo");
            secondStarted = window.startupStep();
        });
        first.startup.login("user0", "heslo");
        QVERIFY(first.window->startupStep());
        // Proves the callback ran and the second start-up completed while the first copy still sat
        // at its login.
        QVERIFY(secondStarted);
        QVERIFY2(secondMessages.shown().isEmpty(), qPrintable(secondMessages.texts().join('\n')));
        QCOMPARE(first.db.scalar("select count(*) from EZSTABLE where TYP is null").toInt(), 0);
    }

    void widerColumnsWithoutPrices()
    {
        MainWindowFixture withPrices;
        QVERIFY(withPrices.startAs("user1"));
        MainWindowFixture withoutPrices;
        QVERIFY(withoutPrices.startAs("user3"));
        // Columns 4 and 5 of the performed grid are each 20 pixels wider for user3, who sees no
        // prices, than for user1.
        for (int column : {4, 5}) {
            QCOMPARE(withoutPrices.window->performedTab()->grid()->columnWidth(column),
                     withPrices.window->performedTab()->grid()->columnWidth(column) + 20);
        }
    }

    void startupLoadsInOrder()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        // After startAs the splash bar stands at 6 and is hidden, and tab index 0 is current for
        // level 1.
        QCOMPARE(f.window->splash()->progressBar()->value(), 6);
        QVERIFY(!f.window->splash()->isVisible());
        QCOMPARE(f.window->pageControl()->currentIndex(), 0);
        QCOMPARE(f.window->settingsTab()->versionLabel()->text(), QString("Ursa verze 5.1.0"));
        // The lists wait for their tabs; the code-list filter pickers are filled, the customer,
        // object and installed-system pickers hold nothing until they are searched.
        QVERIFY(f.window->performedTab()->table()->isEmpty());
        // The performed list is still empty with its reload flag set, so it loads on its first
        // display (see listReloadsOnlyWhenFlagged).
        QVERIFY(f.session.state().performedListReload);
        for (const char *name : {"vfnZak", "vfnObj", "vfnSysi", "vfpZak", "vfpObj", "vfpSysi"})
            QVERIFY2(f.window->findChild<SearchPicker *>(name)->count() == 0, name);
        QVERIFY(f.window->findChild<QComboBox *>("vfnPas")->count() > 0);
        // The technician filter starts with the entry "neurčen", which
        // filterSwitchedOnNarrowsTheList relies on.
        QCOMPARE(f.window->findChild<QComboBox *>("vfpPrac")->itemText(0), QString("neurčen"));
        QVERIFY(!f.session.tMain().isActive());
    }

    void listReloadsOnlyWhenFlagged()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        InspectionListTab *performed = f.window->performedTab();
        QTabWidget *tabs = f.window->pageControl();

        // Showing tab 1 loads the performed list because its flag is set after start-up, and
        // clears the flag.
        tabs->setCurrentIndex(1);
        const int loaded = performed->table()->size();
        QVERIFY(loaded > 0);
        QVERIFY(!f.session.state().performedListReload);
        QCOMPARE(performed->table()->currentRow(), loaded - 1); // the last row is current

        // Another workstation records an inspection.
        f.db.exec(
            "insert into OPRAVY (SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, KONT_CNT, SLOUCITS, HOTOVO, DATUMP) "
            "select first 1 SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, 0, 0, 0, 1, DATUMP from OPRAVY where HOTOVO = 1");
        f.db.disconnect();
        tabs->setCurrentIndex(0);
        tabs->setCurrentIndex(1);
        QCOMPARE(performed->table()->size(), loaded); // no flag, no reload

        // With the flag set, leaving to tab 2 and returning to tab 1 reloads the list, which now
        // holds loaded + 1 rows.
        tabs->setCurrentIndex(2);
        f.session.state().performedListReload = true;
        tabs->setCurrentIndex(1);
        QCOMPARE(performed->table()->size(), loaded + 1);
        QVERIFY(!f.session.tMain().isActive()); // every tab change commits
    }

    void levelTwoStartsOnPerformedList()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user2"));
        // Level 2 has no customers tab, so start-up lands on the performed list at position 1, and
        // that first tab change loads it.
        QCOMPARE(f.window->pageControl()->currentWidget(), f.window->performedTab());
        QCOMPARE(f.window->currentTabPosition(), 1);
        QVERIFY(!f.window->performedTab()->table()->isEmpty()); // loaded by the first tab change
        f.window->pageControl()->setCurrentWidget(f.window->plannedTab());
        // The planned tab reports position 2 as in the five-tab layout, whatever its index in the
        // reduced tab widget.
        QCOMPARE(f.window->currentTabPosition(), 2);
        QVERIFY(!f.window->plannedTab()->table()->isEmpty());
    }

    void settingsPages()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user0"));
        f.window->pageControl()->setCurrentWidget(f.window->settingsTab());
        auto *degrees = f.window->findChild<QGroupBox *>("GroupKategorie");
        // The settings tab first shows the group of that title; selecting Nastavení hides it and
        // shows the three groups below.
        QVERIFY(degrees->isVisibleTo(f.window.get()));
        QCOMPARE(degrees->title(), QString("Stupně zabezpečení"));

        selectSettingsNode(f, "Nastavení");
        QVERIFY(!degrees->isVisibleTo(f.window.get()));
        for (const char *group : {"GroupPlanovani", "GroupZalohovani", "GroupUsers"})
            QVERIFY2(f.window->findChild<QWidget *>(group)->isVisibleTo(f.window.get()), group);
        QCOMPARE(f.window->findChild<QLineEdit *>("Edit16")->text(), QString("30"));
        QCOMPARE(f.window->findChild<QLineEdit *>("Edit17")->text(), QString("7"));
        QCOMPARE(f.window->settingsTab()->usersPage()->table()->size(), 6); // ADMIN and user0 ... user4

        selectSettingsNode(f, "Systémy");
        MemoryTable *systems = f.window->settingsTab()->codeListPage(CodeList::Systems)->table();
        // More than three rows, so the per-row check below covers several systems.
        QVERIFY(systems->size() > 3);
        for (int row = 0; row < systems->size(); ++row) {
            // PCOTXT must be the text form of ALLOW_PCO in every row: "ano" when true, otherwise
            // "ne".
            const QString expected = systems->value(row, "ALLOW_PCO").toBool() ? "ano" : "ne";
            QCOMPARE(systems->value(row, "PCOTXT").toString(), expected);
        }
        QVERIFY(f.messages.shown().isEmpty());
    }

    void filterPickersFollowTheirSide()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        auto *performedObjects = f.window->findChild<SearchPicker *>("vfpObj");
        auto *plannedObjects = f.window->findChild<SearchPicker *>("vfnObj");
        // How many objects a picker's search finds (the demo has fewer than the search's limit).
        const auto found = [](SearchPicker *picker) {
            picker->searchTypedText();
            return int(picker->result().size());
        };
        const int allObjects = f.db.scalar("select count(*) from OBJEKTY").toInt();
        // With no filter ticked, the performed side's object picker finds every object.
        QCOMPARE(found(performedObjects), allObjects);

        // Ticking "zákazník" on the performed list narrows its objects to the chosen customer.
        f.window->findChild<QCheckBox *>("cfpZak")->setChecked(true);
        auto *customers = f.window->findChild<QComboBox *>("vfpZak");
        // Ticking the customer box leaves the first customer chosen; its item data is the key the
        // object count below is queried with.
        QCOMPARE(customers->currentIndex(), 0);
        const int customer = customers->currentData().toInt();
        QCOMPARE(found(performedObjects),
                 f.db.scalar("select count(*) from OBJEKTY where ZAKAZNIK = ?", {customer}).toInt());
        // The planned side's picker is not affected and still finds every object.
        QCOMPARE(found(plannedObjects), allObjects);

        // "objekt" enables "ins. systém"; unticking it unticks and disables it again.
        auto *object = f.window->findChild<QCheckBox *>("cfpObj");
        auto *systems = f.window->findChild<QCheckBox *>("cfpSysi");
        // cfpSysi depends on cfpObj: enabled while cfpObj is ticked, unticked and disabled once
        // cfpObj is unticked.
        object->setChecked(true);
        QVERIFY(systems->isEnabled());
        systems->setChecked(true);
        object->setChecked(false);
        QVERIFY(!systems->isEnabled());
        QVERIFY(!systems->isChecked());

        // A code list changed elsewhere shows in both lists after a refill of its kind.
        f.db.exec("insert into PASMA (NAZEV, ZKRATKA) values ('Nové pásmo', 'NP')");
        f.db.disconnect();
        // reloadFilterPickers with KindZones and BothSides refills that kind's combo boxes on both
        // lists, so the new NP entry appears in vfpPas and vfnPas.
        f.window->reloadFilterPickers(KindZones, BothSides);
        for (const char *name : {"vfpPas", "vfnPas"})
            QVERIFY2(f.window->findChild<QComboBox *>(name)->findText("NP") >= 0, name);
        QVERIFY(f.messages.shown().isEmpty());
    }

    void filterSwitchedOnNarrowsTheList()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        f.window->pageControl()->setCurrentIndex(2);
        InspectionListTab *planned = f.window->plannedTab();
        const int all = planned->table()->size();
        QVERIFY(all > 0);
        f.window->findChild<QCheckBox *>("cfnPrac")->setChecked(true); // "neurčen" is chosen first
        // The invert box turns the technician condition around, so the filter keeps the planned
        // rows (HOTOVO = 0) whose PRACOVNIK differs from 0.
        f.window->findChild<QCheckBox *>("cfnInvert")->setChecked(true);
        QTest::mouseClick(f.window->findChild<QPushButton *>("bfnZapnout"), Qt::LeftButton);
        const int assigned = f.db.scalar("select count(*) from OPRAVY where HOTOVO = 0 and PRACOVNIK <> 0").toInt();
        QCOMPARE(planned->table()->size(), assigned); // planned inspections that have a technician
        // While the filter is on, its technician check box is disabled.
        QVERIFY(!f.window->findChild<QCheckBox *>("cfnPrac")->isEnabled());
        QTest::mouseClick(f.window->findChild<QPushButton *>("bfnVypnout"), Qt::LeftButton);
        QCOMPARE(planned->table()->size(), all);
        // Switching the filter off restores all rows and makes the last row current, as after a
        // load.
        QCOMPARE(planned->table()->currentRow(), all - 1);
    }

    void tabChangePassesTheGuard()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        QTabWidget *tabs = f.window->pageControl();
        auto *name = f.window->findChild<QLineEdit *>("zakNazev");
        const QString stored = name->text();
        QVERIFY(!stored.isEmpty());
        // Typing one character marks the session as having unsaved changes.
        QTest::keyClicks(name, "X");
        QVERIFY(f.session.state().unsavedChanges);

        // answerNext scripts the reply to the next question; Cancel vetoes the tab change.
        f.messages.answerNext(Messages::Answer::Cancel);
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->currentIndex(), 0); // Cancel keeps the tab and the edit
        QCOMPARE(name->text(), stored + "X");
        QCOMPARE(f.messages.shown().last().text, QString("Mají se změny v aktuálním formuláři uložit?"));

        // No discards the edit: the tab changes and the flag clears, and returning to tab 0 shows
        // the stored name without the X.
        f.messages.answerNext(Messages::Answer::No);
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(!f.session.state().unsavedChanges);
        tabs->setCurrentIndex(0); // showing the tab shows the stored record again
        QCOMPARE(name->text(), stored);
    }

    void lastInspectionLabelClearsThePlannedFilter()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        auto *technician = f.window->findChild<QCheckBox *>("cfnPrac");
        auto *customer = f.window->findChild<QCheckBox *>("cfnZak");
        auto *performedTechnician = f.window->findChild<QCheckBox *>("cfpPrac");
        technician->setChecked(true);
        customer->setChecked(true);
        performedTechnician->setChecked(true);
        auto *label = f.window->findChild<QLabel *>("LabelPosledniKont");
        QVERIFY(label);
        // Clicking the label unticks the planned list's technician and customer filters only.
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(!technician->isChecked());
        QVERIFY(!customer->isChecked());
        QVERIFY(performedTechnician->isChecked()); // the performed list is left alone
    }

    // "Naplánovat kontrolu" on an installed system: the wizard stands on that system and
    // the panel shows the new inspection as the next one.
    void plannedInspectionShowsOnTheSystemPanel()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user1"));
        QTreeWidget *tree = f.window->customersTab()->tree();
        QTreeWidgetItem *system = nullptr;
        // Walks customers, then their objects, taking the first child of the first object that has
        // one as the system node.
        for (int c = 0; c < tree->topLevelItemCount() && !system; ++c) {
            QTreeWidgetItem *customer = tree->topLevelItem(c);
            for (int o = 0; o < customer->childCount() && !system; ++o) {
                if (customer->child(o)->childCount() > 0)
                    system = customer->child(o)->child(0);
            }
        }
        QVERIFY(system);
        // The query returns the key only if that system has DISABLED = 0; otherwise toInt gives 0
        // and the check below fails.
        const int sysobj = f.db.scalar("select MAININDEX from SYSOBJ where DISABLED = 0 and MAININDEX = ?",
                                       {system->data(0, Qt::UserRole).value<ursa::NodeTag>().key})
                               .toInt();
        QVERIFY2(sysobj > 0, "the first installed system of the demo register is active");
        tree->setCurrentItem(system);
        const QDate tomorrow = QDate::currentDate().addDays(1);
        // Removing the system's pending inspections makes the count after the wizard exactly 1.
        f.db.exec("delete from OPRAVY where SYSOBJ = ? and HOTOVO = 0", {sysobj});
        // The wizard is modal, so the click below blocks; this zero-time timer fires inside its
        // event loop and drives it: three Next steps, tomorrow's date, Finish.
        QTimer::singleShot(0, this, [&] {
            QWidget *wizard = QApplication::activeModalWidget();
            QVERIFY(wizard);
            for (const char *next : {"bNext1", "bNext2", "bNext3"})
                wizard->findChild<QPushButton *>(next)->click();
            wizard->findChild<QLineEdit *>("edDatum")->setText(ursa::dateText(tomorrow));
            wizard->findChild<QPushButton *>("bDokoncit")->click();
        });
        f.window->findChild<QPushButton *>("Button31")->click();
        QVERIFY2(f.messages.shown().isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(f.db.scalar("select count(*) from OPRAVY where SYSOBJ = ? and HOTOVO = 0", {sysobj}).toInt(), 1);
        QCOMPARE(f.window->findChild<QLineEdit *>("soDalsiKont")->text(), ursa::dateText(tomorrow));
        // The planned list is flagged for reload after the new inspection.
        QVERIFY(f.session.state().plannedListReload);
    }

    // The buttons that hand work to another area open that area's window.
    void handOffsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window"); // the class of the modal window that opens
        // Question texts the button must show, in order; empty for buttons that open their window
        // directly.
        QTest::addColumn<QStringList>("asked");

        QTest::newRow("customer list") << "ButtonTiskSeznamu"
                                       << "QPrintPreviewDialog" << QStringList();
        QTest::newRow("planned list") << "ButtonTiskVseN"
                                      << "ursa::TFormVolbyPriTisku" << QStringList();
        QTest::newRow("performed list, prices asked")
            << "ButtonTiskVseP"
            << "QPrintPreviewDialog" << QStringList{"Tisknout včetně cen za kontroly?"};
        QTest::newRow("zones of an alarm system") << "Button6"
                                                  << "ursa::TFormZonyEZS" << QStringList();
        QTest::newRow("zone types of a catalogue system") << "Button61"
                                                          << "ursa::TFormSysTypyEzs" << QStringList();
        QTest::newRow("system history") << "Button30"
                                        << "ursa::TFormHistorieSystemu" << QStringList();
    }

    void handOffsOpenTheirWindows()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        QFETCH(QStringList, asked);

        MainWindowFixture f(TestDatabase::Content::Demo);
        QVERIFY(f.startAs("user0"));
        f.window->show();
        // The lowest SYSOBJ key whose catalogue system has TYP 1 and MASTERSYS 0; Button6 and
        // Button30 need it selected first.
        const int alarmSystem = f.db.scalar("select first 1 SO.MAININDEX from SYSOBJ SO, SYSTEMY S "
                                            "where S.MAININDEX = SO.SYSTEM and S.TYP = 1 and SO.MASTERSYS = 0 "
                                            "order by SO.MAININDEX")
                                    .toInt();
        // Each button needs its context: a system node in the customers tree, the named row on the
        // Systémy page, or the list tab its name ends with (N: planned at index 2, P: performed at
        // index 1).
        if (button == "Button6" || button == "Button30") {
            QVERIFY(f.window->customersTab()->selectNode(ursa::LevelSystem, alarmSystem));
        } else if (button == "Button61") {
            selectSettingsNode(f, "Systémy");
            ursa::CodeListPage *page = f.window->settingsTab()->codeListPage(CodeList::Systems);
            // Finds the row of the catalogue system with the expected name, or -1 when the demo
            // data lacks it.
            const int row = [&] {
                for (int r = 0; r < page->table()->size(); ++r) {
                    if (page->table()->value(r, "NAZEV").toString() == "Jablotron JA-100")
                        return r;
                }
                return -1;
            }();
            QVERIFY(row >= 0);
            page->table()->setCurrentRow(row);
        } else if (button.endsWith('N')) {
            f.window->pageControl()->setCurrentIndex(2);
        } else if (button.endsWith('P')) {
            f.window->pageControl()->setCurrentIndex(1);
        }
        QString opened;
        // The modal opens inside click(), so this timer fires in its event loop, records its class
        // name and closes it; an empty name means nothing modal opened.
        QTimer::singleShot(0, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            opened = modal ? QString::fromLatin1(modal->metaObject()->className()) : QString();
            if (modal)
                modal->close();
        });
        auto *control = f.window->findChild<QPushButton *>(button);
        QVERIFY(control);
        QVERIFY(control->isEnabled());
        control->click();
        QCOMPARE(opened, window);
        QCOMPARE(f.messages.texts(), asked);
    }

    void settingsNodeLoadsNothingDuringStartup()
    {
        MainWindowFixture f(TestDatabase::Content::Demo);
        // After create() alone the start-up has not run; building the tree and selecting a node
        // must leave the page at 0, loading nothing.
        QVERIFY(f.create());
        f.window->settingsTab()->buildTree();
        selectSettingsNode(f, "Pásma");
        QCOMPARE(f.window->settingsTab()->currentPage(), 0);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
