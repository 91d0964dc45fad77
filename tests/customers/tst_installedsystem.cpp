// The installed-system panel: the monitoring connection, the catalogue system, the
// checks of a save, the inspections shown and the hand-offs.

#include "customers/customertreenodes.h"
#include "customers/nodetag.h"
#include "customersfixture.h"
#include "data/dates.h"
#include "platform/db/money.h"
#include "support/testdatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using namespace ursa;
using Answer = Messages::Answer;

namespace {

// One customer, one object and the installed system 1 of the given catalogue system.
void insertRegister(TestDatabase &db, fixture::System system)
{
    // Customer 1 and object 1 are inserted before the system row, which takes its catalogue entry,
    // connection flag, master and stored values from the given fixture::System. Callers that pass
    // {} get its defaults, which their own comments list.
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertSystem(db, system);
}

// Adds one OPRAVY row for installed system sysobj with the given type and planned date, worker 0
// and price 100. A done row gets HOTOVO 1 and DATUMP equal to the planned date; an open row gets
// HOTOVO 0 and a null DATUMP. The placeholders are positional, so the value list must keep the
// column order.
void insertInspection(TestDatabase &db, int key, int sysobj, int typ, const QDate &planned, bool done)
{
    db.exec("insert into OPRAVY (MAININDEX, SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, HOTOVO, DATUMP)"
            " values (?, ?, ?, 0, ?, 100, ?, ?)",
            {key, sysobj, planned, typ, int(done), done ? QVariant(planned) : QVariant()});
}

} // namespace

// Each slot builds its own TestDatabase and TabHarness, so no state passes between slots. QtTest
// runs each _data slot before the slot of the same name to supply its rows.
class TestInstalledSystem : public QObject
{
    Q_OBJECT

private slots:
    void pcoFollowsCatalogue_data();
    void pcoFollowsCatalogue();
    void subsystemCodeNeedsCapacity_data();
    void subsystemCodeNeedsCapacity();
    void catalogueSystemChange();
    void zonesOnlyForAlarmSystemsThatAreNoSubsystem_data();
    void zonesOnlyForAlarmSystemsThatAreNoSubsystem();
    void saveChecks_data();
    void saveChecks();
    void pastedPrices_data();
    void pastedPrices();
    void showsLastAndNextInspectionAndPrices();
    void pricesOnlyForLevelsThatSeePrices_data();
    void pricesOnlyForLevelsThatSeePrices();
    void handOffsCarryTheKeys();
    void firmDetails();
    void deleteShowsTheObject();
    void catalogueEntryGoneElsewhere();
};

// Both rows store the system as connected and differ only in the catalogue entry, so any
// difference in the panel or the saved row comes from what the catalogue permits.
void TestInstalledSystem::pcoFollowsCatalogue_data()
{
    QTest::addColumn<int>("catalogueSystem");
    QTest::addColumn<bool>("connected");

    QTest::newRow("catalogue allows PCO") << 1 << true;
    QTest::newRow("catalogue forbids PCO") << 3 << false;
}

// A catalogue entry that forbids the connection wins over the stored flag on load. The box shows
// cleared and disabled, the panel is not marked changed, and a save writes that corrected state
// back.
void TestInstalledSystem::pcoFollowsCatalogue()
{
    QFETCH(int, catalogueSystem);
    QFETCH(bool, connected);

    TestDatabase db;
    fixture::System system;
    system.system = catalogueSystem;
    system.pco = 1; // stored as connected in both rows
    insertRegister(db, system);
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    auto *pco = h.find<QCheckBox>("soPco");
    QCOMPARE(pco->isChecked(), connected);
    QCOMPARE(pco->isEnabled(), connected);
    // The detail fields and the firm button share the box's enabled state; QVERIFY2 carries the
    // widget name so a failure says which one.
    for (const char *name : {"soPcoOd", "soPcoFirma", "ButtonPcoFirmaSysobj", "soPcoNr", "soPcoTel"})
        QVERIFY2(h.find<QWidget>(name)->isEnabled() == connected, name);
    // The correction made while loading must not count as an edit, or leaving the node would ask
    // about unsaved changes.
    QVERIFY(!h.state().unsavedChanges);

    h.clickButton("ButtonZapsatSysobj");
    QVERIFY(h.messages.shown().isEmpty());
    // For the forbidding entry PCO is saved as 0, so the load-time correction is what reaches the
    // database.
    QCOMPARE(db.scalar("select PCO from SYSOBJ where MAININDEX=1").toInt(), int(connected));
    // PCO_OD keeps the row's stored date while connected and becomes null otherwise, so a
    // disconnected system carries no leftover date.
    const QVariant since = db.scalar("select PCO_OD from SYSOBJ where MAININDEX=1");
    if (connected)
        QCOMPARE(since.toDate(), QDate(2021, 5, 4));
    else
        QVERIFY(since.isNull());
    // A save issues exactly one call, for installed systems on both sides.
    QCOMPARE(h.services.calls, (QList<RecordingServices::Call>{{KindInstalledSystems, BothSides}}));
}

