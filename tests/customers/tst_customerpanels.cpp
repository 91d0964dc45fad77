// The record panels: showing, saving, deleting, failed writes, records changed or
// deleted on another workstation and the read-only levels.

#include "customers/customertreenodes.h"
#include "customers/nodetag.h"
#include "customers/recordpanel.h"
#include "customers/recordwrite.h"
#include "customersfixture.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace ursa;
using Answer = Messages::Answer;
using fixture::FieldValues;

namespace {

// The text that recordDeletedElsewhere expects as the last message in each of its rows, whether
// the vanished record was shown, saved or deleted.
const QString missingRecord =
    QStringLiteral("Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné pracovní stanici.");

// Customers 1 "Alfa" (object 1 "Sklad" with installed system 1, object 2 "Dílna")
// and 2 "Beta"; a third zone and degree and a second monitoring firm, so that every
// key column can get a value of its own.
void insertRegister(TestDatabase &db)
{
    // The code lists come first. The extra zone 3, degree 3 and monitoring firm 2 give
    // objectFields, systemFields and mergeFields their values PASMO 3, KATEGORIE 3 and PCO_FIRMA
    // 2, and every picker has an entry for each of them.
    fixture::insertCodeLists(db);
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (3, 'Beroun', 'P3')");
    db.exec("insert into KATEGOR (MAININDEX, NAZEV, ZKRATKA) values (3, 'Stupeň 3', 'S3')");
    db.exec("insert into PCO (MAININDEX, NAZEV) values (2, 'Hlídka PCO')");
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertCustomer(db, 2, "Beta");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertObject(db, 2, 1, "Dílna");
    // Installed system 1, which the panel tests address by key 1 like the customer and object.
    fixture::insertSystem(db, {});
}

// Maps a level to its table by index, so the level must be 0, 1 or 2. It also relies on
// LevelCustomer, LevelObject and LevelSystem counting in that order, which the name lists below
// rely on as well.
const char *tableOf(int level)
{
    static const char *const tables[] = {"ZAKAZNIC", "OBJEKTY", "SYSOBJ"};
    return tables[level];
}

// The "Zapsat" button of each level's panel, indexed by level in the same way as tableOf.
const char *saveButtonOf(int level)
{
    static const char *const buttons[] = {"ButtonZapsatZakaznik", "ButtonZapsatObjekt", "ButtonZapsatSysobj"};
    return buttons[level];
}

// Every input of a panel with a value that no other column of the row holds (and
// that differs from what insertRegister stores).
FieldValues customerFields()
{
    // Each entry is an input's object name, its column and the value that input takes. The texts
    // differ from one another, so an input writing into or reading from another input's column
    // fails the comparison.
    return {{"zakNazev", "NAZEV", "Nový název"},  {"zakAdr1", "ADRESA1", "Adresa jedna"},
            {"zakAdr2", "ADRESA2", "Adresa dvě"}, {"zakAdr3", "ADRESA3", "Adresa tři"},
            {"zakPsc", "PSC", "12345"},           {"zakKontakt", "ODPOSOBA", "Kontakt Novák"},
            {"zakTel", "TEL", "tel 111"},         {"zakGsm", "GSM", "gsm 222"},
            {"zakFax", "FAX", "fax 333"},         {"zakEmail", "EMAIL", "alfa@example.cz"},
            {"zakIco", "ICO", "IC444"},           {"zakDic", "DIC", "CZ555"},
            {"zakEnabled", "ENABLED", "0"}};
}

FieldValues objectFields()
{
    // TYP 1, KATEGORIE 2 and PASMO 3 are keys that the pickers hold, so setting them through the
    // combo boxes can succeed.
    return {{"objNazev", "NAZEV", "Nový sklad"},
            {"objAdr1", "ADRESA1", "Ulice 1"},
            {"objAdr2", "ADRESA2", "Město 2"},
            {"objAdr3", "ADRESA3", "Okres 3"},
            {"objPsc", "PSC", "54321"},
            {"objKontakt", "KONTOSOBA", "Správce Dvořák"},
            {"objTel", "TEL", "tel 666"},
            {"objGsm", "GSM", "gsm 777"},
            {"objFax", "FAX", "fax 888"},
            {"objEmail", "EMAIL", "sklad@example.cz"},
            {"objKategorie", "KATEGORIE", "2"},
            {"objPasmo", "PASMO", "3"},
            {"objTyp", "TYP", "1"},
            {"objAktivni", "ENABLED", "0"},
            {"objSmlouva", "SMLOUVA", "1"}};
}

// Check boxes hold only 0 or 1: each box gets its own three-bit code, and pattern
// 0, 1 or 2 takes one bit of it, so that any two swapped boxes differ in some pattern.
FieldValues systemFields(int pattern)
{
    // The two price entries carry a fourth value: what the input shows for the stored number, with
    // a no-break space as the thousands separator and a decimal comma. The column itself holds the
    // plain number.
    FieldValues fields{{"soSystem", "SYSTEM", "5"},
                       {"soUvedeni", "UVEDENI", "15.04.2019"},
                       {"soPerKontrol", "PERKONTROL", "7"},
                       {"soPerRevizi", "PERREVIZI", "3"},
                       {"soJednotky", "JEDNOTKY", "4"},
                       {"soCena", "CENA", "2500", "2\u00A0500,00"},
                       {"soCenaR", "CENAR", "1750.25", "1\u00A0750,25"},
                       {"soPopis", "POPIS", "Popis ústředny"},
                       {"soPoznamka", "POZNAMKA", "Poznámka k systému"},
                       {"soPco", "PCO", "1"},
                       {"soPcoOd", "PCO_OD", "20.08.2021"},
                       {"soPcoFirma", "PCO_FIRMA", "2"},
                       {"soPcoNr", "PCO_NR", "NR-11"},
                       {"soPcoSubNr", "PCO_SUB_NR", "SUB-22"},
                       {"soPcoTelNr", "PCO_TEL_NR", "tel 601"},
                       {"soPcoGsmNr", "PCO_GSM_NR", "gsm 702"},
                       {"soPcoRadioCode", "PCO_RADIO_CODE", "radio 803"}};
    // The five check boxes, in the order that gives each its code in the loop below.
    const QList<std::pair<const char *, const char *>> boxes{{"soAuto", "PLANOVAT"},
                                                             {"soDisabled", "DISABLED"},
                                                             {"soPcoTel", "PCO_TEL"},
                                                             {"soPcoGsm", "PCO_GSM"},
                                                             {"soPcoRadio", "PCO_RADIO"}};
    for (int i = 0; i < boxes.size(); ++i) {
        // Codes run 1 to 5. For example, soPcoTel (i = 2) has code 3 = 011, so patterns 0 and 1
        // set it and pattern 2 clears it. soPcoRadio has code 5 = 101 and so gets 1, 0, 1. No two
        // codes are equal, so boxes that swap columns disagree in at least one row.
        const int code = i + 1;
        fields.append({boxes.at(i).first, boxes.at(i).second, QString::number((code >> pattern) & 1)});
    }
    return fields;
}

// The shared data of fieldsSavedToTheirColumns, fieldsShowTheirColumns and
// readOnlyLevelsNeverWrite. That is one row for the customer panel, one for the object panel and
// three for the system panel, one per check-box pattern.
void addPanelRows()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<FieldValues>("fields");

