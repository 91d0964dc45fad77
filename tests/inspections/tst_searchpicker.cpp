// The searched pickers of the inspection list filters: typing finds the rows whose text
// contains what was typed (ignoring case and accents, wildcards and quotes as plain
// characters), a search hands back a capped number of rows, the keyboard chooses, a key
// is selected by reading its row, the object and system searches follow the customer and
// object chosen above them, and the panel reads none of the big tables until a box is ticked.

#include "app/searchpicker.h"
#include "app/session.h"
#include "data/pickers.h"
#include "inspections/inspectionfilterconditions.h"
#include "inspections/inspectionfilterpanel.h"
#include "planningfixture.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using namespace ursa;

namespace {

using fixture::d;
using fixture::Workstation;
using C = FilterCondition;

// Customers 1 "Novák a syn" (objects 10 "Sklad", Skladová 2, and 11 "Kancelář"), 2 "Beta"
// (object 20 "Dílna") and customers 3-12 named for the search cases. Installed systems:
// 100, 101 and 102 "Jablotron JA-100" in object 10 (100 and its subsystem 102 with PCO 1234,
// subsystem codes 01 and 02), 110 "Esser" in object 11, 200 "Jablotron JA-100" in object 20
// with PCO 5678.
void insertRegister(TestDatabase &db)
{
    const char *customer = "insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ENABLED) values (?, ?, ?, 1)";
    const QVariant none;
    db.exec(customer, {1, "Novák a syn", "Polní 7"});
    db.exec(customer, {2, "Beta", none});
    db.exec(customer, {3, "NOVOTNÝ Petr", none});
    db.exec(customer, {4, "Řeznictví Říha", none});
    db.exec(customer, {5, "Sleva 100% s.r.o.", none});
    db.exec(customer, {6, "A_B servis", none});
    db.exec(customer, {7, "O'Reilly's Pub", none});
    db.exec(customer, {8, "Cihlář", none});
    db.exec(customer, {9, "Čermáková", none});
    db.exec(customer, {10, "Chalupa", none});
    db.exec(customer, {11, "Havel", none});
    db.exec(customer, {12, "Sleva 1000 a.s.", none});
    const char *object =
        "insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ZAKAZNIK, ENABLED, TYP) values (?, ?, ?, ?, 1, 0)";
    db.exec(object, {10, "Sklad", "Skladová 2", 1});
    db.exec(object, {11, "Kancelář", none, 1});
    db.exec(object, {20, "Dílna", none, 2});
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, ENABLED) values (1, 'Jablotron JA-100', 1)");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, ENABLED) values (2, 'Esser', 1)");
    const char *system =
        "insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, MASTERSYS, PCO, PCO_NR, PCO_SUB_NR) values (?, ?, ?, ?, ?, ?, ?)";
    db.exec(system, {100, 10, 1, 0, 1, "1234", "01"});
    db.exec(system, {101, 10, 1, 0, 0, none, none});
    db.exec(system, {102, 10, 1, 100, 1, "1234", "02"});
    db.exec(system, {110, 11, 2, 0, 0, "", none});
    db.exec(system, {200, 20, 1, 0, 1, "5678", none});
}

QStringList texts(const QList<PickerItem> &items)
{
    QStringList list;
    for (const PickerItem &item : items)
        list.append(item.text);
    return list;
}

QList<int> keys(const QList<PickerItem> &items)
{
    QList<int> list;
    for (const PickerItem &item : items)
        list.append(item.key);
    return list;
}

// Types the text into the widget key by key (QTest::keyClicks knows ASCII only).
void type(QWidget *widget, const QString &text)
{
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// A picker in a shown, active window with the keyboard focus.
struct PickerWindow
{
    QWidget window;
    SearchPicker *picker;

    PickerWindow(Session &session, const PickerSearch &search)
        : picker(new SearchPicker(session))
    {
        picker->setSearch(search);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(picker);
        window.resize(300, 80);
        window.show();
        window.activateWindow();
        picker->setFocus();
    }

    // A key goes where the window system sends it: to the open list when there is one.
    void press(Qt::Key key)
    {
        QWidget *popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup : static_cast<QWidget *>(picker), key);
    }
    // Types the text and searches at once (Enter), as the pause in typing would.
    void search(const QString &text)
    {
        picker->lineEdit()->clear();
        type(picker, text);
        press(Qt::Key_Return);
    }
};

// A list's filter panel over the register, in its start state.
struct RegisterPanel
{
    TestDatabase db;
    Workstation w{db};
    InspectionFilterPanel panel;
    QString prefix;

    explicit RegisterPanel(InspectionListMode mode = InspectionListMode::Planned)
        : panel(w.session, mode)
        , prefix(mode == InspectionListMode::Planned ? "fn" : "fp")
    {
        insertRegister(db);
        panel.setStartState(d("10.03.2026"));
    }