// Row names give the catalogue entry's SUBSYS value. These rows expect the subsystem code enabled
// for 2 and 8 while connected, and disabled for 0, for 1 and for 8 when not connected.
void TestInstalledSystem::subsystemCodeNeedsCapacity_data()
{
    QTest::addColumn<int>("catalogueSystem");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("subsystemCode");

    QTest::newRow("SUBSYS 0") << 1 << true << false;
    QTest::newRow("SUBSYS 1") << 6 << true << false;
    QTest::newRow("SUBSYS 2") << 5 << true << true;
    QTest::newRow("SUBSYS 8") << 2 << true << true;
    QTest::newRow("SUBSYS 8, not connected") << 2 << false << false;
}

void TestInstalledSystem::subsystemCodeNeedsCapacity()
{
    QFETCH(int, catalogueSystem);
    QFETCH(bool, connected);
    QFETCH(bool, subsystemCode);

    TestDatabase db;
    fixture::System system;
    system.system = catalogueSystem;
    system.pco = int(connected);
    insertRegister(db, system);
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    QCOMPARE(h.find<QLineEdit>("soPcoSubNr")->isEnabled(), subsystemCode);
    // The phone number follows its box while connected.
    QVERIFY(!h.find<QLineEdit>("soPcoTelNr")->isEnabled());
    // In the unconnected row the phone box is itself disabled, so click() does nothing and the
    // number stays disabled; in connected rows the click turns the box on and opens the number.
    h.find<QCheckBox>("soPcoTel")->click();
    QCOMPARE(h.find<QLineEdit>("soPcoTelNr")->isEnabled(), connected);
}

// Changing the catalogue picker rewrites the type text, re-applies the connection permission,
// marks the panel changed and flags both inspection lists for reload. Answering No when leaving
// drops all of it.
void TestInstalledSystem::catalogueSystemChange()
{
    TestDatabase db;
    fixture::System system;
    system.pco = 1;
    insertRegister(db, system); // Galaxy Flex, EZS, connected
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));
    // Both flags are reset after the selection, so the checks below see only what the picker
    // change sets, not what the load set.
    h.state().performedListReload = false;
    h.state().plannedListReload = false;
    auto *picker = h.find<QComboBox>("soSystem");
    auto *pco = h.find<QCheckBox>("soPco");

    // An entry that forbids the connection clears and disables the box even though the stored
    // system was connected.
    picker->setCurrentIndex(picker->findText("Esser IQ8"));
    QCOMPARE(h.find<QLineEdit>("soTyp")->text(), QStringLiteral("EPS"));
    QVERIFY(!pco->isChecked());
    QVERIFY(!pco->isEnabled());
    QVERIFY(!h.find<QWidget>("soPcoOd")->isEnabled());
    QVERIFY(h.state().unsavedChanges);
    QVERIFY(h.state().performedListReload);
    QVERIFY(h.state().plannedListReload);

    // Going back to an entry that allows the connection re-enables the box but leaves it
    // unchecked, so it must be clicked before the subsystem code opens.
    picker->setCurrentIndex(picker->findText("Jablotron JA-100"));
    QCOMPARE(h.find<QLineEdit>("soTyp")->text(), QStringLiteral("EZS"));
    QVERIFY(pco->isEnabled());
    pco->click();
    QVERIFY(h.find<QLineEdit>("soPcoSubNr")->isEnabled());

    // Answering No when leaving keeps the stored system and the node's text.
    h.messages.answerNext(Answer::No);
    // Selecting another node raises the unsaved-changes question, which takes the queued No.
    QVERIFY(h.tab->selectNode(LevelObject, 1));
    // The row keeps catalogue system 1 and the tree node keeps its name, so the picker change
    // reached neither the database nor the tree without a save.
    QCOMPARE(db.scalar("select SYSTEM from SYSOBJ where MAININDEX=1").toInt(), 1);
    QCOMPARE(h.node(LevelSystem, 1)->text(0), QStringLiteral("Galaxy Flex"));
}

