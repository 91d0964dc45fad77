// The two inspection lists against a small register: the list query for every filter
// condition, the filter panel's reading of its controls, the planned list's colours and
// a reload that fails.

#include "app/mainservices.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/memorytable.h"
#include "inspections/inspectionfilterconditions.h"
#include "inspections/inspectionfilterpanel.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionlisttab.h"
#include "planningfixture.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QtTest>

using namespace ursa;

namespace {

using fixture::d;

// Customers 1 "Alfa" (objects 10 "Sklad", 11 "Kancelář") and 2 "Beta" (object 20
// "Dílna"); installed systems 100 (Sklad, Galaxy/EZS), 110 (Kancelář, Esser/EPS) and
// 200 (Dílna, Esser/EPS); zones 1 "BR", 2 "PH"; security degrees 1 "S1", 2 "S2";
// technician 1 "Novák" besides "neurčen". Planned inspections 1001-1004, performed
// 2001-2002, and 1005 whose installed system does not exist.
void insertRegister(TestDatabase &db)
{
    // Customer 1 fills every address field and the ICO because listRowCarriesTheThirtyOneFields
    // reads them back as ZADR1-ZADR3 and ZICO; customer 2 leaves them empty.
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, ICO, ENABLED) "
            "values (1, 'Alfa', 'Zákaznická 1', '602 00 Brno', 'CZ', '12345678', 1)");
    db.exec("insert into ZAKAZNIC (MAININDEX, NAZEV, ENABLED) values (2, 'Beta', 1)");
    // The list shows a zone by its abbreviation (PASMO "BR" for 1001).
    // failedReloadLeavesTheCallersTransaction renames this ZKRATKA column to make the reload fail.
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (1, 'Brno', 'BR')");
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (2, 'Praha', 'PH')");
    db.exec("insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA) values (1, 'Stupeň 1', 'S1')");
    db.exec("insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA) values (2, 'Stupeň 2', 'S2')");
    // Object 10 is the only one with SMLOUVA 1, so "contract only" keeps just 1001. It is also the
    // only object in zone 1, so the zone 1 case gives 1001 alone.
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, KONTOSOBA, TEL, GSM, KATEGORIE, "
            "PASMO, ZAKAZNIK, SMLOUVA, ENABLED, TYP) values (10, 'Sklad', 'Skladová 2', '603 00 Brno', 'sklad B', "
            "'Jana Malá', '541 000 111', '777 000 111', 1, 1, 1, 1, 1, 0)");
    // Object 11 shares customer 1 with object 10 but sits in zone 2. Customer 1 therefore yields
    // 1001 and 1002, while zone 1 yields only 1001.
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, KATEGORIE, PASMO, ZAKAZNIK, SMLOUVA, ENABLED, TYP) "
            "values (11, 'Kancelář', 1, 2, 1, 0, 1, 0)");
    // Object 20 is the only one in security degree 2, so degree 2 selects its inspections 1004 and
    // 1003.
    db.exec("insert into OBJEKTY (MAININDEX, NAZEV, KATEGORIE, PASMO, ZAKAZNIK, SMLOUVA, ENABLED, TYP) "
            "values (20, 'Dílna', 2, 2, 2, 0, 1, 0)");
    // Galaxy has type 1 (EZS) and Esser has type 2 (EPS). Filtering by system type 1 therefore
    // reaches only installed system 100, which gives inspection 1001.
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (1, 'Zabezpečovací', 'EZS')");
    db.exec("insert into TYPYSYS (MAININDEX, NAZEV, ZKRATKA) values (2, 'Požární', 'EPS')");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (1, 'Galaxy', 1, 1)");
    db.exec("insert into SYSTEMY (MAININDEX, NAZEV, TYP, ENABLED) values (2, 'Esser', 2, 1)");
    // POPIS and POSLPLAN 1001 are set only here, so the thirty-one-field row can check that both
    // come from their own columns.
    db.exec(
        "insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM, POPIS, POSLPLAN) values (100, 10, 1, 'ústředna v 1. patře', 1001)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (110, 11, 2)");
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (200, 20, 2)");
    // Technician 0 is not inserted. Rows with PRACOVNIK 0 are the "neurčen" ones that the
    // technician = 0 condition selects.
    db.exec("insert into PRAC (MAININDEX, PRACOVNIK, ENABLED) values (1, 'Novák', 1)");
    // KONT_CNT is fixed at 1, so each row binds eleven values, in the order the columns are
    // listed.
    const char *insert = "insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, DATUMP, PRACOVNIK, TYP, CENA, AUTOGENER, "
                         "KONT_CNT, SLOUCITS, HOTOVO, POZN) values (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)";
    // A null QVariant binds SQL NULL. It leaves DATUMP empty on planned rows and POZN empty where
    // no note is given.
    const QVariant none;
    // The price is passed as the string "1500.50" so the money display can be checked with
    // decimals. SLOUCITS 7 and the note are unique values that the row test looks for.
    db.exec(insert, {1001, 100, d("01.03.2026"), none, 1, 3, "1500.50", 1, 7, 0, "klíč u vrátného"});
    db.exec(insert, {1002, 110, d("02.03.2026"), none, 0, 5, 900, 1, 0, 0, none});
    db.exec(insert, {1003, 200, d("03.03.2026"), none, 1, 5, 900, 0, 0, 0, none});
    // 1004 shares its date with 1001, so the unfiltered order puts 1004 first because its object
    // "Dílna" sorts before "Sklad". The full order is 1004, 1001, 1002, 1003.
    db.exec(insert, {1004, 200, d("01.03.2026"), none, 0, 3, 900, 0, 0, 0, none});
    // Installed system 999 does not exist, so 1005 must never appear, even under an inverted
    // filter.
    db.exec(insert, {1005, 999, d("01.03.2026"), none, 0, 3, 900, 0, 0, 0, none});
    // Both performed rows have DATUMP and HOTOVO 1. They sort by date performed, 05.02 before
    // 06.02, which gives 2001 then 2002.
    db.exec(insert, {2001, 100, d("01.02.2026"), d("05.02.2026"), 1, 3, 700, 1, 0, 1, none});
    db.exec(insert, {2002, 200, d("01.02.2026"), d("06.02.2026"), 0, 5, 800, 0, 0, 1, none});
}