    QTest::newRow("customer") << int(LevelCustomer) << customerFields();
    QTest::newRow("object") << int(LevelObject) << objectFields();
    // Three system rows, so that every box is seen both set and cleared. The object and customer
    // check boxes get a single value each.
    for (int pattern = 0; pattern < 3; ++pattern)
        QTest::newRow(qPrintable(QStringLiteral("installed system, check boxes %1").arg(pattern)))
            << int(LevelSystem) << systemFields(pattern);
}

// Reads a column of the row with key 1 in the level's table as text. Every test that uses it
// selects and edits record 1 of that level.
QString storedText(TestDatabase &db, int level, const QString &column)
{
    return fixture::columnText(
        db.scalar(QStringLiteral("select %1 from %2 where MAININDEX=1").arg(column, tableOf(level))));
}

// A field of a panel as two workstations change it: this user's value and the other
// workstation's, and the caption that names it when both change it. Listed in the
// panel's order.
struct MergeField
{
    // The object name of the panel input.
    const char *field;
    // The column the input reads and writes.
    const char *column;
    // The label that the notice built by keptFieldsNotice uses for this field.
    const char *caption;
    // The raw value this workstation's user enters, compared with the column after the save.
    QString mine;
    // The raw value the other workstation stores. For a check box it equals mine, since a box has
    // only one value besides the stored one.
    QString theirs;
    // What the input shows for mine and theirs when that differs from them.
    QString mineShown = {};
    QString theirsShown = {};
};

// The list order is the panel's order. twoWorkstationsSaveFieldByField_data splits it by even and
// odd index and lists the kept captions in index order. Reordering entries therefore changes which
// fields conflict and the order of names in the expected notice.
QList<MergeField> mergeFields(int level)
{
    switch (level) {
    case LevelCustomer:
        return {{"zakNazev", "NAZEV", "Název", "Nový název", "Název jiné stanice"},
                {"zakAdr1", "ADRESA1", "Adresa, 1. řádek", "Adresa jedna", "Jiná adresa jedna"},
                {"zakAdr2", "ADRESA2", "Adresa, 2. řádek", "Adresa dvě", "Jiná adresa dvě"},
                {"zakAdr3", "ADRESA3", "Adresa, 3. řádek", "Adresa tři", "Jiná adresa tři"},
                {"zakPsc", "PSC", "PSČ", "12345", "67890"},
                {"zakIco", "ICO", "IČO", "IC444", "IC999"},
                {"zakDic", "DIC", "DIČ", "CZ555", "CZ999"},
                {"zakKontakt", "ODPOSOBA", "Kontakt", "Kontakt Novák", "Kontakt Svoboda"},
                {"zakTel", "TEL", "Tel", "tel 111", "tel 999"},
                {"zakGsm", "GSM", "GSM", "gsm 222", "gsm 999"},
                {"zakFax", "FAX", "Fax", "fax 333", "fax 999"},
                {"zakEmail", "EMAIL", "Email", "alfa@example.cz", "jina@example.cz"},
                {"zakEnabled", "ENABLED", "Aktivní", "0", "0"}};
    case LevelObject:
        // The keys 2 and 3 of KATEGORIE and PASMO, and TYP 2, need picker entries: insertRegister
        // adds degree and zone 3, and the merge test adds object type 2.
        return {{"objNazev", "NAZEV", "Název", "Nový sklad", "Sklad jiné stanice"},
                {"objAdr1", "ADRESA1", "Adresa, 1. řádek", "Ulice 1", "Jiná ulice"},
                {"objAdr2", "ADRESA2", "Adresa, 2. řádek", "Město 2", "Jiné město"},
                {"objAdr3", "ADRESA3", "Adresa, 3. řádek", "Okres 3", "Jiný okres"},
                {"objPsc", "PSC", "PSČ", "54321", "11111"},
                {"objKategorie", "KATEGORIE", "Stupeň zabezpečení", "2", "3"},
                {"objPasmo", "PASMO", "Pásmo", "3", "2"},
                {"objTyp", "TYP", "Typ objektu", "1", "2"},
                {"objKontakt", "KONTOSOBA", "Kontakt", "Správce Dvořák", "Správce Malý"},
                {"objTel", "TEL", "Tel", "tel 666", "tel 999"},
                {"objGsm", "GSM", "GSM", "gsm 777", "gsm 999"},
                {"objFax", "FAX", "Fax", "fax 888", "fax 999"},
                {"objEmail", "EMAIL", "Email", "sklad@example.cz", "jiny@example.cz"},
                {"objAktivni", "ENABLED", "Aktivní", "0", "0"},
                {"objSmlouva", "SMLOUVA", "Smlouva", "1", "1"}};
    default:
        // "Připojen na PCO" stays on: it decides whether the connection date is
        // written at all (its own saving is covered by fieldsSavedToTheirColumns).
        return {{"soSystem", "SYSTEM", "Systém", "5", "6"},
                {"soUvedeni", "UVEDENI", "Uvedení do provozu", "15.04.2019", "11.11.2018"},
                {"soPerKontrol", "PERKONTROL", "Perioda kontrol", "7", "9"},
                {"soJednotky", "JEDNOTKY", "Jednotka periody kontrol", "4", "1"},
                {"soPerRevizi", "PERREVIZI", "Perioda revizí", "3", "4"},
                {"soCena", "CENA", "Cena za kontrolu", "2500", "3100", "2\u00A0500,00", "3\u00A0100,00"},
                {"soCenaR", "CENAR", "Cena za revizi", "1750.25", "800.5", "1\u00A0750,25", "800,50"},
                {"soAuto", "PLANOVAT", "Automaticky plánovat kontroly", "1", "1"},
                {"soDisabled", "DISABLED", "Systém zrušen (odinstalován)", "1", "1"},
                {"soPcoOd", "PCO_OD", "Připojen na PCO od", "20.08.2021", "02.02.2022"},
                {"soPcoFirma", "PCO_FIRMA", "Firma PCO", "2", "0"},
                {"soPcoNr", "PCO_NR", "Kód systému", "NR-11", "NR-99"},
                {"soPcoSubNr", "PCO_SUB_NR", "Kód subsystému", "SUB-22", "SUB-88"},
                {"soPcoTel", "PCO_TEL", "Telefon", "1", "1"},
                {"soPcoTelNr", "PCO_TEL_NR", "Telefonní číslo", "tel 601", "tel 909"},
                {"soPcoGsm", "PCO_GSM", "GSM", "1", "1"},
                {"soPcoGsmNr", "PCO_GSM_NR", "Číslo GSM", "gsm 702", "gsm 808"},
                {"soPcoRadio", "PCO_RADIO", "Rádio", "1", "1"},
                {"soPcoRadioCode", "PCO_RADIO_CODE", "Kód rádia", "radio 803", "radio 707"},
                {"soPopis", "POPIS", "Popis", "Popis ústředny", "Popis jiné stanice"},
                {"soPoznamka", "POZNAMKA", "Poznámka", "Poznámka k systému", "Poznámka jiné stanice"}};
    }
}