// Zones are expected only for the EZS row with no master. Row 4 differs from row 1 only in the
// type's letter case and is refused, and a non-zero master refuses zones even for EZS.
void TestInstalledSystem::zonesOnlyForAlarmSystemsThatAreNoSubsystem_data()
{
    QTest::addColumn<int>("catalogueSystem");
    QTest::addColumn<int>("master");
    QTest::addColumn<bool>("zones");

    QTest::newRow("EZS") << 1 << 0 << true;
    QTest::newRow("ezs in lower case") << 4 << 0 << false;
    QTest::newRow("EPS") << 3 << 0 << false;
    QTest::newRow("EZS subsystem") << 1 << 7 << false;
}

void TestInstalledSystem::zonesOnlyForAlarmSystemsThatAreNoSubsystem()
{
    QFETCH(int, catalogueSystem);
    QFETCH(int, master);
    QFETCH(bool, zones);

    TestDatabase db;
    fixture::System system;
    system.system = catalogueSystem;
    system.master = master;
    insertRegister(db, system);
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    QCOMPARE(h.find<QPushButton>("Button6")->isEnabled(), zones);
    // LabelSubsystem shows for any non-zero master, whatever the catalogue type.
    QCOMPARE(h.find<QLabel>("LabelSubsystem")->isVisible(), master != 0);
    // When enabled, one click emits the system key and its catalogue name; when disabled, no
    // request is recorded.
    QSignalSpy requests(h.tab.get(), &CustomersTab::zonesRequested);
    h.clickButton("Button6");
    if (zones)
        QCOMPARE(requests, (QList<QVariantList>{{1, QStringLiteral("Galaxy Flex")}}));
    else
        QVERIFY(requests.isEmpty());
}

// Each row sets the whole form and names the single refusal it expects, or empty when the save
// goes through. The icon column is the system node's icon afterwards, 0 only for the row that
// saves with automatic planning on.
void TestInstalledSystem::saveChecks_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("inspectionPeriod");
    QTest::addColumn<QString>("revisionPeriod");
    QTest::addColumn<QString>("commissioned");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("connectedSince");
    QTest::addColumn<QString>("refusal"); // empty: saved
    QTest::addColumn<int>("icon");

    const QString date = QStringLiteral("01.03.2020");
    QTest::newRow("planning with both periods") << true << "6"
                                                << "2" << date << false << ""
                                                << "" << 0;
    // Periods of 0 are accepted while planning is off; the zero checks apply only to automatic
    // planning.
    QTest::newRow("planning off with both periods 0") << false << "0"
                                                      << "0" << date << false << ""
                                                      << "" << 1;
    // With both periods 0 only the inspection-period message appears, so the checks stop at the
    // first refusal.
    QTest::newRow("planning with inspection period 0")
        << true << "0"
        << "0" << date << false << ""
        << "Požadujete automatické plánování kontrol, ale není zadána jejich perioda." << 1;
    QTest::newRow("planning with revision period 0")
        << true << "3"
        << "0" << date << false << ""
        << "Požadujete automatické plánování, ale není zadána perioda revizí." << 1;
    // An empty period is refused as not an integer rather than read as 0.
    QTest::newRow("empty inspection period") << false << ""
                                             << "2" << date << false << ""
                                             << "Perioda kontrol není platné celé číslo." << 1;
    QTest::newRow("pasted revision period") << false << "6"
                                            << "2a" << date << false << ""
                                            << "Perioda revizí není platné celé číslo." << 1;
    QTest::newRow("emptied commissioning date") << false << "6"
                                                << "2"
                                                << "" << false << ""
                                                << "Není zadáno datum uvedení do provozu" << 1;
    // An impossible date gets the same message as an empty one, because 31.02 does not parse and
    // so counts as missing.
    QTest::newRow("impossible commissioning date") << false << "6"
                                                   << "2"
                                                   << "31.02.2020" << false << ""
                                                   << "Není zadáno datum uvedení do provozu" << 1;
    // A connected system needs a connection date; with one filled in, as in the next row, it
    // saves.
    QTest::newRow("connected without a date") << false << "6"
                                              << "2" << date << true << ""
                                              << "Není zadáno datum připojení na PCO." << 1;
    QTest::newRow("connected with a date") << false << "6"
                                           << "2" << date << true << "15.06.2022"
                                           << "" << 1;
}

