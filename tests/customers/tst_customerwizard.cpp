// The customer wizard over a loaded customer tab: what "Dokončit" writes from each
// page, the pages' defaults and checks, the subsystem mode, a failed write, and the
// keyboard: Enter and Tab on each page.

#include "customers/customerdialogs.h"
#include "customers/customertreenodes.h"
#include "customers/formpruvodcezakaznikem.h"
#include "customers/treeicons.h"
#include "customersfixture.h"
#include "data/dates.h"
#include "support/childwidget.h"
#include "support/taborder.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace ursa;

namespace {

// Customer 1 "Bartoš" with object 1 "Dům" (degree S1) and installed system 1 (Galaxy
// Flex); customer 2 "Zelenka". New keys start above 100.
void insertRegister(TestDatabase &db)
{
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Bartoš", 1, "11111111");
    fixture::insertCustomer(db, 2, "Zelenka");
    fixture::insertObject(db, 1, 1, "Dům");
    fixture::insertSystem(db, {1, 1, 1});
    // Each key sequence is restarted at 100, so the wizard's first new customer, object and system
    // can all be expected at key 101 in the checks below, whatever keys the fixture rows used.
    for (const char *table : {"ZAKAZNIC", "OBJEKTY", "SYSOBJ"})
        db.exec(QStringLiteral("alter table %1 alter column MAININDEX restart with 100").arg(QLatin1String(table)));
}

// Counts all rows of a table; the tests subtract the fixture's rows (2 customers, 1 object, 1
// system) so that the difference is what the wizard wrote.
int count(TestDatabase &db, const char *table)
{
    return db.scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt();
}

// One wizard handing its rows to the harness's tab, shown (not modal) so that its
// buttons work; written is the node the tab made current for them.
struct Wizard
{
    // The form gets a callback that passes the wizard's rows and system name to the tab, keeps the
    // tab's last node in written and returns the tab's written flag to the form. The lambda only
    // reads written when it is called, and written is declared before form, so it is initialized
    // first.
    Wizard(TabHarness &h, const CustomerWizardRequest &request)
        : form(h.session, request, [this, &h](const WizardRows &rows, const QString &systemName) {
            const CustomersTab::AddedRows added = h.tab->addWizardRows(rows, systemName);
            written = added.lastNode;
            return added.written;
        })
    {
        form.show();
    }

    // Looks up a child of the form by its object name, such as Edit1 or bNextZ.
    template <class T>
    T *find(const char *name)
    {
        return child<T>(&form, name);
    }
    void set(const char *name, const QString &text) { find<QLineEdit>(name)->setText(text); }
    QString text(const char *name) { return find<QLineEdit>(name)->text(); }
    void click(const char *name) { find<QPushButton>(name)->click(); }
    // Picks an entry by its visible text. A text the combo lacks fails the test with that text as
    // the message; QVERIFY2 then returns only from choose, but the failure is recorded.
    void choose(const char *picker, const QString &text)
    {
        auto *combo = find<QComboBox>(picker);
        const int index = combo->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        combo->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, so it is emitted here, and code that
        // reacts to a user's pick runs as it would for a real choice.
        emit combo->activated(index);
    }

    // Stays null until the callback runs; after a write it is compared with the tree's current
    // item.
    QTreeWidgetItem *written = nullptr;
    TFormPruvodceZakaznikem form;
};

// Builds the request the tab's dialogs would use for a mode, from the node that is current in the
// harness. Tests click a node first when the mode writes under an existing customer or object.
CustomerWizardRequest requestFor(TabHarness &h, int mode)
{
    CustomerDialogs dialogs(h.session, h.services, h.tab.get());
    return dialogs.requestForMode(mode);
}

} // namespace

class TestCustomerWizard : public QObject
{
    Q_OBJECT

private slots:
    // "Dokončit" writes the pages from the start page to the one shown, and their nodes.
    void finishWritesThePagesUpToTheCurrentOne_data()
    {
        QTest::addColumn<int>("mode");
        // finishOn is the page index (0 to 2) on which "Dokončit" is clicked, and also the index
        // into the finish button names below.
        QTest::addColumn<int>("finishOn");
        QTest::addColumn<QList<int>>("newRows"); // customers, objects, systems
        // currentLevel is the tree level expected for the current node after the write: 0
        // customer, 1 object, 2 system.
        QTest::addColumn<int>("currentLevel");

        // The mode's value doubles as the start page, which the test checks against currentPage():
        // WizardNewCustomer starts on page 0, WizardNewObject on 1 and WizardInstallSystem on 2.
        QTest::newRow("new customer, finished on the customer page")
            << int(CustomersTab::WizardNewCustomer) << 0 << QList<int>{1, 0, 0} << 0;
        QTest::newRow("new customer, finished on the object page")
            << int(CustomersTab::WizardNewCustomer) << 1 << QList<int>{1, 1, 0} << 1;
        QTest::newRow("new customer, finished on the system page")
            << int(CustomersTab::WizardNewCustomer) << 2 << QList<int>{1, 1, 1} << 2;
        QTest::newRow("new object, finished on the object page")
            << int(CustomersTab::WizardNewObject) << 1 << QList<int>{0, 1, 0} << 1;
        QTest::newRow("new object, finished on the system page")
            << int(CustomersTab::WizardNewObject) << 2 << QList<int>{0, 1, 1} << 2;
        // The system page is the start page and the only page, so only one SYSOBJ row is expected.
        QTest::newRow("install a system") << int(CustomersTab::WizardInstallSystem) << 2 << QList<int>{0, 0, 1} << 2;
    }