// The warning expected after a save in which both workstations changed some fields to different
// values. The captions are joined with ", " in the order given, which keptOf builds in panel
// order.
QString keptFieldsNotice(const QStringList &captions)
{
    return QStringLiteral("Jiná pracovní stanice mezitím změnila údaje, které jste také upravili: %1. Tyto údaje"
                          " nebyly zapsány a formulář ukazuje jejich uložené hodnoty. Ostatní změny byly zapsány.")
        .arg(captions.join(QStringLiteral(", ")));
}

} // namespace

// Each pair of slots is a data-driven QtTest case, where the _data slot fills the table and the
// other runs once per row. Every run builds its own TestDatabase and TabHarness, so rows share no
// state.
class TestCustomerPanels : public QObject
{
    Q_OBJECT

private slots:
    void customerSave_data();
    void customerSave();
    void customerDelete_data();
    void customerDelete();
    void contractStatus_data();
    void contractStatus();
    void objectSaveIcons_data();
    void objectSaveIcons();
    void objectSaveMovesRenamedNode();
    void objectKeepsKeysNoPickerHas();
    void failedWriteKeepsEditsAndTree_data();
    void failedWriteKeepsEditsAndTree();
    void fieldsSavedToTheirColumns_data();
    void fieldsSavedToTheirColumns();
    void fieldsShowTheirColumns_data();
    void fieldsShowTheirColumns();
    void recordDeletedElsewhere_data();
    void recordDeletedElsewhere();
    void childAddedElsewhereStopsTheDelete_data();
    void childAddedElsewhereStopsTheDelete();
    void twoWorkstationsSaveFieldByField_data();
    void twoWorkstationsSaveFieldByField();
    void readOnlyLevelsNeverWrite_data();
    void readOnlyLevelsNeverWrite();
};

void TestCustomerPanels::customerSave_data()
{
    // Columns: the typed name and IČO, what customer 2 holds as IČO (a null QVariant for none),
    // and the expected refusal.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ico");
    QTest::addColumn<QVariant>("otherIco");
    QTest::addColumn<QString>("refusal"); // empty: saved

    const QString noName = QStringLiteral("Musíte zadat název zákazníka.");
    const QString duplicate = QStringLiteral("Nelze zadat duplicitní IČO.");
    // By these rows, a name with an ASCII letter or a digit is saved. Names made only of spaces
    // and punctuation, or only of accented capitals such as "ČŘŽ", are refused.
    QTest::newRow("one ASCII letter") << "A"
                                      << "555" << QVariant("777") << "";
    QTest::newRow("a digit among accents") << "Č1"
                                           << "555" << QVariant("777") << "";
    QTest::newRow("spaces and punctuation") << " - . "
                                            << "555" << QVariant("777") << noName;
    QTest::newRow("accented capitals only") << "ČŘŽ"
                                            << "555" << QVariant("777") << noName;
    // Customer 1 keeps its own IČO 555: only a match with another customer's IČO is a duplicate.
    QTest::newRow("own IČO") << "Alfa"
                             << "555" << QVariant("777") << "";
    QTest::newRow("another customer's IČO") << "Alfa"
                                            << "777" << QVariant("777") << duplicate;
    // An apostrophe in the IČO is stored and compared as an ordinary character, both when it is
    // free and when customer 2 holds the same text.
    QTest::newRow("IČO with an apostrophe") << "Alfa"
                                            << "12'34" << QVariant("777") << "";
    QTest::newRow("IČO with an apostrophe, taken") << "Alfa"
                                                   << "12'34" << QVariant("12'34") << duplicate;
    // A blank IČO is accepted even though customer 2 holds the same two spaces, because blank
    // values are not checked for duplicates.
    QTest::newRow("blank IČO is not tested") << "Alfa"
                                             << "  " << QVariant("  ") << "";
    QTest::newRow("empty IČO") << "Alfa"
                               << "" << QVariant() << "";
}