void TestInstalledSystem::saveChecks()
{
    QFETCH(bool, automatic);
    QFETCH(QString, inspectionPeriod);
    QFETCH(QString, revisionPeriod);
    QFETCH(QString, commissioned);
    QFETCH(bool, connected);
    QFETCH(QString, connectedSince);
    QFETCH(QString, refusal);
    QFETCH(int, icon);

    TestDatabase db;
    // Every refusal is compared against these stored values, which must stay untouched.
    insertRegister(db, {}); // stored: PERKONTROL 6, PERREVIZI 2, PLANOVAT 0, not connected
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    h.find<QCheckBox>("soAuto")->setChecked(automatic);
    h.find<QCheckBox>("soPco")->setChecked(connected);
    h.setText("soPerKontrol", inspectionPeriod);
    h.setText("soPerRevizi", revisionPeriod);
    h.setText("soUvedeni", commissioned);
    h.setText("soPcoOd", connectedSince);
    h.clickButton("ButtonZapsatSysobj");

    const bool saved = refusal.isEmpty();
    // A refusal shows exactly one message, with the error icon; a save shows none.
    QCOMPARE(h.messages.texts(), saved ? QStringList() : QStringList{refusal});
    if (!saved)
        QCOMPARE(h.messages.shown().first().icon, Messages::Icon::Error);
    QCOMPARE(nodeIcon(h.node(LevelSystem, 1)), icon);
    // A refused save leaves the panel marked changed, and a successful one clears the mark.
    QCOMPARE(h.state().unsavedChanges, !saved);
    // PLANOVAT becomes 1 only when the save succeeds with planning on; a refusal leaves the stored
    // 0.
    QCOMPARE(db.scalar("select PLANOVAT from SYSOBJ where MAININDEX=1").toInt(), int(saved && automatic));
    // On refusal PERKONTROL keeps the stored 6, so nothing was partly written before a check
    // failed.
    QCOMPARE(db.scalar("select PERKONTROL from SYSOBJ where MAININDEX=1").toInt(),
             saved ? inspectionPeriod.toInt() : 6);
    // UVEDENI is 2020-03-01 in every row. The refused rows that blank or break the date leave the
    // stored value, and the saved rows enter that same date.
    QCOMPARE(db.scalar("select UVEDENI from SYSOBJ where MAININDEX=1").toDate(), QDate(2020, 3, 1));
    const QVariant since = db.scalar("select PCO_OD from SYSOBJ where MAININDEX=1");
    // PCO_OD is written only by a successful connected save, for example 15.06.2022 through
    // parseDateText. Otherwise it stays null, and a null value's toDate() is the invalid QDate().
    QCOMPARE(since.toDate(), saved && connected ? parseDateText(connectedSince) : QDate());
}

