// The customer and object panels: showing, saving, deleting, and failed writes.

#include "customersfixture.h"
#include "customers/customertreenodes.h"
#include "customers/nodetag.h"
#include "support/testdatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest>

using namespace ursa;
using Answer = Messages::Answer;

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
};

void TestCustomerPanels::customerSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ico");
    QTest::addColumn<QVariant>("otherIco");
    QTest::addColumn<QString>("refusal"); // empty: saved

    const QString noName = QStringLiteral("Musíte zadat název zákazníka.");
    const QString duplicate = QStringLiteral("Nelze zadat duplicitní IČO.");
    QTest::newRow("one ASCII letter") << "A" << "555" << QVariant("777") << "";
    QTest::newRow("a digit among accents") << "Č1" << "555" << QVariant("777") << "";
    QTest::newRow("spaces and punctuation") << " - . " << "555" << QVariant("777") << noName;
    QTest::newRow("accented capitals only") << "ČŘŽ" << "555" << QVariant("777") << noName;
    QTest::newRow("own IČO") << "Alfa" << "555" << QVariant("777") << "";
    QTest::newRow("another customer's IČO") << "Alfa" << "777" << QVariant("777") << duplicate;
    QTest::newRow("IČO with an apostrophe") << "Alfa" << "12'34" << QVariant("777") << "";
    QTest::newRow("IČO with an apostrophe, taken") << "Alfa" << "12'34" << QVariant("12'34") << duplicate;
    QTest::newRow("blank IČO is not tested") << "Alfa" << "  " << QVariant("  ") << "";
    QTest::newRow("empty IČO") << "Alfa" << "" << QVariant() << "";
}

void TestCustomerPanels::customerSave()
{
    QFETCH(QString, name);
    QFETCH(QString, ico);
    QFETCH(QVariant, otherIco);
    QFETCH(QString, refusal);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa", 1, "555");
    fixture::insertCustomer(db, 2, "Beta", 1, otherIco);
    fixture::insertObject(db, 1, 1, "Sklad", 1, 1);
    TabHarness h(db);
    QCOMPARE(nodeIcon(h.node(LevelCustomer, 1)), int(7));

    h.setText("zakNazev", name);
    h.setText("zakIco", ico);
    h.find<QCheckBox>("zakEnabled")->setChecked(false);
    h.clickButton("ButtonZapsatZakaznik");

    const bool saved = refusal.isEmpty();
    QCOMPARE(h.messages.texts(), saved ? QStringList() : QStringList{refusal});
    QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX=1").toString(), saved ? name : "Alfa");
    const QVariant storedIco = db.scalar("select ICO from ZAKAZNIC where MAININDEX=1");
    if (saved && ico.isEmpty())
        QVERIFY(storedIco.isNull());
    else
        QCOMPARE(storedIco.toString(), saved ? ico : "555");
    QTreeWidgetItem *node = h.node(LevelCustomer, 1);
    QCOMPARE(node->text(0), saved ? name : "Alfa");
    // A save sets 5 or 6; the contract mark 7 is not recomputed.
    QCOMPARE(nodeIcon(node), saved ? 6 : 7);
    QCOMPARE(h.state().unsavedChanges, !saved);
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

    h.messages.answerNext(Answer(answer));
    h.clickButton("ButtonOdstranitZakaznik");

    QCOMPARE(h.messages.texts(), messages);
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
    QTest::addColumn<QString>("objects"); // (enabled, contract) pairs
    QTest::addColumn<QString>("status");

    QTest::newRow("no objects") << "" << "ne";
    QTest::newRow("only an inactive contract object") << "01" << "ne";
    QTest::newRow("active objects without contract") << "10 10" << "ne";
    QTest::newRow("some active objects under contract") << "11 10" << "jen vybrané objekty";
    QTest::newRow("every active object under contract") << "11 11 00" << "všechny objekty";
}

void TestCustomerPanels::contractStatus()
{
    QFETCH(QString, objects);
    QFETCH(QString, status);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    int key = 0;
    for (const QString &pair : objects.split(' ', Qt::SkipEmptyParts)) {
        ++key;
        fixture::insertObject(db, key, 1, QStringLiteral("Objekt %1").arg(key), pair.at(0).digitValue(),
                              pair.at(1).digitValue());
    }
    TabHarness h(db);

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
    fixture::insertObject(db, 1, 1, "Dílna", 1, 0);
    fixture::insertObject(db, 2, 1, "Sklad", 1, 1);
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelObject, 1));

    h.find<QCheckBox>("objAktivni")->setChecked(active);
    h.find<QCheckBox>("objSmlouva")->setChecked(contract);
    h.clickButton("ButtonZapsatObjekt");

    QVERIFY(h.messages.shown().isEmpty());
    QCOMPARE(db.scalar("select ENABLED from OBJEKTY where MAININDEX=1").toInt(), int(active));
    QCOMPARE(db.scalar("select SMLOUVA from OBJEKTY where MAININDEX=1").toInt(), int(contract));
    QCOMPARE(nodeIcon(h.node(LevelObject, 1)), objectIcon);
    QCOMPARE(nodeIcon(h.node(LevelCustomer, 1)), customerIcon);
    QVERIFY(!h.state().unsavedChanges);
    QCOMPARE(h.services.calls, (QList<RecordingServices::Call>{{KindObjects, BothSides}}));
}