void TestCustomerPanels::customerSave()
{
    QFETCH(QString, name);
    QFETCH(QString, ico);
    QFETCH(QVariant, otherIco);
    QFETCH(QString, refusal);

    TestDatabase db;
    fixture::insertCodeLists(db);
    // Customer 1 is enabled with IČO 555. Its one object below is active and under contract, which
    // gives the starting icon 7 checked next.
    fixture::insertCustomer(db, 1, "Alfa", 1, "555");
    fixture::insertCustomer(db, 2, "Beta", 1, otherIco);
    fixture::insertObject(db, 1, 1, "Sklad", 1, 1);
    TabHarness h(db);
    QCOMPARE(nodeIcon(h.node(LevelCustomer, 1)), int(7));

    h.setText("zakNazev", name);
    h.setText("zakIco", ico);
    // Clearing the box is part of every row, so a successful save changes the customer icon from 7
    // to 6.
    h.find<QCheckBox>("zakEnabled")->setChecked(false);
    h.clickButton("ButtonZapsatZakaznik");

    // An empty refusal column means the save must succeed with no message at all.
    const bool saved = refusal.isEmpty();
    QCOMPARE(h.messages.texts(), saved ? QStringList() : QStringList{refusal});
    QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX=1").toString(), saved ? name : "Alfa");
    const QVariant storedIco = db.scalar("select ICO from ZAKAZNIC where MAININDEX=1");
    // An empty IČO is stored as NULL rather than as an empty string.
    if (saved && ico.isEmpty())
        QVERIFY(storedIco.isNull());
    else
        QCOMPARE(storedIco.toString(), saved ? ico : "555");
    QTreeWidgetItem *node = h.node(LevelCustomer, 1);
    QCOMPARE(node->text(0), saved ? name : "Alfa");
    // A save sets 5 or 6; the contract mark 7 is not recomputed.
    QCOMPARE(nodeIcon(node), saved ? 6 : 7);
    // A refused save leaves the edits pending, so the harness still reports unsaved changes.
    QCOMPARE(h.state().unsavedChanges, !saved);
    // A successful customer save reports exactly one customers reload to both sides; a refusal
    // reports nothing.
    const QList<RecordingServices::Call> reloads{{KindCustomers, BothSides}};
    QCOMPARE(h.services.calls, saved ? reloads : QList<RecordingServices::Call>());
    if (!saved) {
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), name);
        // "Storno" shows the stored record again.
        h.clickButton("ButtonStornoZakaznik");
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), QStringLiteral("Alfa"));
        QVERIFY(h.find<QCheckBox>("zakEnabled")->isChecked());
        QVERIFY(!h.state().unsavedChanges);
    }
}

void TestCustomerPanels::customerDelete_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");

    // Customer 2 has no object and is deleted on yes. Customer 1 has "Sklad", so the question is
    // followed by a refusal as a second message.
    const QString question = QStringLiteral("Opravdu vymazat tohoto zákazníka?");
    QTest::newRow("without objects") << 2 << int(Answer::Yes) << QStringList{question} << true;
    QTest::newRow("answered no") << 2 << int(Answer::No) << QStringList{question} << false;
    QTest::newRow("with an object")
        << 1 << int(Answer::Yes)
        << QStringList{question,
                       QStringLiteral("K tomuto zákaznikovi je přiřazen nejméně jeden objekt. Operaci nelze provést.")}
        << false;
}

void TestCustomerPanels::customerDelete()
{
    QFETCH(int, key);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertCustomer(db, 2, "Beta");
    fixture::insertObject(db, 1, 1, "Sklad");
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelCustomer, key));

    // The queued answer goes to the next question, the delete confirmation.
    h.messages.answerNext(Answer(answer));
    h.clickButton("ButtonOdstranitZakaznik");

    QCOMPARE(h.messages.texts(), messages);
    // The first message of every row, the question, carries the title "URSA".
    QCOMPARE(h.messages.shown().first().title, QStringLiteral("URSA"));
    QCOMPARE(db.scalar("select count(*) from ZAKAZNIC where MAININDEX=?", {key}).toInt(), deleted ? 0 : 1);
    QCOMPARE(h.node(LevelCustomer, key) == nullptr, deleted);
    if (deleted) {
        // The neighbour becomes current and is shown.
        QCOMPARE(nodeTag(h.tab->tree()->currentItem()), (NodeTag{LevelCustomer, 1}));
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), QStringLiteral("Alfa"));
        QCOMPARE(h.services.calls, (QList<RecordingServices::Call>{{KindCustomers, BothSides}}));
    } else {
        QVERIFY(h.services.calls.isEmpty());
    }
}

void TestCustomerPanels::contractStatus_data()
{
    // Each two-digit group is one object: the first digit is ENABLED, the second SMLOUVA.
    QTest::addColumn<QString>("objects"); // (enabled, contract) pairs
    QTest::addColumn<QString>("status");

    QTest::newRow("no objects") << ""
                                << "ne";
    // Inactive objects are not considered. A lone inactive object under contract gives "ne", and
    // in the last row the inactive "00" object does not prevent "všechny objekty".
    QTest::newRow("only an inactive contract object") << "01"
                                                      << "ne";
    QTest::newRow("active objects without contract") << "10 10"
                                                     << "ne";
    QTest::newRow("some active objects under contract") << "11 10"
                                                        << "jen vybrané objekty";
    QTest::newRow("every active object under contract") << "11 11 00"
                                                        << "všechny objekty";
}

void TestCustomerPanels::contractStatus()
{
    QFETCH(QString, objects);
    QFETCH(QString, status);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    int key = 0;
    // The groups become objects 1, 2, … of customer 1. For example, "11 10" gives object 1 active
    // under contract and object 2 active without a contract.
    for (const QString &pair : objects.split(' ', Qt::SkipEmptyParts)) {
        ++key;
        fixture::insertObject(db, key, 1, QStringLiteral("Objekt %1").arg(key), pair.at(0).digitValue(),
                              pair.at(1).digitValue());
    }
    TabHarness h(db);

    // The contract status is filled in when the tab loads the first customer, without any click.
    QCOMPARE(h.find<QLineEdit>("Edit26")->text(), status);
}

void TestCustomerPanels::objectSaveIcons_data()
{
    QTest::addColumn<int>("customerEnabled");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("contract");
    QTest::addColumn<int>("objectIcon");
    QTest::addColumn<int>("customerIcon");

    // Another object of the customer is active and under contract in every row: it is not considered.
    QTest::newRow("inactive contract object, inactive customer") << 0 << false << true << 4 << 8;
    // Customer icons here: 7 for an active customer whose edited object is under contract, 5 for
    // one whose edited object is not, and 8 or 6 for an inactive customer with or without that
    // contract.
    QTest::newRow("inactive contract object, active customer") << 1 << false << true << 4 << 7;
    QTest::newRow("active contract object, active customer") << 1 << true << true << 9 << 7;
    QTest::newRow("active object without contract, active customer") << 1 << true << false << 3 << 5;
    QTest::newRow("inactive object without contract, inactive customer") << 0 << false << false << 4 << 6;
}