// Each row pastes text into one price field. A refused row expects the old stored value and the
// pasted text left in the field to be mended. An accepted row expects the new amount stored and
// the field reformatted with a no-break space for thousands and two decimals after a comma.
void TestInstalledSystem::pastedPrices_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored"); // empty: null
    QTest::addColumn<QString>("shown");  // the field afterwards: a refused text stays to be mended

    QTest::newRow("two decimal commas") << "soCena"
                                        << "CENA"
                                        << "12,3,4" << true << "1500"
                                        << "12,3,4";
    QTest::newRow("letters") << "soCenaR"
                             << "CENAR"
                             << "abc" << true << "1234.5"
                             << "abc";
    QTest::newRow("two decimal commas, revision") << "soCenaR"
                                                  << "CENAR"
                                                  << "12,3,4" << true << "1234.5"
                                                  << "12,3,4";
    // 1.234 is refused rather than rounded to 1.23, since as a decimal it would carry three
    // places.
    QTest::newRow("a third decimal would be rounded") << "soCena"
                                                      << "CENA"
                                                      << "1.234" << true << "1500"
                                                      << "1.234";
    // Any sign is refused, including a minus on zero in the next row.
    QTest::newRow("negative") << "soCena"
                              << "CENA"
                              << "-5" << true << "1500"
                              << "-5";
    QTest::newRow("a sign on zero") << "soCenaR"
                                    << "CENAR"
                                    << "-0" << true << "1234.5"
                                    << "-0";
    // A full stop and a comma together are refused rather than read as thousands and decimal
    // separators.
    QTest::newRow("a comma and a full stop") << "soCena"
                                             << "CENA"
                                             << "1.234,50" << true << "1500"
                                             << "1.234,50";
    // Plain spaces between thousands are accepted: 1 234,50 stores 1234.5 and is shown back with a
    // no-break space.
    QTest::newRow("decimal comma and spaces") << "soCena"
                                              << "CENA"
                                              << "1 234,50" << false << "1234.5"
                                              << "1\u00A0234,50";
    QTest::newRow("decimal point") << "soCenaR"
                                   << "CENAR"
                                   << "1234.56" << false << "1234.56"
                                   << "1\u00A0234,56";
    QTest::newRow("whole crowns") << "soCena"
                                  << "CENA"
                                  << "2500" << false << "2500"
                                  << "2\u00A0500,00";
    // Emptying a price stores null, and the field stays empty rather than showing 0,00.
    QTest::newRow("emptied") << "soCenaR"
                             << "CENAR"
                             << "" << false << ""
                             << "";
}

void TestInstalledSystem::pastedPrices()
{
    QFETCH(QString, field);
    QFETCH(QString, column);
    QFETCH(QString, pasted);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    QFETCH(QString, shown);

    TestDatabase db;
    insertRegister(db, {}); // stored: CENA 1500, CENAR 1234.5
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    h.setText(field, pasted); // the key filter does not see pasted text
    h.clickButton("ButtonZapsatSysobj");

    // Both price fields give the same refusal message.
    QCOMPARE(h.messages.texts(), refused ? QStringList{"Cena za opravu není zadána korektně."} : QStringList());
    // columnText turns the stored value into comparable text, empty for null.
    QCOMPARE(fixture::columnText(db.scalar(QStringLiteral("select %1 from SYSOBJ where MAININDEX=1").arg(column))),
             stored);
    QCOMPARE(h.state().unsavedChanges, refused);
    QCOMPARE(h.find<QLineEdit>(field)->text(), shown);
}

// Last is the most recent done inspection and next is the earliest open one dated today or later.
// For system 1, done rows at −40 and −5 days make −5 the last. The open row at −1 is overdue and
// skipped, so next is +10, ahead of +20.
void TestInstalledSystem::showsLastAndNextInspectionAndPrices()
{
    TestDatabase db;
    insertRegister(db, {});
    // System 2 gets no inspection rows, and system 3 gets only the open one dated today.
    fixture::insertSystem(db, {2, 1, 2});
    fixture::insertSystem(db, {3, 1, 3});
    const QDate today = QDate::currentDate();
    insertInspection(db, 1, 1, 3, today.addDays(-40), true);
    insertInspection(db, 2, 1, 5, today.addDays(-5), true);
    insertInspection(db, 3, 1, 3, today.addDays(-1), false); // overdue, not "next"
    insertInspection(db, 4, 1, 3, today.addDays(20), false);
    insertInspection(db, 5, 1, 5, today.addDays(10), false);
    insertInspection(db, 6, 3, 3, today, false); // today counts
    TabHarness h(db);
    const auto fields = [&h] {
        QStringList texts;
        for (const char *name : {"soPosledniKont", "soPosledniKontTyp", "soDalsiKont", "soDalsiKontTyp"})
            texts << h.find<QLineEdit>(name)->text();
        return texts;
    };

    QVERIFY(h.tab->selectNode(LevelSystem, 1));
    QCOMPARE(fields(), QStringList({dateText(today.addDays(-5)), "Plánovaná revize", dateText(today.addDays(10)),
                                    "Plánovaná revize"}));
    // The prices are shown with a no-break space for thousands and two decimals after a comma.
    QCOMPARE(h.find<QLineEdit>("soCena")->text(), QStringLiteral("1\u00A0500,00"));
    QCOMPARE(h.find<QLineEdit>("soCenaR")->text(), QStringLiteral("1\u00A0234,50"));
    QCOMPARE(h.find<QLineEdit>("soUvedeni")->text(), QStringLiteral("01.03.2020"));

    QVERIFY(h.tab->selectNode(LevelSystem, 2));
    // A system with no inspections clears the four fields left over from system 1.
    QCOMPARE(fields(), QStringList({"", "", "", ""}));

    QVERIFY(h.tab->selectNode(LevelSystem, 3));
    // With nothing done the last fields stay empty, while today's open inspection counts as next.
    QCOMPARE(fields(), QStringList({"", "", dateText(today), "Plánovaná kontrola"}));

    // Prices go back exactly as they were.
    QVERIFY(h.tab->selectNode(LevelSystem, 1));
    h.clickButton("ButtonZapsatSysobj");
    // The shown 1 234,50 must parse back to 123450 haléře, and since Money compares whole haléře,
    // any loss in that round trip would fail here.
    QCOMPARE(db.scalar("select CENAR from SYSOBJ where MAININDEX=1").value<Money>(), Money::fromHalere(123450));
}