void TestCustomerPanels::objectSaveMovesRenamedNode()
{
    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    for (const auto &[key, name] : {std::pair{1, "Archiv"}, {2, "Chodba"}, {3, "Hala"}})
        fixture::insertObject(db, key, 1, QString::fromUtf8(name));
    TabHarness h(db);
    QVERIFY(h.tab->selectNode(LevelObject, 1));

    h.setText("objNazev", "Ii");
    h.clickButton("ButtonZapsatObjekt");

    QCOMPARE(childTexts(*h.tab, h.node(LevelCustomer, 1)), QStringList({"Hala", "Chodba", "Ii"}));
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
    db.exec("update OBJEKTY set PASMO=2, KATEGORIE=2, TYP=1 where MAININDEX=1");
    // Keys that no picker entry has (a zone added elsewhere after the start, a lost type).
    db.exec("update OBJEKTY set PASMO=99, KATEGORIE=null, TYP=55 where MAININDEX=2");
    TabHarness h(db);
    auto *zone = h.find<QComboBox>("objPasmo");
    auto *degree = h.find<QComboBox>("objKategorie");
    auto *type = h.find<QComboBox>("objTyp");

    QVERIFY(h.tab->selectNode(LevelObject, 1));
    QCOMPARE(zone->currentText(), QStringLiteral("P2"));
    QCOMPARE(degree->currentText(), QStringLiteral("S2"));
    QCOMPARE(type->currentText(), QStringLiteral("RD"));

    // The previous object's values must not stay on show.
    QVERIFY(h.tab->selectNode(LevelObject, 2));
    QCOMPARE(zone->currentIndex(), -1);
    QCOMPARE(degree->currentIndex(), -1);
    QCOMPARE(type->currentIndex(), -1);

    h.setText("objNazev", "Dílna 2");
    h.clickButton("ButtonZapsatObjekt");
    QVERIFY(h.messages.shown().isEmpty());
    QCOMPARE(db.scalar("select PASMO from OBJEKTY where MAININDEX=2").toInt(), 99);
    QVERIFY(db.scalar("select KATEGORIE from OBJEKTY where MAININDEX=2").isNull());
    QCOMPARE(db.scalar("select TYP from OBJEKTY where MAININDEX=2").toInt(), 55);

    // A zone added by a code-list editor: refilling the picker shows the stored key.
    db.exec("insert into PASMA (MAININDEX, NAZEV, ZKRATKA) values (99, 'Zbraslav', 'ZB')");
    h.tab->refillPanelPicker(CustomersTab::PanelPicker::Zones);
    QCOMPARE(zone->count(), 3);
    QCOMPARE(zone->currentText(), QStringLiteral("ZB"));
    QVERIFY(!h.state().unsavedChanges);

    // A value the user picks is written.
    zone->setCurrentIndex(zone->findText("P1"));
    QVERIFY(h.state().unsavedChanges);
    h.clickButton("ButtonZapsatObjekt");
    QCOMPARE(db.scalar("select PASMO from OBJEKTY where MAININDEX=2").toInt(), 1);
    QCOMPARE(db.scalar("select TYP from OBJEKTY where MAININDEX=2").toInt(), 55);
}

void TestCustomerPanels::failedWriteKeepsEditsAndTree_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("box"); // toggled too, so that a save would change the icon
    QTest::addColumn<QString>("button");

    QTest::newRow("customer") << int(LevelCustomer) << "zakNazev" << "zakEnabled" << "ButtonZapsatZakaznik";
    QTest::newRow("object") << int(LevelObject) << "objNazev" << "objSmlouva" << "ButtonZapsatObjekt";
    QTest::newRow("installed system") << int(LevelSystem) << "soPopis" << "soDisabled" << "ButtonZapsatSysobj";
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
    const QStringList textsBefore = childTexts(*h.tab, h.node(LevelCustomer, 1));
    const QList<int> iconsBefore{nodeIcon(h.node(LevelCustomer, 1)), nodeIcon(h.node(LevelObject, 1)),
                                 nodeIcon(h.node(LevelSystem, 1))};

    // Windows-1250 has no Cyrillic: the server refuses the text.
    const QString cyrillic = QStringLiteral("Sklad Склад");
    if (auto *memo = h.tab->findChild<QPlainTextEdit *>(field))
        memo->setPlainText(cyrillic);
    else
        h.setText(field, cyrillic);
    auto *toggle = h.find<QCheckBox>(box);
    toggle->setChecked(!toggle->isChecked());
    h.clickButton(button);

    QCOMPARE(h.messages.shown().size(), 1);
    QCOMPARE(h.messages.shown().first().kind, QStringLiteral("error"));
    QVERIFY2(h.messages.shown().first().text.contains("transliterate"), qPrintable(h.messages.texts().join('\n')));
    QCOMPARE(childTexts(*h.tab, h.node(LevelCustomer, 1)), textsBefore);
    QCOMPARE((QList<int>{nodeIcon(h.node(LevelCustomer, 1)), nodeIcon(h.node(LevelObject, 1)),
                         nodeIcon(h.node(LevelSystem, 1))}),
             iconsBefore);
    QVERIFY(h.services.calls.isEmpty());
    QVERIFY(h.state().unsavedChanges);
    const auto *memo = h.tab->findChild<QPlainTextEdit *>(field);
    QCOMPARE(memo ? memo->toPlainText() : h.find<QLineEdit>(field)->text(), cyrillic);
    QCOMPARE(db.scalar("select NAZEV from OBJEKTY where MAININDEX=1").toString(), QStringLiteral("Sklad"));
}

QTEST_MAIN(TestCustomerPanels)
#include "tst_customerpanels.moc"