    void finishWritesThePagesUpToTheCurrentOne()
    {
        QFETCH(int, mode);
        QFETCH(int, finishOn);
        QFETCH(QList<int>, newRows);
        QFETCH(int, currentLevel);

        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        // A system node is clicked when the tree has one, else the object, so that every mode
        // finds the customer and object it writes under in the current selection.
        h.click(h.node(LevelSystem, 1) ? h.node(LevelSystem, 1) : h.node(LevelObject, 1));
        Wizard w(h, requestFor(h, mode));
        const int start = int(w.form.currentPage());
        QCOMPARE(start, mode);

        // Fields of every page are filled whatever the start page; the row counts below show that
        // pages before the start page write nothing.
        w.set("Edit1", "Adámek");
        w.set("Edit6", "22222222");
        // ">>" is clicked only from the start page on. For example, a new customer finished on
        // page 2 clicks bNextZ then bNextO, and installing a system clicks neither.
        if (start == 0 && finishOn > 0)
            w.click("bNextZ");
        w.set("Edit13", "Chata");
        // Degree "S2" is the one whose row is checked below as KATEGORIE 2.
        w.choose("ComboBox2", "S2");
        if (start <= 1 && finishOn > 1)
            w.click("bNextO");
        QCOMPARE(int(w.form.currentPage()), finishOn);
        static const char *const finish[] = {"bDokoncitZ", "bDokoncitO", "bDokoncitS"};
        w.click(finish[finishOn]);
        // The message texts are the failure message, so a refusal shows why.
        QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
        QCOMPARE(w.form.result(), int(QDialog::Accepted));

        // Subtracting the fixture's counts: a new customer finished on the object page gives 3 - 2
        // = 1 customer, 2 - 1 = 1 object, 1 - 1 = 0 systems, matching {1, 1, 0}.
        QCOMPARE(count(db, "ZAKAZNIC") - 2, newRows[0]);
        QCOMPARE(count(db, "OBJEKTY") - 1, newRows[1]);
        QCOMPARE(count(db, "SYSOBJ") - 1, newRows[2]);
        // A new customer is stored as ENABLED 1 and SMLOUVA 0 with the ICO typed into Edit6.
        if (newRows[0])
            QCOMPARE(db.scalar("select ENABLED || ',' || SMLOUVA || ',' || ICO from ZAKAZNIC where MAININDEX > 100")
                         .toString(),
                     QString("1,0,22222222"));
        // The object belongs to the new customer 101 when one was written, otherwise to fixture
        // customer 1 taken from the selection.
        if (newRows[1])
            QCOMPARE(db.scalar("select NAZEV || ',' || KATEGORIE || ',' || ZAKAZNIK from OBJEKTY where MAININDEX > 100")
                         .toString(),
                     QString("Chata,2,%1").arg(newRows[0] ? 101 : 1));
        if (newRows[2]) {
            // A new system is active, has nothing planned and is nobody's subsystem.
            QCOMPARE(db.scalar("select DISABLED || ',' || POSLPLAN || ',' || MASTERSYS || ',' || OBJEKT from SYSOBJ "
                               "where MAININDEX > 100")
                         .toString(),
                     QString("0,0,0,%1").arg(newRows[1] ? 101 : 1));
        }

        // The last written node is current, under its parent, with its key.
        QTreeWidgetItem *current = h.tab->tree()->currentItem();
        // The current node's key is 101 whatever its level, since each level's sequence starts
        // fresh.
        QVERIFY(current);
        QCOMPARE(nodeTag(current).level, currentLevel);
        QCOMPARE(nodeTag(current).key, 101);
        QCOMPARE(current, w.written);
        // Example: a new object finished on the system page has newRows {0, 1, 1} and currentLevel
        // 2, so the system's parent is object 101; when installing a system, newRows[1] is 0 and
        // the parent is fixture object 1.
        if (currentLevel > 0)
            QCOMPARE(nodeTag(current->parent()).key, newRows[currentLevel - 1] ? 101 : 1);
    }