    // The picker and the box of a condition, by the suffix of their names ("Zak").
    SearchPicker *picker(const char *suffix) { return panel.findChild<SearchPicker *>("v" + prefix + suffix); }
    void tick(const char *suffix, bool ticked = true)
    {
        panel.findChild<QCheckBox *>("c" + prefix + suffix)->setChecked(ticked);
    }
    // The customer, object and installed system of the panel's filter.
    QList<int> filtered() const
    {
        const FiltrKontrol f = panel.filter();
        return {f.customer, f.object, f.installedSystem};
    }
};

} // namespace

class TestSearchPicker : public QObject
{
    Q_OBJECT

private slots:
    void typingFindsTheRowsContainingTheText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("found");

        QTest::newRow("lower case finds capitals") << "nov" << QList<int>{1, 3};
        QTest::newRow("capital Czech letters find small ones") << "ŘÍHA" << QList<int>{4};
        QTest::newRow("without accents") << "novak" << QList<int>{1};
        QTest::newRow("inside the text") << "a sy" << QList<int>{1};
        QTest::newRow("the street is part of the text") << "polní" << QList<int>{1};
        QTest::newRow("percent is a plain character") << "0%" << QList<int>{5};
        QTest::newRow("a lone percent") << "%" << QList<int>{5};
        QTest::newRow("underscore is a plain character") << "a_b" << QList<int>{6};
        QTest::newRow("a lone underscore") << "_" << QList<int>{6};
        QTest::newRow("apostrophe") << "o'r" << QList<int>{7};
        QTest::newRow("surrounding blanks are left out") << "  beta " << QList<int>{2};
        QTest::newRow("nothing contains it") << "xyz" << QList<int>{};
        QTest::newRow("a character the database cannot store") << "Жук" << QList<int>{};
    }

    void typingFindsTheRowsContainingTheText()
    {
        QFETCH(QString, typed);
        QFETCH(QList<int>, found);

        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        PickerWindow p(w.session, registerPickerSearch(C::Customer, -1, -1));
        p.search(typed);
        QCOMPARE(keys(p.picker->result()), found);
        QCOMPARE(p.picker->resultView()->isVisible(), !found.isEmpty());
        QCOMPARE(p.picker->count(), 0); // nothing chosen yet
        QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));
        QVERIFY(!w.session.tMain().isActive());
    }

    // An empty search lists the rows in Czech order (C, Č, H, Ch).
    void emptySearchListsByCzechOrder()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        PickerWindow p(w.session, registerPickerSearch(C::Customer, -1, -1));
        p.press(Qt::Key_Down);
        const QStringList listed = texts(p.picker->result());
        QCOMPARE(listed.size(), 12);
        const QStringList czech{"Cihlář", "Čermáková", "Havel", "Chalupa"};
        QList<qsizetype> positions;
        for (const QString &name : czech)
            positions.append(listed.indexOf(name));
        QVERIFY2(std::is_sorted(positions.begin(), positions.end()) && positions.first() >= 0,
                 qPrintable(listed.join(", ")));
    }

    // A pause in typing searches without Enter.
    void aPauseInTypingSearches()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        PickerWindow p(w.session, registerPickerSearch(C::Customer, -1, -1));
        type(p.picker, "rezn");
        QVERIFY(p.picker->result().isEmpty()); // not at every key
        QTRY_COMPARE(keys(p.picker->result()), QList<int>{4});
        QVERIFY(p.picker->resultView()->isVisible());
    }

    // A search hands back at most pickerSearchLimit rows, from the first by text, and the
    // picker holds only its current row.
    void theResultIsCapped()
    {
        TestDatabase db;
        for (int i = 1; i <= pickerSearchLimit + 20; ++i)
            db.exec("insert into ZAKAZNIC (NAZEV, ENABLED) values (?, 1)",
                    {QStringLiteral("Zákazník %1").arg(i, 3, 10, QLatin1Char('0'))});
        Workstation w(db);
        PickerWindow p(w.session, registerPickerSearch(C::Customer, -1, -1));
        p.search("ZAKAZNIK");
        const QStringList found = texts(p.picker->result());
        QCOMPARE(found.size(), pickerSearchLimit);
        QCOMPARE(found.first(), QString("Zákazník 001"));
        QCOMPARE(found.last(), QString("Zákazník 050"));
        p.search("07");
        QCOMPARE(texts(p.picker->result()), (QStringList{"Zákazník 007", "Zákazník 070"}));

        p.press(Qt::Key_Down);
        p.press(Qt::Key_Return);
        QCOMPARE(p.picker->currentText(), QString("Zákazník 007"));
        QCOMPARE(p.picker->count(), 1);
    }

    // Type, Down, Enter: the first row found is chosen; Escape gives up a typed text.
    void theKeyboardChoosesARow()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        PickerWindow p(w.session, registerPickerSearch(C::Customer, -1, -1));
        QSignalSpy changes(p.picker, &SearchPicker::keyChanged);

        p.search("sleva");
        QCOMPARE(texts(p.picker->result()), (QStringList{"Sleva 100% s.r.o.", "Sleva 1000 a.s."}));
        QVERIFY(p.picker->resultView()->isVisible());
        QCOMPARE(selectedKey(p.picker), -1); // nothing chosen by searching
        p.press(Qt::Key_Down);
        p.press(Qt::Key_Down);
        p.press(Qt::Key_Return);
        QVERIFY(!p.picker->resultView()->isVisible());
        QCOMPARE(selectedKey(p.picker), 12);
        QCOMPARE(p.picker->lineEdit()->text(), QString("Sleva 1000 a.s."));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first().toInt(), 12);

        // Down on the chosen row's text lists the rows from the first and marks the first.
        p.press(Qt::Key_Down);
        QVERIFY(p.picker->resultView()->isVisible());
        QCOMPARE(p.picker->result().size(), 12);
        p.press(Qt::Key_Return);
        QCOMPARE(selectedKey(p.picker), 6); // "A_B servis" comes first
        QCOMPARE(changes.size(), 2);

        // A typed text that is not chosen goes back to the chosen row's text.
        type(p.picker, "xyz");
        p.press(Qt::Key_Escape);
        QCOMPARE(p.picker->lineEdit()->text(), QString("A_B servis"));
        QCOMPARE(selectedKey(p.picker), 6);
        QCOMPARE(changes.size(), 2);
        QVERIFY(w.messages.shown().isEmpty());
    }

    // selectByKey reads the row of a key that the last result does not hold; a key the
    // search has no row of leaves the selection as it was.
    void selectByKeyReadsTheRow()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        PickerWindow p(w.session, registerPickerSearch(C::Object, 1, -1));
        p.search("sklad");
        QCOMPARE(keys(p.picker->result()), QList<int>{10});

        QVERIFY(selectByKey(p.picker, 11));
        QCOMPARE(selectedKey(p.picker), 11);
        QCOMPARE(p.picker->currentText(), QString("Kancelář"));
        QCOMPARE(keys(p.picker->result()), QList<int>{10}); // the last result stays

        QVERIFY(!selectByKey(p.picker, 20)); // an object of another customer
        QVERIFY(!selectByKey(p.picker, 999));
        QCOMPARE(selectedKey(p.picker), 11);
        QCOMPARE(filterValue(p.picker, true, 1), 11);
        QCOMPARE(p.picker->count(), 1);
        QVERIFY(w.messages.shown().isEmpty());
    }

    // Installed systems read "catalogue name · PCO code, subsystém code · object · street", so
    // that systems of one catalogue name in one object differ; the code finds its systems.
    void installedSystemsDiffer()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        PickerWindow p(w.session, registerPickerSearch(C::InstalledSystem, -1, -1));
        p.search("jablotron");
        const QStringList expected{"Jablotron JA-100 · PCO 1234, subsystém 01 · Sklad · Skladová 2",
                                   "Jablotron JA-100 · PCO 1234, subsystém 02 · Sklad · Skladová 2",
                                   "Jablotron JA-100 · PCO 5678 · Dílna", "Jablotron JA-100 · Sklad · Skladová 2"};
        QCOMPARE(texts(p.picker->result()), expected);
        p.search("1234");
        QCOMPARE(keys(p.picker->result()), (QList<int>{100, 102}));
        p.search("subsystem 02");
        QCOMPARE(keys(p.picker->result()), QList<int>{102});
        p.search("esser");
        QCOMPARE(texts(p.picker->result()), QStringList{"Esser · Kancelář"}); // a blank code is left out
    }

    // The customer narrows the object and system searches, the object the system search; a
    // ticked picker keeps its row when the new search has it, else takes the first; the
    // filter carries the chosen keys.
    void thePanelNarrowsTheSearches()
    {
        RegisterPanel r;
        SearchPicker *customers = r.picker("Zak");
        SearchPicker *objects = r.picker("Obj");
        SearchPicker *systems = r.picker("Sysi");
        QVERIFY(customers && objects && systems);
        QCOMPARE(customers->accessibleName(), QString("zákazník"));

        // Ticking the customer takes the first, "A_B servis", who has no objects.
        r.tick("Zak");
        QCOMPARE(customers->key(), 6);
        r.tick("Obj");
        QCOMPARE(objects->key(), -1);
        QCOMPARE(r.filtered(), (QList<int>{6, -1, -1}));

        // Another customer: the ticked object picker takes the first of the customer's objects.
        QVERIFY(selectByKey(customers, 1));
        QCOMPARE(objects->key(), 11);
        objects->lineEdit()->setText("a");
        objects->searchTypedText();
        QCOMPARE(keys(objects->result()), (QList<int>{11, 10})); // not "Dílna" of Beta
        QVERIFY(!selectByKey(objects, 20));
        QVERIFY(selectByKey(objects, 10));
        r.tick("Sysi");
        QCOMPARE(systems->key(), 100);
        systems->lineEdit()->clear();
        systems->searchTypedText();
        QCOMPARE(keys(systems->result()), (QList<int>{100, 102, 101})); // the systems of "Sklad"
        QVERIFY(!selectByKey(systems, 200));
        QCOMPARE(r.filtered(), (QList<int>{1, 10, 100}));

        // Unticking the customer widens the objects; the chosen object and system stay.
        r.tick("Zak", false);
        QCOMPARE(objects->search(), registerPickerSearch(C::Object, -1, -1));
        QCOMPARE(r.filtered(), (QList<int>{-1, 10, 100}));

        // Beta: the object and system searches narrow to Beta's and drop their last result.
        r.tick("Zak");
        QVERIFY(selectByKey(customers, 2));
        QVERIFY(objects->result().isEmpty());
        QVERIFY(systems->result().isEmpty());
        QCOMPARE(r.filtered(), (QList<int>{2, 20, 200}));

        // Unticking the object unticks the systems and widens their search to the customer's.
        r.tick("Obj", false);
        QCOMPARE(r.filtered(), (QList<int>{2, -1, -1}));
        QCOMPARE(systems->search(), registerPickerSearch(C::InstalledSystem, 2, -1));
        QCOMPARE(systems->count(), 0);
        QVERIFY2(r.w.messages.shown().isEmpty(), qPrintable(r.w.messages.texts().join('\n')));
    }

    // Choosing with the keyboard in the panel's picker narrows and is what the filter reads.
    void theFilterCarriesTheKeyChosenByKeyboard()
    {
        RegisterPanel r(InspectionListMode::Performed);
        r.panel.show();
        r.panel.activateWindow();
        r.tick("Zak");
        r.tick("Obj");
        SearchPicker *customers = r.picker("Zak");
        customers->setFocus();
        customers->lineEdit()->clear();
        type(customers, "beta");
        QTest::keyClick(customers, Qt::Key_Return);
        QWidget *list = QApplication::activePopupWidget();
        QVERIFY(list);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(r.filtered(), (QList<int>{2, 20, -1}));
    }

    // The panel's start and the refills of the main window's start read none of the big
    // tables: without them, any reading would fail with a message.
    void thePanelReadsTheRegisterOnlyWhenTicked()
    {
        TestDatabase db;
        for (const char *table : {"SYSOBJ", "OBJEKTY", "ZAKAZNIC"})
            db.exec(QStringLiteral("drop table %1").arg(table));
        Workstation w(db);
        InspectionFilterPanel panel(w.session, InspectionListMode::Planned);
        for (int kind = KindCustomers; kind <= KindSecurityDegrees; kind <<= 1)
            panel.reloadKind(kind);
        panel.setStartState(d("10.03.2026"));
        QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));
        for (const char *name : {"vfnZak", "vfnObj", "vfnSysi"})
            QCOMPARE(panel.findChild<SearchPicker *>(name)->count(), 0);

        // Ticking a box reads, and says so when it cannot.
        panel.findChild<QCheckBox *>("cfnZak")->setChecked(true);
        QCOMPARE(w.messages.shown().size(), 1);
        QVERIFY(!w.session.tMain().isActive());
    }

    void aRefillReadsTheTickedRowAgain()
    {
        RegisterPanel r;
        SearchPicker *customers = r.picker("Zak");
        r.tick("Zak");
        QVERIFY(selectByKey(customers, 4));

        r.db.exec("update ZAKAZNIC set NAZEV = 'Řeznictví Říha a syn' where MAININDEX = 4");
        r.panel.reloadKind(KindCustomers);
        QCOMPARE(customers->key(), 4);
        QCOMPARE(customers->currentText(), QString("Řeznictví Říha a syn"));

        r.db.exec("delete from ZAKAZNIC where MAININDEX = 4");
        r.panel.reloadKind(KindCustomers);
        QCOMPARE(customers->key(), 6); // the first, "A_B servis"
        QCOMPARE(r.filtered().first(), 6);

        // An unticked picker forgets its row at a refill without reading.
        r.tick("Zak", false);
        r.panel.reloadKind(KindCustomers);
        QCOMPARE(customers->count(), 0);
        QVERIFY(r.w.messages.shown().isEmpty());
    }
};

QTEST_MAIN(TestSearchPicker)
#include "tst_searchpicker.moc"