void TestCustomerPanels::objectSaveIcons()
{
    QFETCH(int, customerEnabled);
    QFETCH(bool, active);
    QFETCH(bool, contract);
    QFETCH(int, objectIcon);
    QFETCH(int, customerIcon);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa", customerEnabled);
    // Object 1, the one edited, starts active without a contract. Object 2 stays active under
    // contract throughout.
    fixture::insertObject(db, 1, 1, "Dílna", 1, 0);
    fixture::insertObject(db, 2, 1, "Sklad", 1, 1);
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelObject, 1));

    h.find<QCheckBox>("objAktivni")->setChecked(active);
    h.find<QCheckBox>("objSmlouva")->setChecked(contract);
    h.clickButton("ButtonZapsatObjekt");

    // An object save never asks or warns here, whichever boxes are set.
    QVERIFY(h.messages.shown().isEmpty());
    QCOMPARE(db.scalar("select ENABLED from OBJEKTY where MAININDEX=1").toInt(), int(active));
    QCOMPARE(db.scalar("select SMLOUVA from OBJEKTY where MAININDEX=1").toInt(), int(contract));
    QCOMPARE(nodeIcon(h.node(LevelObject, 1)), objectIcon);
    QCOMPARE(nodeIcon(h.node(LevelCustomer, 1)), customerIcon);
    QVERIFY(!h.state().unsavedChanges);
    // An object save reports one objects reload to both sides.
    QCOMPARE(h.services.calls, (QList<RecordingServices::Call>{{KindObjects, BothSides}}));
}

void TestCustomerPanels::objectSaveMovesRenamedNode()
{
    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    // Keys 1 to 3 of customer 1. Object 1, "Archiv", is the one renamed.
    for (const auto &[key, name] : {std::pair{1, "Archiv"}, {2, "Chodba"}, {3, "Hala"}})
        fixture::insertObject(db, key, 1, QString::fromUtf8(name));
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelObject, 1));

    h.setText("objNazev", "Ii");
    h.clickButton("ButtonZapsatObjekt");

    // The renamed node is moved into place among its siblings. The order follows Czech collation,
    // where "Ch" comes after "H", so "Hala" precedes "Chodba".
    QCOMPARE(childTexts(*h.tab, h.node(LevelCustomer, 1)), QStringList({"Hala", "Chodba", "Ii"}));
    // The moved node stays the current one.
    QCOMPARE(nodeTag(h.tab->tree()->currentItem()), (NodeTag{LevelObject, 1}));
    QCOMPARE(db.scalar("select NAZEV from OBJEKTY where MAININDEX=1").toString(), QStringLiteral("Ii"));
}

void TestCustomerPanels::objectKeepsKeysNoPickerHas()
{
    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertObject(db, 2, 1, "Dílna");
    // Object 1 gets keys that every picker holds.
    db.exec("update OBJEKTY set PASMO=2, KATEGORIE=2, TYP=1 where MAININDEX=1");
    // Keys that no picker entry has (a zone added elsewhere after the start, a lost type).
    db.exec("update OBJEKTY set PASMO=99, KATEGORIE=null, TYP=55 where MAININDEX=2");
    TabHarness h(db);
    auto *zone = h.find<QComboBox>("objPasmo");
    auto *degree = h.find<QComboBox>("objKategorie");
    auto *type = h.find<QComboBox>("objTyp");

    QVERIFY(h.tab->selectNode(LevelObject, 1));
    // The pickers show the abbreviation of the stored key.
    QCOMPARE(zone->currentText(), QStringLiteral("P2"));
    QCOMPARE(degree->currentText(), QStringLiteral("S2"));
    QCOMPARE(type->currentText(), QStringLiteral("RD"));

    // The previous object's values must not stay on show.
    QVERIFY(h.tab->selectNode(LevelObject, 2));
    // An index of -1 shows that no entry is selected for a key the picker lacks, or for a null
    // key. Otherwise object 1's entries would remain visible.
    QCOMPARE(zone->currentIndex(), -1);
    QCOMPARE(degree->currentIndex(), -1);
    QCOMPARE(type->currentIndex(), -1);

    h.setText("objNazev", "Dílna 2");
    // Only the name is changed, so the save must write the keys that no picker has back as they
    // were, and keep the null degree null.
    h.clickButton("ButtonZapsatObjekt");
    QVERIFY(h.messages.shown().isEmpty());
    QCOMPARE(db.scalar("select PASMO from OBJEKTY where MAININDEX=2").toInt(), 99);
    QVERIFY(db.scalar("select KATEGORIE from OBJEKTY where MAININDEX=2").isNull());
    QCOMPARE(db.scalar("select TYP from OBJEKTY where MAININDEX=2").toInt(), 55);

    // A zone added by a code-list editor: refilling the picker shows the stored key.
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (99, 'Zbraslav', 'ZB')");
    // Refilling the zone picker after zone 99 is added selects it for the shown object. The count
    // of three is the fixture's two zones plus this one.
    h.tab->refillPanelPicker(CustomersTab::PanelPicker::Zones);
    QCOMPARE(zone->count(), 3);
    QCOMPARE(zone->currentText(), QStringLiteral("ZB"));
    // Selecting the refilled key counts as showing the record, not as an edit.
    QVERIFY(!h.state().unsavedChanges);

    // A value the user picks is written.
    zone->setCurrentIndex(zone->findText("P1"));
    // Picking another entry by hand does mark the panel changed.
    QVERIFY(h.state().unsavedChanges);
    h.clickButton("ButtonZapsatObjekt");
    QCOMPARE(db.scalar("select PASMO from OBJEKTY where MAININDEX=2").toInt(), 1);
    // The save writes the picked zone while the unknown type 55 is still kept.
    QCOMPARE(db.scalar("select TYP from OBJEKTY where MAININDEX=2").toInt(), 55);
}

void TestCustomerPanels::failedWriteKeepsEditsAndTree_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("field");
    // The check box is toggled as well, so a save that got through would change an icon in the
    // tree.
    QTest::addColumn<QString>("box"); // toggled too, so that a save would change the icon
    QTest::addColumn<QString>("button");

    QTest::newRow("customer") << int(LevelCustomer) << "zakNazev"
                              << "zakEnabled"
                              << "ButtonZapsatZakaznik";
    QTest::newRow("object") << int(LevelObject) << "objNazev"
                            << "objSmlouva"
                            << "ButtonZapsatObjekt";
    QTest::newRow("installed system") << int(LevelSystem) << "soPopis"
                                      << "soDisabled"
                                      << "ButtonZapsatSysobj";
}