void TestInstalledSystem::pricesOnlyForLevelsThatSeePrices_data()
{
    QTest::addColumn<bool>("readOnly"); // level 3, else level 1
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("level 1 sees the prices")
        << false << QStringList{QStringLiteral("1\u00A0500,00"), QStringLiteral("1\u00A0234,50")};
    QTest::newRow("level 3 sees no prices") << true << QStringList();
}

// Level 3 sees the register but no prices, as in its lists and exports: the panel has
// neither the price rows nor the amounts.
void TestInstalledSystem::pricesOnlyForLevelsThatSeePrices()
{
    QFETCH(bool, readOnly);
    QFETCH(QStringList, shown);
    TestDatabase db;
    insertRegister(db, {});
    TabHarness h(db, readOnly);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    QStringList amounts;
    for (const char *name : {"soCena", "soCenaR"}) {
        auto *price = h.find<QLineEdit>(name);
        // The label is reached through the form layout, so both the amount and its row label are
        // checked as hidden or shown.
        auto *form = qobject_cast<QFormLayout *>(price->parentWidget()->layout());
        QVERIFY(form);
        QCOMPARE(price->isVisible(), !shown.isEmpty());
        QCOMPARE(form->labelForField(price)->isVisible(), !shown.isEmpty());
        // Only non-empty texts are collected, so for level 3 the fields must hold no amount at
        // all, not merely be hidden.
        if (!price->text().isEmpty())
            amounts << price->text();
    }
    QCOMPARE(amounts, shown);
}

// Distinct keys, customer 3, object 5 and system 7, let each signal's arguments show which key was
// passed.
void TestInstalledSystem::handOffsCarryTheKeys()
{
    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 3, "Alfa");
    fixture::insertObject(db, 5, 3, "Sklad");
    fixture::insertSystem(db, {7, 5, 2});
    TabHarness h(db);
    QSignalSpy history(h.tab.get(), &CustomersTab::systemHistoryRequested);
    QSignalSpy planning(h.tab.get(), &CustomersTab::inspectionWizardRequested);
    QSignalSpy subsystems(h.tab.get(), &CustomersTab::subsystemsRequested);
    QSignalSpy wizard(h.tab.get(), &CustomersTab::customerWizardRequested);
    QSignalSpy clearPlannedFilters(h.tab.get(), &CustomersTab::plannedFiltersClearRequested);

    QVERIFY(h.tab->selectNode(LevelSystem, 7));
    // Clicking the last-inspection label asks once for the planned-list filters to be cleared.
    QTest::mouseClick(h.find<QLabel>("LabelPosledniKont"), Qt::LeftButton);
    QCOMPARE(clearPlannedFilters.size(), 1);
    // Between them the three numbered buttons emit the history, planning and subsystems hand-offs
    // checked below.
    h.clickButton("Button30");
    h.clickButton("Button31");
    h.clickButton("Button44");
    // Each new-item button carries the keys above its level. A new system gets customer and
    // object, a new object gets the customer and 0, and a new customer gets 0 and 0.
    h.clickButton("ButtonNovySysobj");
    QVERIFY(h.tab->selectNode(LevelObject, 5));
    h.clickButton("ButtonNovyObjekt");
    QVERIFY(h.tab->selectNode(LevelCustomer, 3));
    h.clickButton("ButtonNovyZakaznik");

    QCOMPARE(history, (QList<QVariantList>{{7}}));
    QCOMPARE(planning, (QList<QVariantList>{{3, 5, 7}}));
    QCOMPARE(subsystems, (QList<QVariantList>{{7}}));
    QCOMPARE(wizard, (QList<QVariantList>{{int(CustomersTab::WizardInstallSystem), 3, 5},
                                          {int(CustomersTab::WizardNewObject), 3, 0},
                                          {int(CustomersTab::WizardNewCustomer), 0, 0}}));
}