    // New nodes take their place among sorted siblings (Czech order) with their pictures.
    void newNodesAreSortedWithTheirIcons()
    {
        // Čermák is added as a third fixture customer. In code-point order it would sort after
        // Zelenka; in Czech order it comes between Cibulka and Zelenka.
        TestDatabase db;
        insertRegister(db);
        fixture::insertCustomer(db, 3, "Čermák");
        TabHarness h(db);
        Wizard w(h, requestFor(h, CustomersTab::WizardNewCustomer));
        w.set("Edit1", "Cibulka");
        w.click("bNextZ");
        w.set("Edit13", "Sklad");
        w.find<QCheckBox>("CheckBox2")->setChecked(true); // under contract
        w.click("bNextO");
        // The system picked on the system page becomes the text of the system node.
        w.choose("nsoSys", "Jablotron JA-100");
        // Ticking planning is what gives the new system node the planned icon checked below.
        w.find<QCheckBox>("nsoPlanovat")->setChecked(true);
        w.click("bDokoncitS");
        QCOMPARE(w.form.result(), int(QDialog::Accepted));

        QCOMPARE(childTexts(*h.tab, nullptr), (QStringList{"Bartoš", "Cibulka", "Čermák", "Zelenka"}));
        QTreeWidgetItem *customer = h.node(LevelCustomer, 101);
        // The one contract box, ticked on the object page, gives both the new customer and its
        // object their contract icons.
        QCOMPARE(nodeIcon(customer), int(IconCustomerContract));
        QCOMPARE(nodeIcon(customer->child(0)), int(IconObjectContract));
        QCOMPARE(customer->child(0)->child(0)->text(0), QString("Jablotron JA-100"));
        QCOMPARE(nodeIcon(customer->child(0)->child(0)), int(IconSystemPlanned));
        // The lists' pickers of the new rows are refilled.
        QCOMPARE(h.services.calls.size(), 1);
        QCOMPARE(h.services.calls.first().kinds, int(KindCustomers | KindObjects | KindInstalledSystems));
    }

    void pagesKeepTheirOrder()
    {
        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        // The object node is clicked so that the new-object request has a customer to write under.
        h.click(h.node(LevelObject, 1));
        Wizard fromObject(h, requestFor(h, CustomersTab::WizardNewObject));
        // Back is off on the page the wizard starts on, since there is no earlier page to return
        // to.
        QVERIFY(!fromObject.find<QPushButton>("bBackO")->isEnabled());
        // The object page starts with the customer's data for "Jako zákazník".
        fromObject.click("bJakoZakaznik");
        // "Jako zákazník" copies the selected customer's name, Bartoš, into the object's name.
        QCOMPARE(fromObject.text("Edit13"), QString("Bartoš"));
        fromObject.click("bNextO");
        // On the system page Back returns to the object page, and ">>" is off because it is the
        // last page.
        QVERIFY(fromObject.find<QPushButton>("bBackS")->isEnabled());
        QVERIFY(!fromObject.find<QPushButton>("bNextS")->isEnabled());

        // A second wizard on the same harness starts directly on the system page with Back off.
        Wizard fromSystem(h, requestFor(h, CustomersTab::WizardInstallSystem));
        QCOMPARE(int(fromSystem.form.currentPage()), int(PageSystem));
        QVERIFY(!fromSystem.find<QPushButton>("bBackS")->isEnabled());
    }

    // The system page takes the degree's defaults each time it is entered.
    void goingBackAndForwardResetsTheSystemPage()
    {
        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        h.click(h.node(LevelObject, 1));
        Wizard w(h, requestFor(h, CustomersTab::WizardNewObject));
        w.set("Edit13", "Garáž");
        w.choose("ComboBox2", "S1");
        w.click("bNextO");
        // Degree S1 gives an inspection period of 1 "let", price 0, commissioning today and a
        // first inspection 12 months after today.
        QCOMPARE(w.text("nsoPerKon"), QString("1"));
        QCOMPARE(w.find<QComboBox>("nsoJedn")->currentText(), QString("let"));
        QCOMPARE(w.text("nsoCena"), QString("0"));
        QCOMPARE(w.text("nsoUvedeni"), dateText(QDate::currentDate()));
        QCOMPARE(w.text("nsoPrvni"), dateText(addPeriod(12, UnitMonths, QDate::currentDate())));
        // These typed values must not survive a return to the object page.
        w.set("nsoCena", "5000");
        w.set("nsoPerKon", "9");

        // After going back and choosing S2, the page is refilled from S2's defaults (6 "měsíců");
        // the typed 5000 and 9 are gone and both prices are 0 again.
        w.click("bBackS");
        w.choose("ComboBox2", "S2");
        w.click("bNextO");
        QCOMPARE(w.text("nsoPerKon"), QString("6"));
        QCOMPARE(w.find<QComboBox>("nsoJedn")->currentText(), QString("měsíců"));
        QCOMPARE(w.text("nsoCena"), QString("0"));
        QCOMPARE(w.text("nsoCenaR"), QString("0"));
    }