void TestCustomerPanels::failedWriteKeepsEditsAndTree()
{
    QFETCH(int, level);
    QFETCH(QString, field);
    QFETCH(QString, box);
    QFETCH(QString, button);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertObject(db, 2, 1, "Archiv");
    fixture::insertSystem(db, {});
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(level, 1));
    // The object names and the three icons before the save, compared after the refusal.
    const QStringList textsBefore = childTexts(*h.tab, h.node(LevelCustomer, 1));
    const QList<int> iconsBefore{nodeIcon(h.node(LevelCustomer, 1)), nodeIcon(h.node(LevelObject, 1)),
                                 nodeIcon(h.node(LevelSystem, 1))};

    // Windows-1250 has no Cyrillic: the text is refused.
    const QString cyrillic = QStringLiteral("Sklad Склад");
    // soPopis is a QPlainTextEdit, while the name inputs are line edits.
    if (auto *memo = h.tab->findChild<QPlainTextEdit *>(field))
        memo->setPlainText(cyrillic);
    else
        h.setText(field, cyrillic);
    auto *toggle = h.find<QCheckBox>(box);
    toggle->setChecked(!toggle->isChecked());
    h.clickButton(button);

    // Refused before the write, naming the character.
    QCOMPARE(h.messages.shown().size(), 1);
    QCOMPARE(h.messages.shown().first().kind, QStringLiteral("notice"));
    // The notice names the first character that cannot be encoded, the Cyrillic "С" of "Склад".
    QVERIFY2(h.messages.shown().first().text.contains("obsahuje znak „С“"), qPrintable(h.messages.texts().join('\n')));
    QCOMPARE(childTexts(*h.tab, h.node(LevelCustomer, 1)), textsBefore);
    QCOMPARE((QList<int>{nodeIcon(h.node(LevelCustomer, 1)), nodeIcon(h.node(LevelObject, 1)),
                         nodeIcon(h.node(LevelSystem, 1))}),
             iconsBefore);
    // No reload is requested, the edits and the pending state stay, and the database keeps the old
    // text.
    QVERIFY(h.services.calls.isEmpty());
    QVERIFY(h.state().unsavedChanges);
    const auto *memo = h.tab->findChild<QPlainTextEdit *>(field);
    QCOMPARE(memo ? memo->toPlainText() : h.find<QLineEdit>(field)->text(), cyrillic);
    // In the object row this is the edited column. In the other rows it shows that nothing reached
    // the table.
    QCOMPARE(db.scalar("select NAZEV from OBJEKTY where MAININDEX=1").toString(), QStringLiteral("Sklad"));
}

void TestCustomerPanels::fieldsSavedToTheirColumns_data()
{
    addPanelRows();
}

void TestCustomerPanels::fieldsSavedToTheirColumns()
{
    QFETCH(int, level);
    QFETCH(FieldValues, fields);

    TestDatabase db;
    insertRegister(db);
    TabHarness h(db);
    // Record 1 of the row's level is shown before its inputs are filled.
    QVERIFY(h.tab->selectNode(level, 1));

    // setValue accepts the raw value for every kind of input: text, check box, combo box or price.
    for (const fixture::FieldValue &f : fields)
        h.setValue(f.field, f.value);
    h.clickButton(saveButtonOf(level));

    QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
    for (const fixture::FieldValue &f : fields) {
        // The column must hold the raw value, not the shown text. For example, CENA holds "2500"
        // even though its input shows the formatted text.
        const QString stored = storedText(db, level, f.column);
        QVERIFY2(
            stored == f.value,
            qPrintable(
                QStringLiteral("%1 wrote \"%2\" into %3, expected \"%4\"").arg(f.field, stored, f.column, f.value)));
    }
}

void TestCustomerPanels::fieldsShowTheirColumns_data()
{
    addPanelRows();
}

void TestCustomerPanels::fieldsShowTheirColumns()
{
    QFETCH(int, level);
    QFETCH(FieldValues, fields);

    TestDatabase db;
    insertRegister(db);
    // The values are written into the row before the harness exists, so the panel loads them when
    // the record is selected.
    for (const fixture::FieldValue &f : fields)
        db.exec(QStringLiteral("update %1 set %2=? where MAININDEX=1").arg(tableOf(level), f.column), {f.value});
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(level, 1));

    for (const fixture::FieldValue &f : fields) {
        const QString shown = h.value(f.field);
        // shownText is the fourth value where one is given, such as "2 500,00" for a CENA of 2500,
        // and the raw value otherwise.
        QVERIFY2(shown == f.shownText(),
                 qPrintable(QStringLiteral("%1 shows \"%2\", its column %3 holds \"%4\", to be shown as \"%5\"")
                                .arg(f.field, shown, f.column, f.value, f.shownText())));
    }
    QVERIFY(h.messages.shown().isEmpty());
    // Loading a record must not mark it changed.
    QVERIFY(!h.state().unsavedChanges);
}

// A customer or object that got an object or a system on another workstation after this
// one showed it without any is not deleted: the refusal says why, record and node stay.
void TestCustomerPanels::childAddedElsewhereStopsTheDelete_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("insertElsewhere");
    QTest::addColumn<QStringList>("messages");

    // Customer 2 and object 2 (which has no system) are shown with no children. The other
    // workstation then adds one, and the check at delete time finds it in the database.
    QTest::newRow("customer") << int(LevelCustomer) << 2
                              << "insert into OBJEKTY (MAININDEX, NAZEV, ZAKAZNIK, ENABLED, TYP) values (99, "
                                 "'Nový', 2, 1, 0)"
                              << QStringList{
                                     "Opravdu vymazat tohoto zákazníka?",
                                     "K tomuto zákaznikovi je přiřazen nejméně jeden objekt. Operaci nelze provést."};
    QTest::newRow("object") << int(LevelObject) << 2
                            << "insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (99, 2, 1)"
                            << QStringList{"Opravdu vymazat tento objekt?",
                                           "V tomto objektu jsou nainstalované systémy. Operaci nelze provést."};
}