void TestInstalledSystem::firmDetails()
{
    TestDatabase db;
    fixture::System system;
    system.pco = 1;
    insertRegister(db, system);
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    QString shown;
    // The dialog is modal, so the click blocks until it closes. The zero-delay timer runs inside
    // the dialog's event loop, reads its fields and rejects it, which lets the click return.
    QTimer::singleShot(0, [&shown] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("O firmě"));
        shown = dialog->findChild<QLineEdit *>("pcoNazev")->text() + " / "
                + dialog->findChild<QLineEdit *>("pcoWeb")->text();
        dialog->reject();
    });
    h.clickButton("ButtonPcoFirmaSysobj");
    // The dialog shows the name and web address of the firm tied to the system's connection.
    QCOMPARE(shown, QStringLiteral("Strážce PCO / www.strazce-pco.cz"));
}

void TestInstalledSystem::deleteShowsTheObject()
{
    TestDatabase db;
    insertRegister(db, {});
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    // The queued Yes answers the confirmation that the delete button raises.
    h.messages.answerNext(Answer::Yes);
    h.clickButton("ButtonOdstranitSysobj");

    QCOMPARE(h.messages.texts(), QStringList{"Opravdu vymazat tento systém?"});
    // After deletion the tree selects the parent object, and its panel is shown filled with the
    // object's name.
    QCOMPARE(db.scalar("select count(*) from SYSOBJ").toInt(), 0);
    QVERIFY(!h.node(LevelSystem, 1));
    QCOMPARE(nodeTag(h.tab->tree()->currentItem()), (NodeTag{LevelObject, 1}));
    QVERIFY(h.find<QWidget>("GroupObjekt")->isVisible());
    QCOMPARE(h.find<QLineEdit>("objNazev")->text(), QStringLiteral("Sklad"));
    // Deleting issues the same single call as a save.
    QCOMPARE(h.services.calls, (QList<RecordingServices::Call>{{KindInstalledSystems, BothSides}}));
}

// Another workstation removes the catalogue entry of a system after the tree was
// loaded: the system still shows its own values, and a save writes what the user
// changed, not blanks.
void TestInstalledSystem::catalogueEntryGoneElsewhere()
{
    TestDatabase db;
    insertRegister(db, {}); // stored: UVEDENI 01.03.2020, PERKONTROL 6, PERREVIZI 2, CENA 1500
    TabHarness h(db);
    // The catalogue row is removed after the harness has loaded the tree, so the selection finds
    // no catalogue entry.
    db.exec("delete from SYSTEMY where MAININDEX=1");
    QVERIFY(h.tab->selectNode(LevelSystem, 1));

    // The shown values come from the system row itself, not from the catalogue.
    QCOMPARE(h.value("soUvedeni"), QStringLiteral("01.03.2020"));
    QCOMPARE(h.value("soPerKontrol"), QStringLiteral("6"));
    QCOMPARE(h.value("soCena"), QStringLiteral("1\u00A0500,00"));
    h.setValue("soPopis", "bez katalogu");
    h.clickButton("ButtonZapsatSysobj");

    QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
    QCOMPARE(db.scalar("select POPIS from SYSOBJ where MAININDEX=1").toString(), QStringLiteral("bez katalogu"));
    // The concatenation checks four columns at once: system still 1, periods 6 and 2, and the date
    // in ISO form. So the save wrote no blanks for the fields tied to the missing entry.
    QCOMPARE(db.scalar("select SYSTEM || ' ' || PERKONTROL || ' ' || PERREVIZI || ' ' || UVEDENI from SYSOBJ"
                       " where MAININDEX=1")
                 .toString(),
             QStringLiteral("1 6 2 2020-03-01"));
}

// QTEST_MAIN supplies main and the application object that the widgets and the modal dialog need.
QTEST_MAIN(TestInstalledSystem)
#include "tst_installedsystem.moc"