    // Commissioning on 31 January with a first inspection one month later: the month
    // arithmetic gives 28 February 2026, a Saturday, moved to Monday.
    void firstInspectionFollowsTheCommissioningDate()
    {
        TestDatabase db;
        insertRegister(db);
        // Changes degree 2's first-inspection fields, which the system page reads when it is
        // entered with S2.
        db.exec("update KATEGOR set PRVNIKONT = 1, JEDNOTKY1 = 3 where MAININDEX = 2");
        TabHarness h(db);
        h.click(h.node(LevelObject, 1));
        Wizard w(h, requestFor(h, CustomersTab::WizardNewObject));
        w.set("Edit13", "Garáž");
        w.choose("ComboBox2", "S2");
        w.click("bNextO");
        // Typing the commissioning date recomputes nsoPrvni at once, without any click; dates are
        // in dd.MM.yyyy form.
        w.set("nsoUvedeni", "31.01.2026");
        QCOMPARE(w.text("nsoPrvni"), QString("02.03.2026"));
    }

    void systemPageChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("automatic");
        // One field gets the value; every other field keeps the default it has when the page
        // opens.
        QTest::addColumn<QString>("refusal"); // empty: written

        // Prices accept a full stop or a comma as the decimal mark and blanks between digits, with
        // at most two decimals; "1.500,50", three decimals, an empty text and "1.2.3" are refused.
        const QString price = "Cena za opravu není zadána korektně.";
        const QString period = "Perioda kontrol není zadána korektně.";
        QTest::newRow("price with a full stop") << "nsoCena"
                                                << "1500.50" << false << "";
        QTest::newRow("price with a comma") << "nsoCena"
                                            << "1500,50" << false << "";
        QTest::newRow("price with blanks and a comma") << "nsoCena"
                                                       << "1 500,50" << false << "";
        QTest::newRow("price with a comma and a full stop") << "nsoCena"
                                                            << "1.500,50" << false << price;
        QTest::newRow("price with three decimals") << "nsoCena"
                                                   << "1500,505" << false << price;
        QTest::newRow("empty price") << "nsoCena"
                                     << "" << false << price;
        QTest::newRow("revision price with blanks and a full stop") << "nsoCenaR"
                                                                    << "1 080.5" << false << "";
        QTest::newRow("revision price not an amount") << "nsoCenaR"
                                                      << "1.2.3" << false << price;
        QTest::newRow("no commissioning date") << "nsoUvedeni"
                                               << "" << false
                                               << "Některý z datumů uvedení do provozu, prvni kontroly nebo "
                                                  "připojení na PCO není uveden korektně.";
        // A period of 0 is refused only for inspections with planning on; a revision period of 0
        // passes even with planning on, while an empty revision period is always refused.
        QTest::newRow("inspection period 0 with planning") << "nsoPerKon"
                                                           << "0" << true << period;
        QTest::newRow("inspection period 0 without planning") << "nsoPerKon"
                                                              << "0" << false << "";
        QTest::newRow("revision period 0 with planning") << "nsoPerRev"
                                                         << "0" << true << "";
        QTest::newRow("empty revision period") << "nsoPerRev"
                                               << "" << false << "Perioda revizí není zadána korektně.";
    }

    void systemPageChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, automatic);
        QFETCH(QString, refusal);

        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        h.click(h.node(LevelObject, 1));
        Wizard w(h, requestFor(h, CustomersTab::WizardInstallSystem));
        // Planning is set before the field, since the period rows depend on it.
        w.find<QCheckBox>("nsoPlanovat")->setChecked(automatic);
        // Price fields are typed key by key so the field's key filter takes part; comparing the
        // text proves every key was taken, even where the value is later refused, as with "1.2.3".
        if (field.startsWith("nsoCena")) {
            // A price field takes the keys of an amount: digits, blanks, a comma, a full stop.
            auto *price = w.find<QLineEdit>(qPrintable(field));
            price->clear();
            QTest::keyClicks(price, value);
            QCOMPARE(price->text(), value);
        } else {
            // Other fields are set directly, bypassing any key filter.
            w.set(qPrintable(field), value);
        }
        w.click("bDokoncitS");
        if (refusal.isEmpty()) {
            QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
            // One new system beside the fixture's one.
            QCOMPARE(count(db, "SYSOBJ"), 2);
            // "1500.50", "1500,50" and "1 500,50" are all stored as 1500.50.
            if (field == "nsoCena")
                QCOMPARE(db.scalar("select cast(CENA as varchar(20)) from SYSOBJ where MAININDEX = 101").toString(),
                         QString("1500.50"));
        } else {
            // A refusal shows exactly one message with the Error icon, writes nothing and leaves
            // the form open.
            QCOMPARE(h.messages.texts(), QStringList{refusal});
            QCOMPARE(h.messages.shown().first().icon, Messages::Icon::Error);
            QCOMPARE(count(db, "SYSOBJ"), 1);
            QVERIFY(w.form.isVisible());
        }
    }

    void customerAndObjectPageChecks()
    {
        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        Wizard w(h, requestFor(h, CustomersTab::WizardNewCustomer));
        // Although Edit1 is not empty, this text gets the missing-name message and the wizard
        // stays on the customer page.
        w.set("Edit1", "ěšč");
        w.click("bNextZ");
        QCOMPARE(h.messages.texts(), QStringList{"Musíte zadat název zákazníka."});
        QCOMPARE(int(w.form.currentPage()), int(PageCustomer));
        // Messages are cleared so that each later comparison sees only the newest message.
        h.messages.clear();
        w.set("Edit1", "Nový");
        // Bartoš already has ICO 11111111, so "Dokončit" on the customer page refuses the
        // duplicate.
        w.set("Edit6", "11111111");
        w.click("bDokoncitZ");
        QCOMPARE(h.messages.texts(), QStringList{"Nelze zadat duplicitní IČO."});
        h.messages.clear();
        // With the ICO cleared the customer page can be left; "Dokončit" on the object page with
        // an empty object name is then refused.
        w.set("Edit6", "");
        w.click("bNextZ");
        w.click("bDokoncitO");
        QCOMPARE(h.messages.texts(), QStringList{"Musíte zadat název objektu."});
        // None of the refusals wrote the customer either.
        QCOMPARE(count(db, "ZAKAZNIC"), 2);
    }

    // A row the server refuses undoes the rows written before it: nothing remains, no
    // node appears and the wizard stays open with what the user typed.
    void failedInsertWritesNothing()
    {
        TestDatabase db;
        insertRegister(db);
        // The server refuses this one description (the customer and object rows go first).
        db.exec("alter table SYSOBJ add constraint POPIS_ODMITNUT check (POPIS is null or POPIS <> 'odmítnuto')");
        TabHarness h(db);
        const int nodesBefore = h.tab->tree()->topLevelItemCount();
        Wizard w(h, requestFor(h, CustomersTab::WizardNewCustomer));
        w.set("Edit1", "Adámek");
        w.click("bNextZ");
        w.set("Edit13", "Chata");
        w.click("bNextO");
        // A text the database cannot store is refused before anything is sent ...
        w.find<QPlainTextEdit>("nsoPopis")->setPlainText(QStringLiteral("ústředna 中文"));
        w.click("bDokoncitS");
        QCOMPARE(h.messages.shown().size(), 1);
        // The unstorable text gives a "notice" kind, unlike the server's refusal below, which
        // gives an "error".
        QCOMPARE(h.messages.shown().first().kind, QString("notice"));
        // The message names the first character the database cannot store.
        QVERIFY2(h.messages.shown().first().text.contains(QStringLiteral("obsahuje znak „中“")),
                 qPrintable(h.messages.texts().join('\n')));
        // Nothing was sent, so the customer count is still the fixture's 2.
        QCOMPARE(count(db, "ZAKAZNIC"), 2);
        QVERIFY(w.form.isVisible());
        h.messages.clear();
        // ... and a row the server refuses undoes the rows written before it.
        w.find<QPlainTextEdit>("nsoPopis")->setPlainText(QStringLiteral("odmítnuto"));
        w.click("bDokoncitS");

        // The server's refusal is reported once, with the constraint's name in the text.
        QCOMPARE(h.messages.shown().size(), 1);
        QCOMPARE(h.messages.shown().first().kind, QString("error"));
        QVERIFY2(h.messages.shown().first().text.contains("POPIS_ODMITNUT"), qPrintable(h.messages.texts().join('\n')));
        QCOMPARE(count(db, "ZAKAZNIC"), 2);
        QCOMPARE(count(db, "OBJEKTY"), 1);
        QCOMPARE(count(db, "SYSOBJ"), 1);
        // No node was added for the rolled-back customer, and node 101 does not exist.
        QCOMPARE(h.tab->tree()->topLevelItemCount(), nodesBefore);
        QVERIFY(!h.node(LevelCustomer, 101));
        QVERIFY(w.form.isVisible());
        // result() stays 0, which is QDialog::Rejected, not Accepted.
        QCOMPARE(w.form.result(), 0);
        // What the user typed, and the page they were on, survive the refusal so it can be mended.
        QCOMPARE(w.text("Edit1"), QString("Adámek"));
        QCOMPARE(int(w.form.currentPage()), int(PageSystem));

        // Mended, the same wizard writes everything, with keys of its own.
        w.find<QPlainTextEdit>("nsoPopis")->setPlainText(QStringLiteral("ústředna"));
        w.click("bDokoncitS");
        QCOMPARE(w.form.result(), int(QDialog::Accepted));
        // Exactly one customer is added by the mended attempt, not one per attempt.
        QCOMPARE(count(db, "ZAKAZNIC"), 3);
        // The system's key is read back rather than assumed to be 101, since the refused attempt
        // may already have drawn keys.
        QVERIFY(h.node(LevelSystem, db.scalar("select max(MAININDEX) from SYSOBJ").toInt()));
    }

    // A subsystem for a new customer: the object page comes from the master's object each
    // time the customer page is left, and edits made there are discarded.
    void sourceObjectFillsTheObjectPage()
    {
        TestDatabase db;
        insertRegister(db);
        // Object 1 gets an address and degree 2, so that values copied from it can be recognised.
        db.exec("update OBJEKTY set ADRESA1 = 'Hlavní 5', KATEGORIE = 2 where MAININDEX = 1");
        TabHarness h(db);
        // A hand-built request: start on the customer page, write a customer and an object, with
        // system 1 as master and object 1 as the source of the object page.
        CustomerWizardRequest request;
        request.startPage = PageCustomer;
        request.writeCustomer = request.writeObject = true;
        request.masterNode = h.node(LevelSystem, 1);
        request.sourceObjectNode = h.node(LevelObject, 1);
        Wizard w(h, request);
        w.set("Edit1", "Nájemník");
        w.click("bNextZ");
        // Name, address and degree all come from the source object.
        QCOMPARE(w.text("Edit13"), QString("Dům"));
        QCOMPARE(w.text("Edit14"), QString("Hlavní 5"));
        QCOMPARE(w.find<QComboBox>("ComboBox2")->currentText(), QString("S2"));
        // The edit is dropped when the customer page is left again; the object page is refilled
        // from the source object.
        w.set("Edit13", "Přepsáno");
        w.click("bBackO");
        w.click("bNextZ");
        QCOMPARE(w.text("Edit13"), QString("Dům"));
        w.click("bNextO");
        w.click("bDokoncitS");
        QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
        // The written object keeps the source's name but belongs to the new customer 101, and its
        // system has master 1.
        QCOMPARE(db.scalar("select OBJEKTY.NAZEV || ',' || ZAKAZNIK || ',' || MASTERSYS from OBJEKTY, SYSOBJ "
                           "where SYSOBJ.OBJEKT = OBJEKTY.MAININDEX and SYSOBJ.MAININDEX = 101")
                     .toString(),
                 QString("Dům,101,1"));
    }

    // Enter goes a page on, as ">>" does, from every field of the customer and object
    // pages and writes nothing; only on the system page does it finish, as "Dokončit".
    void enterGoesOnUntilTheLastPage()
    {
        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        Wizard w(h, requestFor(h, CustomersTab::WizardNewCustomer));
        // The window must be active, or setFocus and the key click may not reach the field.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        const auto pressEnter = [](QWidget *field) {
            field->setFocus();
            QTest::keyClick(field, Qt::Key_Return);
        };
        w.set("Edit1", "Adámek");
        // Each pair holds a page's group box and the Back button of the next page, used to return
        // after Enter moved on.
        const QList<std::pair<const char *, const char *>> pages{{"gbZakaznik", "bBackO"}, {"gbObjekt", "bBackS"}};
        for (int page = 0; page < pages.size(); ++page) {
            if (page == 1) {
                w.click("bNextZ");
                w.set("Edit13", "Chata");
            }
            const QList<QLineEdit *> fields = w.find<QGroupBox>(pages.at(page).first)->findChildren<QLineEdit *>();
            // At least 10 fields must be found, so a wrong group name cannot make the loop pass by
            // checking nothing.
            QVERIFY(fields.size() >= 10);
            for (QLineEdit *field : fields) {
                pressEnter(field);
                // The field's object name is the failure message, so the field where Enter did not
                // go on is named.
                QVERIFY2(int(w.form.currentPage()) == page + 1, qPrintable(field->objectName()));
                w.click(pages.at(page).second);
            }
        }
        // Enter on the first two pages never wrote a row, raised a message or closed the wizard.
        QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
        QVERIFY(w.form.isVisible());
        QCOMPARE(count(db, "ZAKAZNIC"), 2);
        QCOMPARE(count(db, "OBJEKTY"), 1);

        w.click("bNextO");
        // On the system page Enter in a price field finishes the wizard, and all three rows are
        // written.
        pressEnter(w.find<QLineEdit>("nsoCena"));
        QCOMPARE(w.form.result(), int(QDialog::Accepted));
        QCOMPARE(count(db, "ZAKAZNIC"), 3);
        QCOMPARE(count(db, "OBJEKTY"), 2);
        QCOMPARE(count(db, "SYSOBJ"), 2);
    }

    // "Aktivní" on the system page decides whether the new system starts cancelled.
    void systemPageActiveIsStored_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<int>("icon");

        QTest::newRow("active, planned") << true << true << 0 << int(IconSystemPlanned);
        QTest::newRow("active, not planned") << true << false << 0 << int(IconSystemUnplanned);
        // A cancelled system gets the cancelled icon whether or not planning is on, while PLANOVAT
        // still stores the planning box.
        QTest::newRow("not active, planned") << false << true << 1 << int(IconSystemCancelled);
        QTest::newRow("not active, not planned") << false << false << 1 << int(IconSystemCancelled);
    }

    void systemPageActiveIsStored()
    {
        QFETCH(bool, active);
        QFETCH(bool, automatic);
        QFETCH(int, disabled);
        QFETCH(int, icon);

        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        h.click(h.node(LevelObject, 1));
        Wizard w(h, requestFor(h, CustomersTab::WizardInstallSystem));
        // "Aktivní" starts ticked, so a new system is active unless the user unticks it.
        QVERIFY(w.find<QCheckBox>("nsoAktivni")->isChecked());
        w.find<QCheckBox>("nsoAktivni")->setChecked(active);
        w.find<QCheckBox>("nsoPlanovat")->setChecked(automatic);
        w.click("bDokoncitS");
        QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));

        QCOMPARE(db.scalar("select DISABLED from SYSOBJ where MAININDEX = 101").toInt(), disabled);
        QCOMPARE(db.scalar("select PLANOVAT from SYSOBJ where MAININDEX = 101").toInt(), int(automatic));
        QCOMPARE(nodeIcon(h.node(LevelSystem, 101)), icon);
    }

    // Tab goes down the left column of a page, then down the right one, then to the
    // buttons; on the system page on through the monitoring station's group.
    void tabFollowsTheColumns_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("order");

        QTest::newRow("customer page") << int(CustomersTab::WizardNewCustomer)
                                       << QStringList{"Edit1",  "Edit2",  "Edit3",    "Edit4",  "Edit5",
                                                      "Edit6",  "Edit7",  "Edit8",    "Edit9",  "Edit10",
                                                      "Edit11", "Edit12", "bStornoZ", "bNextZ", "bDokoncitZ"};
        QTest::newRow("object page") << int(CustomersTab::WizardNewObject)
                                     << QStringList{"Edit13",        "Edit14",    "Edit15",    "Edit16",    "Edit17",
                                                    "ComboBox1",     "ComboBox2", "ComboBox3", "Edit18",    "Edit19",
                                                    "Edit20",        "Edit21",    "Edit22",    "CheckBox2", "CheckBox3",
                                                    "bJakoZakaznik", "bStornoO",  "bNextO",    "bDokoncitO"};
        QTest::newRow("system page") << int(CustomersTab::WizardInstallSystem)
                                     << QStringList{"nsoSys",     "nsoTyp",      "nsoPopis",    "nsoPoznamka",
                                                    "nsoUvedeni", "nsoPrvni",    "nsoPerKon",   "nsoJedn",
                                                    "nsoPerRev",  "nsoCena",     "nsoCenaR",    "nsoPlanovat",
                                                    "nsoAktivni", "nsoPco",      "nsoPcoOd",    "nsoPcoFirma",
                                                    "nsoPcoNr",   "nsoPcoSubNr", "nsoPcoTel",   "nsoPcoTelNr",
                                                    "nsoPcoGsm",  "nsoPcoGsmNr", "nsoPcoRadio", "nsoPcoRadioCode",
                                                    "bStornoS",   "bDokoncitS"};
    }

    void tabFollowsTheColumns()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, order);

        TestDatabase db;
        insertRegister(db);
        TabHarness h(db);
        // The object node is clicked so that both the new-object and the install-system modes have
        // a parent.
        h.click(h.node(LevelObject, 1));
        Wizard w(h, requestFor(h, mode));
        // Focus order can only be followed in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&w.form));
        if (mode == CustomersTab::WizardInstallSystem) {
            // Connected on every channel of a divisible system, so that every field takes the focus.
            w.choose("nsoSys", "Dvojitá ústředna");
            // click() acts as a user would, so the handlers that enable the monitoring fields run.
            for (const char *box : {"nsoPco", "nsoPcoTel", "nsoPcoGsm", "nsoPcoRadio"})
                w.find<QCheckBox>(box)->click();
        }
        // The order is followed from the first name and compared with the whole list, buttons
        // included.
        QCOMPARE(tabOrder(w.find<QWidget>(qPrintable(order.first()))), order);
    }

    // Subsystem mode: the system page starts as the master, and the subsystem code
    // must differ from the codes of the master and its subsystems.
    void subsystemCodes_data()
    {
        QTest::addColumn<QString>("masterCode");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("written");

        QTest::newRow("same code as the master") << "01"
                                                 << "01" << false;
        // Blanks around the code are trimmed before the comparison, so " 01 " matches the master's
        // "01".
        QTest::newRow("same code after trimming") << "01"
                                                  << " 01 " << false;
        QTest::newRow("another code") << "01"
                                      << "02" << true;
        // Two empty codes are not taken as equal; the master's empty code is stored as NULL.
        QTest::newRow("both empty") << ""
                                    << "" << true;
    }

    void subsystemCodes()
    {
        QFETCH(QString, masterCode);
        QFETCH(QString, code);
        QFETCH(bool, written);

        TestDatabase db;
        insertRegister(db);
        fixture::insertSystem(db, {2, 1, 2, 1, 0, 0, 1}); // Jablotron JA-100, divisible, connected
        // The master gets monitoring data, a description and its subsystem code, which the system
        // page copies.
        db.exec("update SYSOBJ set PCO_NR = '1234', PCO_SUB_NR = ?, PCO_TEL = 1, PCO_TEL_NR = '601', POPIS = 'hlavní' "
                "where MAININDEX = 2",
                {masterCode.isEmpty() ? QVariant() : QVariant(masterCode)});
        TabHarness h(db);
        CustomerWizardRequest request;
        // A hand-built request starting on the system page, with customer 1, object 1 and master
        // system 2.
        request.startPage = PageSystem;
        request.customerNode = h.node(LevelCustomer, 1);
        request.objectNode = h.node(LevelObject, 1);
        request.masterNode = h.node(LevelSystem, 2);
        Wizard w(h, request);
        // The system page opens as a copy of the master: system, description, monitoring fields,
        // planning off and the master's prices.
        QCOMPARE(w.find<QComboBox>("nsoSys")->currentText(), QString("Jablotron JA-100"));
        QCOMPARE(w.find<QPlainTextEdit>("nsoPopis")->toPlainText(), QString("hlavní"));
        QVERIFY(w.find<QCheckBox>("nsoPco")->isChecked());
        QCOMPARE(w.text("nsoPcoNr"), QString("1234"));
        QCOMPARE(w.text("nsoPcoTelNr"), QString("601"));
        QVERIFY(w.find<QLineEdit>("nsoPcoSubNr")->isEnabled());
        QVERIFY(!w.find<QCheckBox>("nsoPlanovat")->isChecked());
        // Prices are shown with a no-break space between thousands and a decimal comma.
        QCOMPARE(w.text("nsoCena"), QString("1\u00A0500,00"));
        QCOMPARE(w.text("nsoCenaR"), QString("1\u00A0234,50"));

        w.set("nsoPcoSubNr", code);
        w.click("bDokoncitS");
        if (written) {
            QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
            // The subsystem is written under master 2.
            QCOMPARE(db.scalar("select MASTERSYS from SYSOBJ where MAININDEX = 101").toInt(), 2);
            // The master's prices, as the wizard showed them, are the subsystem's.
            QCOMPARE(db.scalar("select cast(CENA as varchar(20)) || ' ' || cast(CENAR as varchar(20)) from SYSOBJ "
                               "where MAININDEX = 101")
                         .toString(),
                     QString("1500.00 1234.50"));
        } else {
            // A clashing code gives one message and writes nothing; the count is still the
            // fixture's system and the master.
            QCOMPARE(h.messages.texts(),
                     QStringList{"Dva subsystémy jednoho systému nemohou mít stejný kód subsystému"});
            QCOMPARE(count(db, "SYSOBJ"), 2);
        }
    }
};

// QTEST_MAIN supplies main(), which runs every private slot and its _data rows.
QTEST_MAIN(TestCustomerWizard)
#include "tst_customerwizard.moc"