void TestCustomerPanels::childAddedElsewhereStopsTheDelete()
{
    QFETCH(int, level);
    QFETCH(int, key);
    QFETCH(QString, insertElsewhere);
    QFETCH(QStringList, messages);

    TestDatabase db;
    insertRegister(db);
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(level, key));
    // The tree still shows no child, so the refusal can only come from a fresh read.
    QCOMPARE(h.node(level, key)->childCount(), 0);
    db.exec(insertElsewhere);
    h.messages.answerNext(Answer::Yes);
    h.clickButton(level == LevelCustomer ? "ButtonOdstranitZakaznik" : "ButtonOdstranitObjekt");

    QCOMPARE(h.messages.texts(), messages);
    QCOMPARE(h.messages.shown().last().title, QStringLiteral("URSA"));
    // The refusal is an error box titled "URSA", and both the row and its node remain.
    QCOMPARE(h.messages.shown().last().icon, Messages::Icon::Error);
    QCOMPARE(db.scalar(QStringLiteral("select count(*) from %1 where MAININDEX=?").arg(tableOf(level)), {key}).toInt(),
             1);
    QVERIFY(h.node(level, key));
}

void TestCustomerPanels::recordDeletedElsewhere_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("messages");

    // Records without children, so that "Odstranit" gets as far as the database.
    const QList<std::pair<int, int>> records{{LevelCustomer, 2}, {LevelObject, 2}, {LevelSystem, 1}};
    const QStringList names{"customer", "object", "installed system"};
    const QStringList questions{"Opravdu vymazat tohoto zákazníka?", "Opravdu vymazat tento objekt?",
                                "Opravdu vymazat tento systém?"};
    for (const auto &[level, key] : records) {
        // The name, question, button and field lists are all indexed by level.
        const QString name = names.at(level);
        // Three actions per record make nine rows. Only a delete asks its question before the
        // missing-record error.
        QTest::newRow(qPrintable(name + ", shown")) << level << key << "show" << QStringList{missingRecord};
        QTest::newRow(qPrintable(name + ", saved")) << level << key << "save" << QStringList{missingRecord};
        QTest::newRow(qPrintable(name + ", deleted"))
            << level << key << "delete" << QStringList{questions.at(level), missingRecord};
    }
}

void TestCustomerPanels::recordDeletedElsewhere()
{
    QFETCH(int, level);
    QFETCH(int, key);
    QFETCH(QString, action);
    QFETCH(QStringList, messages);

    TestDatabase db;
    insertRegister(db);
    TabHarness h(db);
    const QString deleteOnAnotherWorkstation = QStringLiteral("delete from %1 where MAININDEX=?").arg(tableOf(level));

    // For "show", the row is gone before its node is clicked. Expanding the tree first makes
    // nested object and system nodes clickable.
    if (action == "show") {
        db.exec(deleteOnAnotherWorkstation, {key});
        h.tab->tree()->expandAll();
        h.click(h.node(level, key));
    } else {
        // For "save" and "delete", the record is shown first and only then removed by the other
        // workstation.
        QVERIFY(h.tab->selectNode(level, key));
        db.exec(deleteOnAnotherWorkstation, {key});
        if (action == "save") {
            // One field is changed so the save has something to write.
            h.setValue(QStringList{"zakNazev", "objNazev", "soPopis"}.at(level), "Změna");
            h.clickButton(saveButtonOf(level));
        } else {
            h.messages.answerNext(Answer::Yes);
            h.clickButton(
                QStringList{"ButtonOdstranitZakaznik", "ButtonOdstranitObjekt", "ButtonOdstranitSysobj"}.at(level));
        }
    }

    QCOMPARE(h.messages.texts(), messages);
    QCOMPARE(h.messages.shown().last().icon, Messages::Icon::Error);
    // The vanished record's node is removed from the tree.
    QVERIFY(!h.node(level, key));
    // Another record is current and shown, with nothing left to save.
    const NodeTag current = nodeTag(h.tab->tree()->currentItem());
    QVERIFY(current.isValid());
    // The group of whatever level is now current is visible, whichever level the vanished record
    // had.
    QVERIFY(h.find<QWidget>(QStringList{"GroupZakaznik", "GroupObjekt", "GroupSysobj"}.at(current.level))->isVisible());
    QVERIFY(!h.state().unsavedChanges);
    // Exactly one item is selected, and it is the current one.
    QCOMPARE(h.tab->tree()->selectedItems(), QList<QTreeWidgetItem *>{h.tab->tree()->currentItem()});
}

void TestCustomerPanels::twoWorkstationsSaveFieldByField_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<FieldValues>("mine");   // what this user changes in the panel
    QTest::addColumn<FieldValues>("theirs"); // what another workstation stores meanwhile
    QTest::addColumn<QStringList>("kept");   // the fields named to the user, in the panel's order

    const QStringList names{"customer", "object", "installed system"};
    for (int level : {int(LevelCustomer), int(LevelObject), int(LevelSystem)}) {
        const QList<MergeField> fields = mergeFields(level);
        // Builds a row's field list. Parity -1 takes every field, 0 the even indexes and 1 the odd
        // ones. The second argument chooses the other workstation's values and shown texts or this
        // user's.
        const auto pick = [&fields](int parity, bool theirValues) {
            FieldValues picked;
            for (int i = 0; i < fields.size(); ++i) {
                const MergeField &f = fields.at(i);
                if (parity < 0 || i % 2 == parity)
                    picked.append({f.field, f.column, theirValues ? f.theirs : f.mine,
                                   theirValues ? f.theirsShown : f.mineShown});
            }
            return picked;
        };
        // The captions expected in the notice for the fields at one parity. For the customer with
        // parity 0 these are Název, Adresa 2. řádek, PSČ, DIČ, Tel and Fax, while Aktivní at index
        // 12 drops out because both set it to 0.
        const auto keptOf = [&fields](int parity) {
            QStringList kept;
            for (int i = parity; i < fields.size(); i += 2) {
                // A check box has one other value: both set it alike.
                if (fields.at(i).theirs != fields.at(i).mine)
                    kept << QString::fromUtf8(fields.at(i).caption);
            }
            return kept;
        };
        const QString name = names.at(level);
        // Both sides change disjoint halves, so no field conflicts and no notice is expected.
        QTest::newRow(qPrintable(name + ": other fields each"))
            << level << pick(0, false) << pick(1, true) << QStringList();
        QTest::newRow(qPrintable(name + ": other fields each, swapped"))
            << level << pick(1, false) << pick(0, true) << QStringList();
        // The user changes every field and the other workstation changes the even ones to other
        // values, so the even fields with differing values conflict.
        QTest::newRow(qPrintable(name + ": the same fields to other values"))
            << level << pick(-1, false) << pick(0, true) << keptOf(0);
        QTest::newRow(qPrintable(name + ": the same fields to other values, swapped"))
            << level << pick(-1, false) << pick(1, true) << keptOf(1);
        // Both set the even fields to the same values, which is not a conflict.
        QTest::newRow(qPrintable(name + ": the same fields to the same values"))
            << level << pick(-1, false) << pick(0, false) << QStringList();
    }
}