// The keys of the rows the list query returns, in its order.
QList<int> listedKeys(TestDatabase &db, const FiltrKontrol &filter)
{
    // The built SQL runs with its bound values straight against the register, so the cases check
    // the query builder without any widget.
    const InspectionQuery query = SestavitDotazKontrol(filter);
    return db.integers(query.sql, query.values, 2);
}

using FilterSetter = std::function<void(FiltrKontrol &)>;

using fixture::Workstation;

} // namespace

// QTest::addColumn and QFETCH need the setter type registered as a metatype; without this the
// column of lambdas could not be declared.
Q_DECLARE_METATYPE(FilterSetter)

class TestInspectionLists : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a list mode, a setter that narrows an unfiltered filter, and the keys
    // expected in the list's order.
    void listQueryFollowsTheFilter_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<FilterSetter>("setFilter");
        QTest::addColumn<QList<int>>("keys");

        // The modes travel as int and are turned back into InspectionListMode inside the test.
        const int planned = int(InspectionListMode::Planned);
        const int performed = int(InspectionListMode::Performed);
        const auto row = [](const char *name, int mode, FilterSetter setter, QList<int> keys) {
            QTest::newRow(name) << mode << setter << keys;
        };
        // Unfiltered: by date, then by object name; never a performed row, never a row
        // whose installed system is missing.
        row("planned, no condition", planned, [](FiltrKontrol &) {}, {1004, 1001, 1002, 1003});
        row("performed, no condition, by date performed", performed, [](FiltrKontrol &) {}, {2001, 2002});
        // The lower bound is inclusive: 1002, dated 02.03, stays in.
        row("date from", planned, [](FiltrKontrol &f) { f.dateFrom = d("02.03.2026"); }, {1002, 1003});
        // The upper bound is inclusive too: 1004 and 1001 (01.03) and 1002 (02.03) pass, 1003
        // (03.03) does not.
        row("date to", planned, [](FiltrKontrol &f) { f.dateTo = d("02.03.2026"); }, {1004, 1001, 1002});
        row("same day as both bounds", planned, [](FiltrKontrol &f) { f.dateFrom = f.dateTo = d("02.03.2026"); },
            {1002});
        // In the performed list the bounds apply to DATUMP. 2002 was planned for 01.02 but
        // performed on 06.02, so it is the only match for 06.02.
        row("performed dates are the dates performed", performed,
            [](FiltrKontrol &f) { f.dateFrom = f.dateTo = d("06.02.2026"); }, {2002});
        row("customer", planned, [](FiltrKontrol &f) { f.customer = 1; }, {1001, 1002});
        row("object", planned, [](FiltrKontrol &f) { f.object = 11; }, {1002});
        // Both inspections of system 200 remain, ordered by date: 1004 on 01.03 before 1003 on
        // 03.03.
        row("installed system", planned, [](FiltrKontrol &f) { f.installedSystem = 200; }, {1004, 1003});
        // Catalogue system 2 (Esser) covers installed systems 110 and 200, which gives 1004, 1002
        // and 1003.
        row("catalogue system", planned, [](FiltrKontrol &f) { f.catalogueSystem = 2; }, {1004, 1002, 1003});
        row("system type", planned, [](FiltrKontrol &f) { f.systemType = 1; }, {1001});
        row("technician", planned, [](FiltrKontrol &f) { f.technician = 1; }, {1001, 1003});
        // Technician 0 picks 1004 and 1002. 1005 also has PRACOVNIK 0 but stays out because its
        // system is missing.
        row("technician neurčen", planned, [](FiltrKontrol &f) { f.technician = 0; }, {1004, 1002});
        row("inspection type", planned, [](FiltrKontrol &f) { f.inspectionType = 5; }, {1002, 1003});
        row("zone", planned, [](FiltrKontrol &f) { f.zone = 1; }, {1001});
        row("security degree", planned, [](FiltrKontrol &f) { f.securityDegree = 2; }, {1004, 1003});
        row("contract only", planned, [](FiltrKontrol &f) { f.contractOnly = true; }, {1001});
        // Conditions combine with AND: customer 1 has 1001 (type 3) and 1002 (type 5), and only
        // 1002 has both.
        row("customer and inspection type", planned,
            [](FiltrKontrol &f) {
                f.customer = 1;
                f.inspectionType = 5;
            },
            {1002});
        // Zone 2 gives 1002, 1003 and 1004. Technician 0 keeps 1002 and 1004, and the date from
        // 02.03 leaves 1002.
        row("zone, technician and date from", planned,
            [](FiltrKontrol &f) {
                f.zone = 2;
                f.technician = 0;
                f.dateFrom = d("02.03.2026");
            },
            {1002});
        // Negating an empty set of conditions matches nothing, so both lists come out empty rather
        // than full.
        row("invert with nothing ticked is empty", planned, [](FiltrKontrol &f) { f.invert = true; }, {});
        row("performed invert with nothing ticked is empty", performed, [](FiltrKontrol &f) { f.invert = true; }, {});
        // The inverted set is the rest of the planned list. The rows with a technician, 1001 and
        // 1003, remain.
        row("invert neurčen", planned,
            [](FiltrKontrol &f) {
                f.invert = true;
                f.technician = 0;
            },
            {1001, 1003});
        // Inverting customer 2 gives 1001 and 1002 only. Performed rows and 1005 stay out, so
        // inversion acts on the conditions, not on the planned/performed split.
        row("invert keeps the planned list planned", planned,
            [](FiltrKontrol &f) {
                f.invert = true;
                f.customer = 2;
            },
            {1001, 1002});
        // The whole conjunction is negated: only 1001 is both customer 1 and type 3, so the others
        // remain. Negating each condition separately would leave just 1003.
        row("invert negates the conjunction", planned,
            [](FiltrKontrol &f) {
                f.invert = true;
                f.customer = 1;
                f.inspectionType = 3;
            },
            {1004, 1002, 1003});
    }

    void listQueryFollowsTheFilter()
    {
        QFETCH(int, mode);
        QFETCH(FilterSetter, setFilter);
        QFETCH(QList<int>, keys);

        TestDatabase db;
        insertRegister(db);
        // Starting from unfiltered(mode) means a setter only touches the fields its case is about.
        FiltrKontrol filter = FiltrKontrol::unfiltered(InspectionListMode(mode));
        setFilter(filter);
        QList<int> listed;
        URSA_VERIFY_DB(listed = listedKeys(db, filter));
        QCOMPARE(listed, keys);
    }

    // Rows are copied by position: every field must come from its own column.
    void listRowCarriesTheThirtyOneFields()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        InspectionListTab tab(w.session, InspectionListMode::Planned);
        // Reloading with key 1001 makes that row current, which the next check confirms before any
        // field is read.
        tab.ObnovitSeznamKontrol(1001);
        // Any shown message fails the test, and its texts are printed as the reason.
        QVERIFY2(w.messages.shown().isEmpty(), qPrintable(w.messages.texts().join('\n')));
        MemoryTable *table = tab.table();
        // Exactly thirty-one fields, so a field added or dropped would shift the copy by position.
        QCOMPARE(table->fields().size(), 31);
        const int row = table->currentRow();
        QCOMPARE(table->value(row, "MAININDEX").toInt(), 1001);

        // An invalid QVariant means the stored value must be null. 0/1 columns such as HOTOVO,
        // AUTOGENER and SMLOUVA are expected as booleans.
        const QList<QPair<QString, QVariant>> expected = {
            {"DATUM", d("01.03.2026")},  {"DATUMP", QVariant()},  {"MAININDEX", 1001},
            {"POZN", "klíč u vrátného"}, {"HOTOVO", false},       {"SLOUCITS", 7},
            {"AUTOGENER", true},         {"SYSTEM", "Galaxy"},    {"TYPSYS", "EZS"},
            {"TYPOPRAVY", "PK"},         {"PRACOVNIK", "Novák"},  {"PASMO", "BR"},
            {"ADR1", "Skladová 2"},      {"ADR2", "603 00 Brno"}, {"ADR3", "sklad B"},
            {"KONTOSOBA", "Jana Malá"},  {"TEL", "541 000 111"},  {"GSM", "777 000 111"},
            {"SMLOUVA", true},           {"OBJEKT", "Sklad"},     {"POPIS", "ústředna v 1. patře"},
            {"POSLPLAN", 1001},          {"SYSOBJ", 100},         {"idxObjekt", 10},
            {"idxZakaznik", 1},          {"ZAKAZNIK", "Alfa"},    {"ZADR1", "Zákaznická 1"},
            {"ZADR2", "602 00 Brno"},    {"ZADR3", "CZ"},         {"ZICO", "12345678"},
        };
        // Null and value checks are split because comparing a null stored value with an invalid
        // expected one would not test nullness.
        for (const auto &[field, value] : expected) {
            const QVariant stored = table->value(row, field);
            if (!value.isValid())
                QVERIFY2(stored.isNull(), qPrintable(field));
            else
                QVERIFY2(stored == value, qPrintable(field + ": " + stored.toString()));
        }
        // CENA is checked through its money display: "1500.50" becomes "1 500,50", with a no-break
        // space grouping the thousands and a decimal comma.
        QCOMPARE(displayText(table->value(row, "CENA"), FieldType::Money), QString("1\u00A0500,50"));
    }

    // Each check box of the panel sets its own field of the filter and nothing else.
    void panelReadsEachCondition_data()
    {
        // Each row names a condition, a mode and a setter that gives the only field the box should
        // change from unfiltered.
        QTest::addColumn<int>("condition");
        QTest::addColumn<int>("mode");
        QTest::addColumn<FilterSetter>("expected");

        using C = FilterCondition;
        const int planned = int(InspectionListMode::Planned);
        const int performed = int(InspectionListMode::Performed);
        const auto row = [](const char *name, C condition, int mode, FilterSetter expected) {
            QTest::newRow(name) << int(condition) << mode << expected;
        };
        // The same day is passed to setStartState below, so a ticked date box yields that day.
        const QDate today = d("10.03.2026");
        // Date from is checked in the planned list and date to in the performed one, so both name
        // prefixes are exercised.
        row("v plánu od", C::DateFrom, planned, [=](FiltrKontrol &f) { f.dateFrom = today; });
        row("provedeno do", C::DateTo, performed, [=](FiltrKontrol &f) { f.dateTo = today; });
        // Each expected key is what the panel reads for that condition after setStartState; for
        // object that is "Dílna" (20), first by name.
        row("zákazník", C::Customer, planned, [](FiltrKontrol &f) { f.customer = 1; });
        row("objekt", C::Object, performed, [](FiltrKontrol &f) { f.object = 20; });
        row("systém", C::CatalogueSystem, planned, [](FiltrKontrol &f) { f.catalogueSystem = 2; });
        row("typ systému", C::SystemType, planned, [](FiltrKontrol &f) { f.systemType = 2; });
        row("pracovník neurčen", C::Technician, performed, [](FiltrKontrol &f) { f.technician = 0; });
        row("typ kontroly", C::InspectionType, planned, [](FiltrKontrol &f) { f.inspectionType = 3; });
        row("pásmo", C::Zone, planned, [](FiltrKontrol &f) { f.zone = 1; });
        row("stupeň zab.", C::SecurityDegree, performed, [](FiltrKontrol &f) { f.securityDegree = 1; });
        row("smlouva", C::Contract, planned, [](FiltrKontrol &f) { f.contractOnly = true; });
        row("inverzní filtr", C::Invert, performed, [](FiltrKontrol &f) { f.invert = true; });
    }

    void panelReadsEachCondition()
    {
        QFETCH(int, condition);
        QFETCH(int, mode);
        QFETCH(FilterSetter, expected);

        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        const auto listMode = InspectionListMode(mode);
        InspectionFilterPanel panel(w.session, listMode);
        // kind doubles each step, so the kinds are single-bit flags walked from KindCustomers to
        // KindSecurityDegrees. All are reloaded before setStartState.
        for (int kind = KindCustomers; kind <= KindSecurityDegrees; kind <<= 1)
            panel.reloadKind(kind);
        panel.setStartState(d("10.03.2026"));

        const FilterConditionDef &definition = filterCondition(FilterCondition(condition));
        // Box names are "c", then "fp" or "fn" by mode, then the condition's suffix; the planned
        // object box is "cfnObj".
        const QString prefix = listMode == InspectionListMode::Performed ? "fp" : "fn";
        auto *box = panel.findChild<QCheckBox *>("c" + prefix + definition.suffix);
        QVERIFY(box);
        box->setChecked(true);

        // Every field is compared on its own, so a box that also changes a second field, mode or
        // sortColumn fails.
        FiltrKontrol want = FiltrKontrol::unfiltered(listMode);
        expected(want);
        const FiltrKontrol got = panel.filter();
        QCOMPARE(got.invert, want.invert);
        QCOMPARE(got.contractOnly, want.contractOnly);
        QCOMPARE(got.dateFrom, want.dateFrom);
        QCOMPARE(got.dateTo, want.dateTo);
        QCOMPARE(got.customer, want.customer);
        QCOMPARE(got.object, want.object);
        QCOMPARE(got.installedSystem, want.installedSystem);
        QCOMPARE(got.catalogueSystem, want.catalogueSystem);
        QCOMPARE(got.systemType, want.systemType);
        QCOMPARE(got.technician, want.technician);
        QCOMPARE(got.inspectionType, want.inspectionType);
        QCOMPARE(got.zone, want.zone);
        QCOMPARE(got.securityDegree, want.securityDegree);
        QCOMPARE(got.mode, want.mode);
        QCOMPARE(got.sortColumn, want.sortColumn);
    }

    // The installed-system box works only under a chosen object and reads the system.
    void panelReadsTheInstalledSystemUnderItsObject()
    {
        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        InspectionFilterPanel panel(w.session, InspectionListMode::Planned);
        for (int kind = KindCustomers; kind <= KindSecurityDegrees; kind <<= 1)
            panel.reloadKind(kind);
        panel.setStartState(d("10.03.2026"));
        auto *systems = panel.findChild<QCheckBox *>("cfnSysi");
        // The installed-system box starts disabled because no object is chosen yet.
        QVERIFY(!systems->isEnabled());

        panel.findChild<QCheckBox *>("cfnObj")->setChecked(true); // "Dílna" comes first by name
        QVERIFY(systems->isEnabled());
        systems->setChecked(true);
        const FiltrKontrol f = panel.filter();
        QCOMPARE(f.object, 20);
        // Object 20 has one installed system, 200, which the box reads once ticked.
        QCOMPARE(f.installedSystem, 200);

        // Unticking the object disables and unticks the systems box, and the filter reports -1 for
        // the installed system again.
        panel.findChild<QCheckBox *>("cfnObj")->setChecked(false);
        QVERIFY(!systems->isEnabled());
        QVERIFY(!systems->isChecked());
        QCOMPARE(panel.filter().installedSystem, -1);
    }

    // Rows give the day offset of 1001 from the clock, the contract flag of its object and the
    // expected text colour.
    void plannedRowColours_data()
    {
        QTest::addColumn<int>("daysAhead");
        QTest::addColumn<bool>("contract");
        QTest::addColumn<QColor>("colour");

        // One to six days ahead is green (0, 175, 0), seven and more is black, the past is red and
        // today is blue. A contract row keeps those colours.
        const QColor lime(0, 175, 0);
        QTest::newRow("yesterday") << -1 << false << QColor(Qt::red);
        QTest::newRow("today") << 0 << false << QColor(Qt::blue);
        QTest::newRow("tomorrow") << 1 << false << lime;
        QTest::newRow("six days ahead") << 6 << false << lime;
        QTest::newRow("seven days ahead") << 7 << false << QColor(Qt::black);
        QTest::newRow("contract, today") << 0 << true << QColor(Qt::blue);
        QTest::newRow("contract, a month ahead") << 30 << true << QColor(Qt::black);
    }

    void plannedRowColours()
    {
        QFETCH(int, daysAhead);
        QFETCH(bool, contract);
        QFETCH(QColor, colour);

        TestDatabase db;
        insertRegister(db);
        const QDate today = d("01.03.2026");
        // Only 1001 and object 10 change, so one row carries both the date offset and the contract
        // flag.
        db.exec("update OPRAVY set DATUM = ? where MAININDEX = 1001", {today.addDays(daysAhead)});
        db.exec("update OBJEKTY set SMLOUVA = ? where MAININDEX = 10", {contract ? 1 : 0});
        Workstation w(db);
        InspectionListTab tab(w.session, InspectionListMode::Planned);
        QDate clock = today;
        // The clock is captured by reference, so moving it later changes what the tab would see as
        // today.
        tab.setClock([&clock] { return clock; });
        tab.ObnovitSeznamKontrol(1001);
        MemoryTable *table = tab.table();
        const QModelIndex cell = table->index(table->currentRow(), 1);
        QCOMPARE(table->value(cell.row(), "MAININDEX").toInt(), 1001);

        QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), colour);
        const QVariant font = cell.data(Qt::FontRole);
        // A missing font counts as not bold; bold must match the contract flag exactly.
        QCOMPARE(font.isValid() && font.value<QFont>().bold(), contract);

        // The day of the first paint holds for the rest of the run.
        clock = today.addDays(30);
        // After the clock moves thirty days on, the colour is unchanged, and column 0 now carries
        // the same colour as column 1.
        tab.ObnovitSeznamKontrol(1001);
        QCOMPARE(table->index(table->currentRow(), 0).data(Qt::ForegroundRole).value<QColor>(), colour);
    }

    // The customer's, object's and system's names take the grid's spare width; the short
    // columns keep theirs, and the names never get narrower than their own width.
    void wideTextsTakeTheSpareWidth_data()
    {
        // The third row hides the price column; hidden columns are skipped when widths are
        // compared.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("prices");
        QTest::newRow("planned") << int(InspectionListMode::Planned) << true;
        QTest::newRow("performed") << int(InspectionListMode::Performed) << true;
        QTest::newRow("performed without prices") << int(InspectionListMode::Performed) << false;
    }

    void wideTextsTakeTheSpareWidth()
    {
        QFETCH(int, mode);
        QFETCH(bool, prices);

        TestDatabase db;
        insertRegister(db);
        Workstation w(db);
        InspectionListTab tab(w.session, InspectionListMode(mode));
        tab.setPricesVisible(prices);
        tab.ObnovitSeznamKontrol(0);
        QTableView *grid = tab.grid();
        const QStringList wide = {"Zákazník", "Objekt", "Systém"};
        QList<int> own;
        // The widths after a reload, before the tab is shown, are each column's own width.
        for (int column = 0; column < tab.table()->columns().size(); ++column)
            own << grid->columnWidth(column);
        const auto isWide = [&](int column) { return wide.contains(tab.table()->columns().at(column).caption); };

        // The wide run must fill the viewport exactly by growing the name columns. The narrow run
        // must not grow or shrink any column, so the grid becomes wider than its view.
        for (int width : {1400, 500}) {
            tab.resize(width, 600);
            tab.show();
            QVERIFY(QTest::qWaitForWindowExposed(&tab));
            // Posted events are flushed so resizes and layout are applied before any width is
            // read.
            QApplication::sendPostedEvents();
            QApplication::processEvents();
            int grown = 0;
            for (int column = 0; column < own.size(); ++column) {
                if (grid->isColumnHidden(column))
                    continue;
                const QString name =
                    QStringLiteral("%1 at %2").arg(tab.table()->columns().at(column).caption).arg(width);
                if (!isWide(column)) {
                    QVERIFY2(grid->columnWidth(column) == own.at(column), qPrintable(name));
                } else {
                    QVERIFY2(grid->columnWidth(column) >= own.at(column), qPrintable(name));
                    grown += grid->columnWidth(column) - own.at(column);
                }
            }
            if (width == 1400) {
                QVERIFY(grown > 0);
                QCOMPARE(grid->horizontalHeader()->length(), grid->viewport()->width());
            } else {
                QCOMPARE(grown, 0);
            }
        }
    }

    // The captions of the current row's fields beside each list, in Czech with accents.
    void detailCaptions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("planned") << int(InspectionListMode::Planned)
                                 << QStringList{"Adresa:", "Kontakt:",        "Tel:",
                                                "GSM:",    "Popis\nsystému:", "Poznámka\nke kontrole:"};
        QTest::newRow("performed") << int(InspectionListMode::Performed)
                                   << QStringList{"Naplánováno na:", "Poznámka\nke kontrole:", "Popis\nsystému:"};
    }

    // No register is inserted, so these captions do not depend on data.
    void detailCaptions()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, captions);
        TestDatabase db;
        Workstation w(db);
        InspectionListTab tab(w.session, InspectionListMode(mode));
        // The group of the fields is the one whose labels name the system's description.
        QStringList shown;
        for (const QGroupBox *box : tab.findChildren<QGroupBox *>()) {
            QStringList texts;
            for (const QLabel *label : box->findChildren<QLabel *>()) {
                // Labels with empty text are left out, so only captions are compared, in the order
                // findChildren returns them.
                if (!label->text().isEmpty())
                    texts << label->text();
            }
            // The group chosen is the one with exactly one caption containing "Popis"; if several
            // groups match, the last one wins.
            if (texts.filter("Popis").size() == 1)
                shown = texts;
        }
        QCOMPARE(shown, captions);
    }

    // A reload that fails shows the server's message and undoes only what it started.
    void failedReloadLeavesTheCallersTransaction_data()
    {
        QTest::addColumn<bool>("callerStarted");
        QTest::newRow("started by the caller") << true;
        QTest::newRow("started by the reload") << false;
    }

    void failedReloadLeavesTheCallersTransaction()
    {
        QFETCH(bool, callerStarted);

        TestDatabase db;
        insertRegister(db);
        // The list reads the zone's abbreviation, which this database no longer has.
        db.exec("alter table PASMA alter column ZKRATKA to ZKRATKA_JINAK");
        Workstation w(db);
        InspectionListTab tab(w.session, InspectionListMode::Planned);
        // tMain is the session's shared transaction. The test checks whether the reload leaves it
        // active.
        db::Transaction &tMain = w.session.tMain();
        if (callerStarted) {
            tMain.start();
            // The insert uses the renamed column, so the caller's work succeeds inside the
            // transaction before the reload fails.
            db::Statement insert(tMain, "insert into PASMA (MAININDEX, NAZEV, ZKRATKA_JINAK) values (9, 'Zlín', 'ZL')");
            insert.execute();
        }
        tab.ObnovitSeznamKontrol(0);

        // Exactly one error message is shown, and it carries the server's text naming the missing
        // ZKRATKA.
        QCOMPARE(w.messages.shown().size(), 1);
        QCOMPARE(w.messages.shown().first().kind, QString("error"));
        QVERIFY(w.messages.shown().first().text.contains("ZKRATKA"));
        // The transaction stays active only when the caller started it. A transaction begun by the
        // reload itself is ended on failure.
        QCOMPARE(tMain.isActive(), callerStarted);
        if (callerStarted) {
            // Committing afterwards keeps the caller's row, so the failed reload did not roll back
            // work it had not started.
            tMain.commit();
            QCOMPARE(db.scalar("select ZKRATKA_JINAK from PASMA where MAININDEX = 9").toString(), QString("ZL"));
        }
    }
};

// QTEST_MAIN supplies main(). It creates the application object the widgets need and runs each
// private slot once per row of its _data function.
QTEST_MAIN(TestInspectionLists)
#include "tst_inspectionlists.moc"