// The panel shows a record, another workstation stores changes to it, then the user
// saves: the fields only one of them changed are stored as that one left them; a
// field both changed to different values keeps the other's value, is named in one
// notice and is shown as stored. The panel then holds the stored row.
void TestCustomerPanels::twoWorkstationsSaveFieldByField()
{
    QFETCH(int, level);
    QFETCH(FieldValues, mine);
    QFETCH(FieldValues, theirs);
    QFETCH(QStringList, kept);

    TestDatabase db;
    insertRegister(db);
    // Object type 2, which the other workstation's TYP value needs.
    db.exec("insert into TYPYOBJ (MAININDEX, ZKRATKA, POPIS) values (2, 'BD', 'Bytový dům')");
    // A divisible system connected to a monitoring station, so that every connection
    // field is the user's to change.
    db.exec("update SYSOBJ set SYSTEM=2, PCO=1, PCO_OD='04.05.2021' where MAININDEX=1");
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(level, 1));

    // The user's edits are in the panel before the other workstation updates the row.
    for (const fixture::FieldValue &f : mine)
        h.setValue(f.field, f.value);
    // The other workstation: a connection of its own to the same database.
    for (const fixture::FieldValue &f : theirs)
        db.exec(QStringLiteral("update %1 set %2=? where MAININDEX=1").arg(tableOf(level), f.column), {f.value});
    h.clickButton(saveButtonOf(level));

    if (kept.isEmpty()) {
        QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
    } else {
        QCOMPARE(h.messages.texts(), QStringList{keptFieldsNotice(kept)});
        QCOMPARE(h.messages.shown().first().icon, Messages::Icon::Warning);
    }
    // The user's values are expected unless the other workstation stored one for the same field.
    // Inserting theirs second overwrites those entries.
    QMap<QString, fixture::FieldValue> expected;
    for (const fixture::FieldValue &f : mine)
        expected.insert(f.field, f);
    for (const fixture::FieldValue &f : theirs)
        expected.insert(f.field, f); // the other's value stays where it stored one
    // Every field either side touched is checked in both the column and the input, so the panel is
    // refreshed to the stored row.
    for (const fixture::FieldValue &f : std::as_const(expected)) {
        const QString stored = storedText(db, level, f.column);
        QVERIFY2(stored == f.value,
                 qPrintable(QStringLiteral("%1 holds \"%2\", expected \"%3\"").arg(f.column, stored, f.value)));
        const QString shown = h.value(f.field);
        QVERIFY2(shown == f.shownText(),
                 qPrintable(QStringLiteral("%1 shows \"%2\", stored is \"%3\", to be shown as \"%4\"")
                                .arg(f.field, shown, f.value, f.shownText())));
    }
    QVERIFY(!h.state().unsavedChanges);
    // When the name was touched, the tree node's text follows the stored name.
    for (const char *nameField : {"zakNazev", "objNazev"}) {
        if (expected.contains(nameField))
            QCOMPARE(h.node(level, 1)->text(0), expected.value(nameField).value);
    }

    // The panel holds the stored row: saving again writes nothing and says nothing.
    h.messages.clear();
    h.clickButton(saveButtonOf(level));
    QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
    for (const fixture::FieldValue &f : std::as_const(expected))
        QCOMPARE(storedText(db, level, f.column), f.value);
}

void TestCustomerPanels::readOnlyLevelsNeverWrite_data()
{
    addPanelRows();
}

void TestCustomerPanels::readOnlyLevelsNeverWrite()
{
    QFETCH(int, level);
    QFETCH(FieldValues, fields);

    TestDatabase db;
    insertRegister(db);
    // The harness is built with its second argument set; every field of the shown level must then
    // be refused for editing.
    TabHarness h(db, true);
    QVERIFY(h.tab->selectNode(level, 1));

    for (const fixture::FieldValue &f : fields)
        QVERIFY2(!h.isEditable(f.field), qPrintable(f.field));
    // Typing changes nothing.
    const QString firstField = fields.first().field;
    const QString shown = h.value(firstField);
    // Keys are typed only where the first field is a line edit, and its shown value must not
    // change.
    if (auto *edit = h.tab->findChild<QLineEdit *>(firstField))
        QTest::keyClicks(edit, "X");
    QCOMPARE(h.value(firstField), shown);

    // Should a field change anyway, neither "Zapsat" nor the unsaved-changes question writes it.
    QList<QString> before;
    // The columns are read before each field is forced to its row value, which the later
    // comparisons use.
    for (const fixture::FieldValue &f : fields) {
        before << storedText(db, level, f.column);
        h.setValue(f.field, f.value);
    }
    auto *panel = h.find<RecordPanel>(QStringList{"GroupZakaznik", "GroupObjekt", "GroupSysobj"}.at(level));
    // A direct save on the panel reports Refused.
    QCOMPARE(panel->save(), WorkOutcome::Refused);
    // Leaving the record does not write the forced values. No question is shown, and confirmLeave
    // lets the move to customer 2 go ahead.
    QVERIFY(h.tab->selectNode(LevelCustomer, 2));
    QVERIFY(h.tab->confirmLeave());

    QVERIFY2(h.messages.shown().isEmpty(), qPrintable(h.messages.texts().join('\n')));
    for (int i = 0; i < fields.size(); ++i)
        QVERIFY2(storedText(db, level, fields.at(i).column) == before.at(i), qPrintable(fields.at(i).field));
    // The move went through, so customer 2 is current.
    QCOMPARE(nodeTag(h.tab->tree()->currentItem()), (NodeTag{LevelCustomer, 2}));
}

QTEST_MAIN(TestCustomerPanels)
#include "tst_customerpanels.moc"
