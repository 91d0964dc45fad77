// The customer tree: loading, icons, order, the children read when a customer is opened
// or a node is asked for, the unsaved-changes guard and the context menu.

#include "app/asidereading.h"
#include "customers/customertree.h"
#include "customers/customertreenodes.h"
#include "customers/nodetag.h"
#include "customers/treeicons.h"
#include "customersfixture.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <future>

using namespace ursa;
using Answer = Messages::Answer;

namespace {

// "11 01" -> objects (enabled, contract) = (1, 1), (0, 1)
QList<QPair<int, int>> objectFlags(const QString &text)
{
    QList<QPair<int, int>> flags;
    // Splitting with SkipEmptyParts makes an empty text give an empty list, which is how the rows
    // without objects insert none; each pair must have at least two characters, read by
    // QChar::digitValue.
    for (const QString &pair : text.split(' ', Qt::SkipEmptyParts))
        flags.append({pair.at(0).digitValue(), pair.at(1).digitValue()});
    return flags;
}

// Collects the icon number of each direct child of a customer, in tree order, so a customer with
// objects "10 01 11" yields one entry per object, e.g. "3 4 9"; grandchildren are not visited.
QStringList objectIcons(QTreeWidgetItem *customer)
{
    QStringList icons;
    for (int i = 0; i < customer->childCount(); ++i)
        icons << QString::number(nodeIcon(customer->child(i)));
    return icons;
}

// Every node the tree holds, in tree order: indented by level, "text icon #key".
void describeNodes(QTreeWidgetItem *parent, int depth, QStringList &lines)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *node = parent->child(i);
        // Each node becomes one line: two spaces per depth, the node text, its icon number and its
        // tag key; a system two levels down reads like "    Esser IQ8 2 #2".
        lines << QStringLiteral("%1%2 %3 #%4")
                     .arg(QString(depth * 2, QLatin1Char(' ')), node->text(0))
                     .arg(nodeIcon(node))
                     .arg(nodeTag(node).key);
        // Recursing right after appending the node gives a pre-order walk, so every node is
        // followed by its whole subtree before its next sibling.
        describeNodes(node, depth + 1, lines);
    }
}

// Starting at the invisible root puts the customers at depth 0, objects at depth 1 and systems at
// depth 2. Only nodes already in the tree are listed, so unopened customers show no children.
QStringList treeNodes(QTreeWidget *tree)
{
    QStringList lines;
    describeNodes(tree->invisibleRootItem(), 0, lines);
    return lines;
}

// Customers in Czech order with a tie, marks, an inactive customer and one without
// objects (first, so that it is current and no customer is opened at the start); an
// installed system whose catalogue system is missing.
void insertLargerRegister(TestDatabase &db)
{
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Hrad");
    fixture::insertCustomer(db, 2, "Chata", 0);
    fixture::insertCustomer(db, 3, "Cukrárna");
    // The second "Hrad" ties with key 1 on the name; largerRegisterNodes expects key 1 before key
    // 4.
    fixture::insertCustomer(db, 4, "Hrad");
    fixture::insertCustomer(db, 5, "Čeněk");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertObject(db, 2, 1, "Šatna", 1, 1);
    fixture::insertObject(db, 3, 2, "Zahrada", 0, 1);
    fixture::insertObject(db, 4, 4, "Sál");
    fixture::insertObject(db, 5, 5, "Dům");
    fixture::insertObject(db, 6, 5, "Dům");
    fixture::insertSystem(db, {1, 2, 1, 1});
    fixture::insertSystem(db, {2, 2, 3, 1, 1});
    fixture::insertSystem(db, {3, 2, 2});
    fixture::insertSystem(db, {4, 4, 4});
    fixture::insertSystem(db, {6, 3, 5});
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (5, 5, 99)");
}

// "Alfa" without objects (current at the start) and "Beta" with object 1 "Sklad" and
// its installed system 1 (Galaxy Flex), not opened.
void insertBetaWithAnObject(TestDatabase &db)
{
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertCustomer(db, 2, "Beta");
    fixture::insertObject(db, 1, 2, "Sklad");
    fixture::insertSystem(db, {1, 1, 1});
}

// The whole tree once every customer is opened, in describeNodes form. Cukrárna has no children,
// and installed system 5, whose catalogue system is 99, never appears.
const QStringList largerRegisterNodes{
    "Cukrárna 5 #3",
    "Čeněk 5 #5",
    "  Dům 3 #5",
    "  Dům 3 #6",
    "Hrad 7 #1",
    "  Sklad 3 #1",
    "  Šatna 9 #2",
    "    Esser IQ8 2 #2",
    "    Galaxy Flex 0 #1",
    "    Jablotron JA-100 1 #3",
    "Hrad 5 #4",
    "  Sál 3 #4",
    "    Malá ústředna 1 #4",
    "Chata 6 #2",
    "  Zahrada 4 #3",
    "    Dvojitá ústředna 1 #6",
};

} // namespace

// Each slot ending in _data fills a table for the slot of the same name, which QtTest runs once
// per row. Every test builds its own TestDatabase and a TabHarness over it, so no tree or row
// carries over between tests.
class TestCustomerTree : public QObject
{
    Q_OBJECT

private slots:
    void customerAndObjectIcons_data();
    void customerAndObjectIcons();
    void systemIcons_data();
    void systemIcons();
    void shownPictureFollowsTheNodesNumber();
    void loadSortsEveryLevelInCzechAndFillsPickers();
    void loadEndsAtMissingParent_data();
    void loadEndsAtMissingParent();
    void childrenAreReadWhenACustomerIsOpened();
    void expandAllAndOpeningOneByOneGiveTheSameTree_data();
    void expandAllAndOpeningOneByOneGiveTheSameTree();
    void expandAllThatCannotReadChangesNothing();
    void expandAllAfterChangesMeanwhile_data();
    void expandAllAfterChangesMeanwhile();
    void nodeOfAnUnopenedCustomerIsFoundByKey_data();
    void nodeOfAnUnopenedCustomerIsFoundByKey();
    void wizardRowsUnderAnUnopenedCustomerAreAddedOnce();
    void unopenedCustomerWithObjectsIsNotDeleted();
    void guard_data();
    void guard();
    void guardYesLandsOnTheClickedNodeAfterResorting_data();
    void guardYesLandsOnTheClickedNodeAfterResorting();
    void guardYesAfterAFailedSave_data();
    void guardYesAfterAFailedSave();
    void contextMenu_data();
    void contextMenu();
    void editingButtonsFollowReadOnly_data();
    void editingButtonsFollowReadOnly();
};

void TestCustomerTree::customerAndObjectIcons_data()
{
    // Rows give the customer's ENABLED value, its objects as objectFlags text, and the expected
    // icon numbers of the customer and of each object in order.
    QTest::addColumn<int>("customerEnabled");
    QTest::addColumn<QString>("objects");
    QTest::addColumn<int>("customerIcon");
    QTest::addColumn<QString>("objectIcons");

    // Traced from the rows: the customer icon is 7 only where some object has both digits 1, and
    // otherwise 5 or 6 following the customer's own ENABLED value.
    QTest::newRow("active without objects") << 1 << "" << 5 << "";
    QTest::newRow("inactive without objects") << 0 << "" << 6 << "";
    QTest::newRow("inactive with an active contract object") << 0 << "11" << 7 << "9";
    QTest::newRow("active, only an inactive contract object") << 1 << "01" << 5 << "4";
    QTest::newRow("inactive, only an inactive contract object") << 0 << "01" << 6 << "4";
    QTest::newRow("active objects without contract") << 1 << "10 10" << 5 << "3 3";
    QTest::newRow("one contract object among others") << 1 << "10 01 11" << 7 << "3 4 9";
    // ENABLED 2 gives the same customer icon as ENABLED 0, and the object "21" the same icon as
    // "01", so only the value 1 counts as enabled.
    QTest::newRow("ENABLED 2 is not active") << 2 << "21" << 6 << "4";
}

void TestCustomerTree::customerAndObjectIcons()
{
    QFETCH(int, customerEnabled);
    QFETCH(QString, objects);
    QFETCH(int, customerIcon);
    QFETCH(QString, objectIcons);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Zákazník", customerEnabled);
    // Keys count up from 1 in the order of the pairs, and "Objekt 1", "Objekt 2" sort in that same
    // order, so child i of the customer is the object of pair i.
    int key = 0;
    for (const auto &[enabled, contract] : objectFlags(objects)) {
        ++key;
        // Names keep the rows in their order after sorting.
        fixture::insertObject(db, key, 1, QStringLiteral("Objekt %1").arg(key), enabled, contract);
    }
    // The harness is built only after all rows are written, so its load sees the customer and
    // every object.
    TabHarness h(db);

    QTreeWidgetItem *customer = h.node(LevelCustomer, 1);
    QVERIFY(customer);
    QCOMPARE(nodeIcon(customer), customerIcon);
    // The global qualifier is needed because the QFETCH variable objectIcons hides the helper of
    // the same name.
    QCOMPARE(::objectIcons(customer).join(' '), objectIcons);
    // Icon choice must never raise a message, whatever the flags.
    QVERIFY(h.messages.shown().isEmpty());
}

void TestCustomerTree::systemIcons_data()
{
    QTest::addColumn<int>("disabled");
    QTest::addColumn<int>("planovat");
    QTest::addColumn<int>("icon");

    // Read from the rows: PLANOVAT 0 with DISABLED not 1 gives icon 1; DISABLED 1 gives icon 2;
    // other PLANOVAT values give 0.
    QTest::newRow("planned") << 0 << 1 << 0;
    QTest::newRow("not planned") << 0 << 0 << 1;
    QTest::newRow("cancelled and planned") << 1 << 1 << 2;
    // Any nonzero PLANOVAT counts as planned, while for DISABLED only 1 counts as cancelled, as
    // the next row shows.
    QTest::newRow("PLANOVAT 2 counts as planned") << 0 << 2 << 0;
    QTest::newRow("DISABLED 2 is not cancelled") << 2 << 0 << 1;
}

void TestCustomerTree::systemIcons()
{
    QFETCH(int, disabled);
    QFETCH(int, planovat);
    QFETCH(int, icon);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Zákazník");
    fixture::insertObject(db, 1, 1, "Objekt");
    fixture::System system;
    system.disabled = disabled;
    system.planovat = planovat;
    // Only DISABLED and PLANOVAT differ from the default fixture system, whose key is 1 and whose
    // catalogue name is "Galaxy Flex".
    fixture::insertSystem(db, system);
    // A system whose catalogue system is missing is not shown.
    db.exec("insert into SYSOBJ (MAININDEX, OBJEKT, SYSTEM) values (2, 1, 99)");
    TabHarness h(db);

    // The row with catalogue system 99 gets no node, while the row with key 1 keeps its name from
    // the catalogue.
    QCOMPARE(nodeIcon(h.node(LevelSystem, 1)), icon);
    QVERIFY(!h.node(LevelSystem, 2));
    QCOMPARE(h.node(LevelSystem, 1)->text(0), QStringLiteral("Galaxy Flex"));
}

// The tree shows the picture of each node's number, and a new number (after a save) is
// shown at once.
void TestCustomerTree::shownPictureFollowsTheNodesNumber()
{
    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Zákazník");
    fixture::insertObject(db, 1, 1, "Objekt", 1, 1);
    fixture::insertSystem(db, fixture::System{});
    TabHarness h(db);
    auto *tree = h.find<QTreeWidget>(QStringLiteral("TVMain"));
    // Reads the picture the view is given through DecorationRole and compares its cache key with
    // treeIcon(number), so the check is about the picture drawn, not only the number stored on the
    // node.
    const auto shownPicture = [tree](QTreeWidgetItem *node) {
        const QModelIndex index = tree->indexFromItem(node);
        return tree->model()->data(index, Qt::DecorationRole).value<QIcon>().cacheKey();
    };

    // With one object that is both active and under contract and a default system, the three
    // levels show the customer-contract, object-contract and unplanned-system numbers.
    for (const auto &[level, number] :
         {std::pair{LevelCustomer, int(IconCustomerContract)}, std::pair{LevelObject, int(IconObjectContract)},
          std::pair{LevelSystem, int(IconSystemUnplanned)}}) {
        QTreeWidgetItem *node = h.node(level, 1);
        QVERIFY(node);
        QCOMPARE(nodeIcon(node), number);
        QCOMPARE(shownPicture(node), treeIcon(number).cacheKey());
    }

    QTreeWidgetItem *system = h.node(LevelSystem, 1);
    // The spy checks that setNodeIcon tells the model exactly once, for the changed node only, so
    // the view repaints at once without waiting for a reload.
    QSignalSpy changed(tree->model(), &QAbstractItemModel::dataChanged);
    setNodeIcon(system, IconSystemCancelled);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex(), tree->indexFromItem(system));
    QCOMPARE(shownPicture(system), treeIcon(IconSystemCancelled).cacheKey());
    // Changing the icon number leaves the node's tag, its level and key, as it was.
    QCOMPARE(nodeTag(system), (NodeTag{LevelSystem, 1}));
}

void TestCustomerTree::loadSortsEveryLevelInCzechAndFillsPickers()
{
    TestDatabase db;
    fixture::insertCodeLists(db);
    // Keys follow list order (Chata is 1, the second Hrad is 6), so the expected order shows C
    // before Č, H before Ch, and ties keeping both Hrad rows.
    const QStringList customers{"Chata", "Cukrárna", "Hrad", "Čeněk", "Ibis", "Hrad"};
    for (int i = 0; i < customers.size(); ++i)
        fixture::insertCustomer(db, i + 1, customers.at(i));
    const QStringList objects{"Zahrada", "Šatna", "Sklad", "Sál"};
    for (int i = 0; i < objects.size(); ++i)
        fixture::insertObject(db, i + 1, 3, objects.at(i));
    // Systems are inserted as 2, 1, 3 under object 2, yet they are expected by catalogue name, so
    // sorting goes by text, not by key or insertion.
    for (int system : {2, 1, 3}) {
        fixture::System s;
        s.key = system;
        s.object = 2;
        s.system = system;
        fixture::insertSystem(db, s);
    }
    TabHarness h(db);

    // Three progress steps for a full load; the missing-parent rows below stop at two or three,
    // depending on the level that fails.
    QCOMPARE(h.progressSteps, 3);
    QCOMPARE(childTexts(*h.tab, nullptr), QStringList({"Cukrárna", "Čeněk", "Hrad", "Hrad", "Chata", "Ibis"}));
    QTreeWidgetItem *castle = h.node(LevelCustomer, 3);
    h.tab->tree()->expandItem(castle); // its objects are read when it is opened
    QCOMPARE(childTexts(*h.tab, castle), QStringList({"Sál", "Sklad", "Šatna", "Zahrada"}));
    // Object key 2 is "Šatna", child of customer 3, which holds all three systems.
    QCOMPARE(childTexts(*h.tab, h.node(LevelObject, 2)), QStringList({"Esser IQ8", "Galaxy Flex", "Jablotron JA-100"}));

    // The first node is current and shown.
    QCOMPARE(h.tab->tree()->currentItem(), h.tab->tree()->topLevelItem(0));
    QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), QStringLiteral("Cukrárna"));
    QVERIFY(h.find<QWidget>("GroupZakaznik")->isVisible());

    // The pickers are filled only when the load completes; the missing-parent test expects them to
    // stay at zero items.
    QCOMPARE(h.find<QComboBox>("objPasmo")->count(), 2);
    QCOMPARE(h.find<QComboBox>("objKategorie")->count(), 2);
    QCOMPARE(h.find<QComboBox>("objTyp")->count(), 2);
    QCOMPARE(h.find<QComboBox>("soSystem")->count(), 6);
    QCOMPARE(h.find<QComboBox>("soJednotky")->count(), 4);
    // A fresh load, including filling the form with the first node, must not count as an unsaved
    // edit.
    QCOMPARE(h.state().unsavedChanges, false);
}

void TestCustomerTree::loadEndsAtMissingParent_data()
{
    QTest::addColumn<bool>("systemWithoutObject");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("progressSteps");

    // The message names the level and the key of the missing parent: an object of customer 99
    // gives "tab: 0 index: 99", a system of object 77 gives "tab: 1 index: 77".
    QTest::newRow("object without customer") << false << "nod nenalezen, tab: 0 index: 99" << 2;
    QTest::newRow("system without object") << true << "nod nenalezen, tab: 1 index: 77" << 3;
}

void TestCustomerTree::loadEndsAtMissingParent()
{
    QFETCH(bool, systemWithoutObject);
    QFETCH(QString, message);
    QFETCH(int, progressSteps);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertCustomer(db, 2, "Beta");
    fixture::insertObject(db, 1, 1, "Sklad");
    if (systemWithoutObject) {
        fixture::System orphan;
        orphan.object = 77;
        fixture::insertSystem(db, orphan);
    } else {
        fixture::insertObject(db, 2, 99, "Bez zákazníka");
    }
    TabHarness h(db);

    // Exactly one message, of kind "error", and the load stops there instead of skipping the
    // orphan row.
    QCOMPARE(h.messages.texts(), QStringList{message});
    QCOMPARE(h.messages.shown().first().kind, QStringLiteral("error"));
    QCOMPARE(h.progressSteps, progressSteps);
    // The nodes added so far stay; nothing is selected and the pickers stay empty.
    QCOMPARE(h.tab->tree()->topLevelItemCount(), 2);
    QVERIFY(h.node(LevelObject, 1));
    QVERIFY(h.tab->tree()->selectedItems().isEmpty());
    QCOMPARE(h.find<QComboBox>("objPasmo")->count(), 0);
    QCOMPARE(h.find<QComboBox>("soSystem")->count(), 0);
}

void TestCustomerTree::childrenAreReadWhenACustomerIsOpened()
{
    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertCustomer(db, 2, "Beta");
    fixture::insertCustomer(db, 3, "Gama");
    fixture::insertObject(db, 1, 2, "Sklad", 1, 1);
    fixture::insertSystem(db, {1, 1, 1});
    fixture::insertObject(db, 2, 3, "Dílna");
    TabHarness h(db);
    QTreeWidget *tree = h.tab->tree();
    QTreeWidgetItem *alfa = tree->topLevelItem(0);
    QTreeWidgetItem *beta = tree->topLevelItem(1);
    QTreeWidgetItem *gama = tree->topLevelItem(2);
    // Customers sort Alfa, Beta, Gama, so positions 0, 1 and 2 hold keys 1, 2 and 3.
    QCOMPARE(nodeTag(beta), (NodeTag{LevelCustomer, 2}));
    // Alfa has no objects, so being current at the start does not read any customer's children.
    QCOMPARE(tree->currentItem(), alfa);

    // At the start only the customers are read: those with objects show the expand mark
    // and carry the mark of their objects.
    for (QTreeWidgetItem *customer : {beta, gama}) {
        QVERIFY(childrenPending(customer));
        QCOMPARE(customer->childCount(), 0);
        QCOMPARE(customer->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    }
    // The icons come from the start-up reading alone: Beta's object is active under contract,
    // Gama's object is not, although neither customer's objects are in the tree yet.
    QCOMPARE(nodeIcon(beta), int(IconCustomerContract));
    QCOMPARE(nodeIcon(gama), int(IconCustomerActive));
    QVERIFY(!childrenPending(alfa));
    QCOMPARE(alfa->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);

    // Opening reads them then: an object written since the start is among them.
    fixture::insertObject(db, 3, 2, "Archiv");
    tree->expandItem(beta);
    QVERIFY(!childrenPending(beta));
    QCOMPARE(beta->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    QCOMPARE(childTexts(*h.tab, beta), QStringList({"Archiv", "Sklad"}));
    // Beta's children sort Archiv before Sklad, so Sklad is child 1 and carries the installed
    // system.
    QCOMPARE(childTexts(*h.tab, beta->child(1)), QStringList{"Galaxy Flex"});
    QCOMPARE(nodeIcon(beta->child(1)), int(IconObjectContract));
    // Opening one customer reads only that customer's children.
    QCOMPARE(gama->childCount(), 0);

    // Once: opening it again reads nothing.
    fixture::insertObject(db, 4, 2, "Brána");
    tree->collapseItem(beta);
    tree->expandItem(beta);
    QCOMPARE(childTexts(*h.tab, beta), QStringList({"Archiv", "Sklad"}));

    // A customer made current has its children read, closed as it is.
    h.click(gama);
    QCOMPARE(tree->currentItem(), gama);
    QVERIFY(!gama->isExpanded());
    QCOMPARE(childTexts(*h.tab, gama), QStringList{"Dílna"});
    // Lazy reading raises no message on the way.
    QVERIFY(h.messages.shown().isEmpty());
}

void TestCustomerTree::expandAllAndOpeningOneByOneGiveTheSameTree_data()
{
    QTest::addColumn<bool>("expandAll");
    // Both rows must end with the same tree, so the menu's action and single openings share one
    // result.
    QTest::newRow("Rozbalit vše") << true;
    QTest::newRow("each customer opened") << false;
}

void TestCustomerTree::expandAllAndOpeningOneByOneGiveTheSameTree()
{
    QFETCH(bool, expandAll);

    TestDatabase db;
    insertLargerRegister(db);
    TabHarness h(db);
    QTreeWidget *tree = h.tab->tree();
    // Cukrárna, key 3, has no objects and sorts first, so it is current and nothing is read at the
    // start.
    QCOMPARE(nodeTag(tree->currentItem()), (NodeTag{LevelCustomer, 3}));
    // Before any opening only the five customers are in the tree, each with its start-up icon.
    QCOMPARE(treeNodes(tree), QStringList({"Cukrárna 5 #3", "Čeněk 5 #5", "Hrad 7 #1", "Hrad 5 #4", "Chata 6 #2"}));

    if (expandAll) {
        h.tab->findChild<QAction *>("MenuRozbalitVse")->trigger();
    } else {
        // Opening from the last customer to the first still has to give the tree in sorted order.
        for (int i = tree->topLevelItemCount() - 1; i >= 0; --i)
            tree->expandItem(tree->topLevelItem(i));
    }
    QCOMPARE(treeNodes(tree), largerRegisterNodes);
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *customer = tree->topLevelItem(i);
        QVERIFY(!childrenPending(customer));
        // Every customer with children ends expanded; Cukrárna has none and may stay closed.
        QVERIFY(customer->childCount() == 0 || customer->isExpanded());
    }
    QVERIFY(h.messages.shown().isEmpty());
}

// "Rozbalit vše" reads aside: a failed reading shows the server's message once and leaves
// the tree as it was, each customer still opening with its children once the data is readable.
void TestCustomerTree::expandAllThatCannotReadChangesNothing()
{
    TestDatabase db;
    insertLargerRegister(db);
    TabHarness h(db);
    QTreeWidget *tree = h.tab->tree();
    // The tree before the failing attempt, compared after it to show nothing was added or removed.
    const QStringList before = treeNodes(tree);
    // Renaming the column makes any read of SYSOBJ.SYSTEM fail, so the reading of installed
    // systems errors out.
    db.exec("alter table SYSOBJ alter column SYSTEM to SYSTEM_JINAK");

    h.tab->findChild<QAction *>("MenuRozbalitVse")->trigger();
    // One failure gives exactly one message, whose text names the column that could not be read.
    QCOMPARE(h.messages.shown().size(), 1);
    QVERIFY2(h.messages.texts().constFirst().contains("SYSTEM"), qPrintable(h.messages.texts().join('\n')));
    QCOMPARE(treeNodes(tree), before);
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        QVERIFY(!tree->topLevelItem(i)->isExpanded());

    // Renaming it back and clearing the messages lets the same action succeed and give the full
    // tree without a new message.
    db.exec("alter table SYSOBJ alter column SYSTEM_JINAK to SYSTEM");
    h.messages.clear();
    h.tab->findChild<QAction *>("MenuRozbalitVse")->trigger();
    QCOMPARE(treeNodes(tree), largerRegisterNodes);
    QVERIFY(h.messages.shown().isEmpty());
}

// "Rozbalit vše" reads aside while the window answers: a customer made current meanwhile
// gets its children then and keeps that one copy; a customer deleted meanwhile is passed.
void TestCustomerTree::expandAllAfterChangesMeanwhile_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::newRow("made current meanwhile") << false;
    QTest::newRow("deleted meanwhile") << true;
}

void TestCustomerTree::expandAllAfterChangesMeanwhile()
{
    QFETCH(bool, deleted);
    TestDatabase db;
    insertLargerRegister(db);
    TabHarness h(db);
    QTreeWidget *tree = h.tab->tree();
    // Position 2 is customer key 1, "Hrad" with icon 7, still unopened.
    QTreeWidgetItem *hrad = tree->topLevelItem(2);
    QCOMPARE(nodeTag(hrad), (NodeTag{LevelCustomer, 1}));
    QVERIFY(childrenPending(hrad));

    // The reading waits until the window has changed the tree.
    std::promise<void> changed;
    // The hook runs as the aside reading starts and blocks it until the window's change below is
    // done; the one-minute wait bounds the block if the promise is never set.
    setAsideReadingStartHook([done = changed.get_future().share()] { done.wait_for(std::chrono::minutes(1)); });
    // A zero-delay timer runs only when the event loop turns, so the change happens while the
    // triggered action is waiting on the aside reading.
    QTimer::singleShot(0, tree, [&] {
        if (deleted) {
            delete hrad;
        } else {
            // Clicking reads this customer's children now; the reading aside must then not add a
            // second copy.
            h.click(hrad);
            QCOMPARE(childTexts(*h.tab, hrad), QStringList({"Sklad", "Šatna"}));
        }
        // Setting the promise releases the blocked reading, which then works on the tree as
        // changed.
        changed.set_value();
    });
    h.tab->findChild<QAction *>("MenuRozbalitVse")->trigger();
    // The hook is shared beyond this tab, so it is emptied before the next test.
    setAsideReadingStartHook({});

    QStringList expected = largerRegisterNodes;
    if (deleted) {
        // Removes the deleted customer's lines: "Hrad 7 #1" is at index 4 and "Hrad 5 #4" at index
        // 10, so the six lines from 4 up to 9, the customer and its subtree, go.
        const qsizetype first = expected.indexOf("Hrad 7 #1");
        expected.remove(first, expected.indexOf("Hrad 5 #4") - first);
    }
    QCOMPARE(treeNodes(tree), expected);
    QVERIFY(h.messages.shown().isEmpty());
}

void TestCustomerTree::nodeOfAnUnopenedCustomerIsFoundByKey_data()
{
    QTest::addColumn<bool>("select"); // false: looked up as the subsystem wizard does
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("path"); // empty: no such node

    // Each row is a node whose customer is unopened at the start; path lists the node texts from
    // its customer down to the node itself.
    QTest::newRow("object") << true << 1 << 3 << QStringList{"Chata", "Zahrada"};
    QTest::newRow("installed system") << true << 2 << 3 << QStringList{"Hrad", "Šatna", "Jablotron JA-100"};
    QTest::newRow("object, second of two equal names") << true << 1 << 6 << QStringList{"Čeněk", "Dům"};
    QTest::newRow("looked up: object") << false << 1 << 4 << QStringList{"Hrad", "Sál"};
    QTest::newRow("looked up: installed system")
        << false << 2 << 6 << QStringList{"Chata", "Zahrada", "Dvojitá ústředna"};
    QTest::newRow("system without catalogue system") << true << 2 << 5 << QStringList();
    QTest::newRow("no such object") << true << 1 << 77 << QStringList();
    QTest::newRow("looked up: no such system") << false << 2 << 77 << QStringList();
}

void TestCustomerTree::nodeOfAnUnopenedCustomerIsFoundByKey()
{
    QFETCH(bool, select);
    QFETCH(int, level);
    QFETCH(int, key);
    QFETCH(QStringList, path);

    TestDatabase db;
    insertLargerRegister(db);
    TabHarness h(db);
    QTreeWidget *tree = h.tab->tree();
    // Before the lookup the node is not loaded, so a find must read the customer's children
    // itself.
    QVERIFY(!findLoadedNode(tree, level, key));

    QTreeWidgetItem *node = nullptr;
    if (select) {
        // selectNode returns whether the node was found and made current; when it is not found the
        // current node is left alone.
        QCOMPARE(h.tab->selectNode(level, key), !path.isEmpty());
        node = tree->currentItem();
    } else {
        // The subsystem wizard finds the chosen customer's object through the tree alone.
        node = findNode(static_cast<const QTreeWidget *>(tree), level, key);
        QCOMPARE(node != nullptr, !path.isEmpty());
    }
    QVERIFY(h.messages.shown().isEmpty());
    if (path.isEmpty()) {
        if (select)
            QCOMPARE(nodeTag(node), (NodeTag{LevelCustomer, 3})); // the current node stays
        return;
    }
    QCOMPARE(nodeTag(node), (NodeTag{level, key}));
    QStringList texts;
    // Walks up through the parents, prepending each text, so the list runs from the customer down
    // to the node.
    for (QTreeWidgetItem *n = node; n; n = n->parent())
        texts.prepend(n->text(0));
    QCOMPARE(texts, path);
    // That customer's children are read, whole and in order, and no other customer's.
    QTreeWidgetItem *customer = nodeAtLevel(node, LevelCustomer);
    QVERIFY(!childrenPending(customer));
    // The line carries icon and key as well, so the two "Hrad" customers cannot be mixed up.
    const QString customerLine =
        QStringLiteral("%1 %2 #%3").arg(customer->text(0)).arg(nodeIcon(customer)).arg(nodeTag(customer).key);
    QStringList expected;
    bool below = false;
    // For the "object" row the customer line is "Chata 6 #2", so Zahrada and Dvojitá ústředna are
    // kept and every other customer's children are dropped.
    for (const QString &line : largerRegisterNodes) {
        const bool isCustomer = !line.startsWith(QLatin1Char(' '));
        if (isCustomer)
            below = line == customerLine;
        if (isCustomer || below)
            expected << line;
    }
    QCOMPARE(treeNodes(tree), expected);
    if (select) {
        // Made current and shown, with its parents opened.
        QCOMPARE(tree->selectedItems(), QList<QTreeWidgetItem *>{node});
        QVERIFY(node->parent()->isExpanded());
        if (level == LevelObject)
            QCOMPARE(h.find<QLineEdit>("objNazev")->text(), path.last());
        else
            QCOMPARE(h.find<QComboBox>("soSystem")->currentText(), path.last());
    }
}

void TestCustomerTree::wizardRowsUnderAnUnopenedCustomerAreAddedOnce()
{
    TestDatabase db;
    insertBetaWithAnObject(db);
    // The generator is restarted so the new object's key comes from it; the test expects 101, not
    // a key next to the fixture's.
    db.exec("alter table OBJEKTY alter column MAININDEX restart with 100");
    TabHarness h(db);
    QTreeWidgetItem *beta = h.tab->tree()->topLevelItem(1);
    QVERIFY(childrenPending(beta));

    // Only the object and the customer key are set, so the wizard adds just one object under Beta.
    WizardRows rows;
    ObjectRecord object;
    object.name = QStringLiteral("Archiv");
    object.active = true;
    object.contract = true;
    rows.object = object;
    rows.customerKey = 2;
    const CustomersTab::AddedRows added = h.tab->addWizardRows(rows, QString());

    QVERIFY2(added.written, qPrintable(h.messages.texts().join('\n')));
    // The returned last node is the new object, made current.
    QCOMPARE(nodeTag(added.lastNode), (NodeTag{LevelObject, 101}));
    QCOMPARE(h.tab->tree()->currentItem(), added.lastNode);
    // Adding under an unopened customer reads its children and adds the new one once: Archiv and
    // Sklad, with no duplicate of the new row.
    QCOMPARE(childTexts(*h.tab, beta), QStringList({"Archiv", "Sklad"}));
    QCOMPARE(childTexts(*h.tab, beta->child(1)), QStringList{"Galaxy Flex"});
    // The new object is active under contract, and the customer's icon shows it.
    QCOMPARE(nodeIcon(beta), int(IconCustomerContract));
    QVERIFY(h.messages.shown().isEmpty());
}

void TestCustomerTree::unopenedCustomerWithObjectsIsNotDeleted()
{
    TestDatabase db;
    insertBetaWithAnObject(db);
    TabHarness h(db);
    QTreeWidgetItem *beta = h.tab->tree()->topLevelItem(1);
    QVERIFY(childrenPending(beta));

    // Beta is made current without being opened, so its objects are not in the tree when the
    // delete is asked for.
    h.click(beta);
    // The queued answer confirms the delete question, so the refusal must come from the check for
    // objects in the database, not from the user.
    h.messages.answerNext(Answer::Yes);
    h.clickButton("ButtonOdstranitZakaznik");

    QCOMPARE(h.messages.texts().last(),
             QStringLiteral("K tomuto zákaznikovi je přiřazen nejméně jeden objekt. Operaci nelze provést."));
    // The customer row is still in the table and its node stays current.
    QCOMPARE(db.scalar("select count(*) from ZAKAZNIC where MAININDEX=2").toInt(), 1);
    QCOMPARE(h.tab->tree()->currentItem(), beta);
}

void TestCustomerTree::guard_data()
{
    QTest::addColumn<bool>("byProgram");
    QTest::addColumn<QString>("typed"); // empty: no edit
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<int>("currentKey");
    QTest::addColumn<QStringList>("messages");

    // Every row that edits the name expects this question first, followed in one row by the
    // refused-save message.
    const QString question = QStringLiteral("Mají se změny v aktuálním formuláři uložit?");
    QTest::newRow("no edit, no question") << false << "" << int(Answer::Cancel) << "Alfa" << 2 << QStringList();
    QTest::newRow("yes saves") << false << "Alfa nová" << int(Answer::Yes) << "Alfa nová" << 2 << QStringList{question};
    // "--" is refused as a name: the row keeps "Alfa" stored, yet the selection still moves on to
    // Beta.
    QTest::newRow("yes moves on after a refused save")
        << false << "--" << int(Answer::Yes) << "Alfa" << 2
        << QStringList{question, QStringLiteral("Musíte zadat název zákazníka.")};
    QTest::newRow("no discards") << false << "Alfa nová" << int(Answer::No) << "Alfa" << 2 << QStringList{question};
    QTest::newRow("cancel keeps the node")
        << false << "Alfa nová" << int(Answer::Cancel) << "Alfa" << 1 << QStringList{question};
    // A selection made by code through selectNode goes through the same question, and Cancel makes
    // it return false.
    QTest::newRow("program's selection is guarded too")
        << true << "Alfa nová" << int(Answer::Cancel) << "Alfa" << 1 << QStringList{question};
}

void TestCustomerTree::guard()
{
    QFETCH(bool, byProgram);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, storedName);
    QFETCH(int, currentKey);
    QFETCH(QStringList, messages);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertCustomer(db, 2, "Beta");
    TabHarness h(db);
    // Alfa, key 1, is current at the start.
    QCOMPARE(nodeTag(h.tab->tree()->currentItem()).key, 1);

    if (!typed.isEmpty())
        h.setText("zakNazev", typed);
    // Typing into the name field marks unsaved changes; without typing there are none and no
    // question is asked.
    QCOMPARE(h.state().unsavedChanges, !typed.isEmpty());
    // The queued answer is used only if the question is asked; in the no-edit row it stays unused.
    h.messages.answerNext(Answer(answer));
    if (byProgram)
        QCOMPARE(h.tab->selectNode(LevelCustomer, 2), currentKey == 2);
    else
        h.click(h.node(LevelCustomer, 2));

    QCOMPARE(h.messages.texts(), messages);
    QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX=1").toString(), storedName);
    QTreeWidgetItem *current = h.tab->tree()->currentItem();
    QCOMPARE(nodeTag(current).key, currentKey);
    QCOMPARE(h.tab->tree()->selectedItems(), QList<QTreeWidgetItem *>{current});
    // The tree text of Alfa follows what is stored, so a saved rename shows in the tree at once.
    QCOMPARE(h.node(LevelCustomer, 1)->text(0), storedName);
    if (currentKey == 1) {
        // Kept: the edit is still in the field and still unsaved.
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), typed);
        QVERIFY(h.state().unsavedChanges);
    } else {
        QVERIFY(!h.state().unsavedChanges);
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), QStringLiteral("Beta"));
        // Going back to Alfa shows what is stored: the new name after Yes, the old one after No or
        // a refused save.
        h.click(h.node(LevelCustomer, 1));
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), storedName);
    }
}

void TestCustomerTree::guardYesLandsOnTheClickedNodeAfterResorting_data()
{
    QTest::addColumn<QStringList>("objects"); // keys 1, 2, 3; key 1 is renamed "Zeta", key 2 clicked
    QTest::addColumn<QStringList>("sorted");

    // Key 1 "Archiv" becomes "Zeta" and sorts last, so the clicked key 2 moves up one place: Beta,
    // Cyril, Zeta.
    QTest::newRow("clicked node moves up")
        << QStringList{"Archiv", "Beta", "Cyril"} << QStringList{"Beta", "Cyril", "Zeta"};
    // Czech order puts "Ch" after "H".
    QTest::newRow("clicked node moves up, Czech order")
        << QStringList{"Archiv", "Chodba", "Hala"} << QStringList{"Hala", "Chodba", "Zeta"};
}

void TestCustomerTree::guardYesLandsOnTheClickedNodeAfterResorting()
{
    QFETCH(QStringList, objects);
    QFETCH(QStringList, sorted);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    for (int key = 1; key <= objects.size(); ++key)
        fixture::insertObject(db, key, 1, objects.at(key - 1));
    TabHarness h(db);
    // Expanding reads the customer's objects, so selectNode finds object 1 among loaded nodes.
    h.tab->tree()->expandAll();
    QVERIFY(h.tab->selectNode(LevelObject, 1));

    // Saving the rename re-sorts the objects while the selection is moving to the clicked node.
    h.setText("objNazev", "Zeta");
    h.messages.answerNext(Answer::Yes);
    // The click on key 2 happens before the save; the save re-sorts the siblings while the
    // selection moves.
    h.click(h.node(LevelObject, 2));

    QCOMPARE(childTexts(*h.tab, h.node(LevelCustomer, 1)), sorted);
    // The node is looked up by key again, as the sort has moved it.
    QTreeWidgetItem *clicked = h.node(LevelObject, 2);
    QCOMPARE(h.tab->tree()->currentItem(), clicked);
    QCOMPARE(h.tab->tree()->selectedItems(), QList<QTreeWidgetItem *>{clicked});
    // objects.at(1) is the name of key 2, so the form shows the clicked object, not a row at its
    // old place.
    QCOMPARE(h.find<QLineEdit>("objNazev")->text(), objects.at(1));
    QVERIFY(!h.state().unsavedChanges);
}

void TestCustomerTree::guardYesAfterAFailedSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("lockedElsewhere");
    QTest::addColumn<bool>("deletedElsewhere");
    QTest::addColumn<QString>("message"); // part of the one message after the question
    QTest::addColumn<bool>("stays");

    // A failure of the database, or a text it cannot store, keeps the record and its edits ...
    QTest::newRow("row locked by another connection") << "Alfa nová" << true << false << "conflict" << true;
    QTest::newRow("Cyrillic") << "Alfa Ж" << false << false << "„Název“ obsahuje znak „Ж“" << true;
    QTest::newRow("Chinese") << "Alfa 中" << false << false << "„Název“ obsahuje znak „中“" << true;
    // ... a refused input or a record that is gone moves on.
    QTest::newRow("refused name") << "--" << false << false << "Musíte zadat název zákazníka." << false;
    QTest::newRow("record deleted elsewhere") << "Alfa nová" << false << true << "již v databázi neexistuje" << false;
}

void TestCustomerTree::guardYesAfterAFailedSave()
{
    QFETCH(QString, typed);
    QFETCH(bool, lockedElsewhere);
    QFETCH(bool, deletedElsewhere);
    QFETCH(QString, message);
    QFETCH(bool, stays);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertCustomer(db, 2, "Beta");
    TabHarness h(db);
    // Another connection holds the row, so the save's wait for the lock ends after one second and
    // reports the conflict.
    h.session.tMain().setLockTimeoutSeconds(1); // the wait ends, whatever its length
    QVERIFY(h.tab->selectNode(LevelCustomer, 1));
    h.setText("zakNazev", typed);
    if (deletedElsewhere)
        db.exec("delete from ZAKAZNIC where MAININDEX=1");
    if (lockedElsewhere) {
        // An update in a transaction of its own locks customer 1 until the rollback after the
        // click.
        db.transaction().start();
        db::Statement::run(db.transaction(), "update ZAKAZNIC set TEL='602' where MAININDEX=1");
    }

    h.messages.answerNext(Answer::Yes);
    h.click(h.node(LevelCustomer, 2));
    if (lockedElsewhere)
        db.transaction().rollback();

    // Exactly the question and one failure message: a failed save does not ask again or repeat
    // itself.
    QCOMPARE(h.messages.shown().size(), 2);
    QVERIFY2(h.messages.shown().last().text.contains(message), qPrintable(h.messages.texts().join('\n')));
    QTreeWidgetItem *current = h.tab->tree()->currentItem();
    QCOMPARE(h.tab->tree()->selectedItems(), QList<QTreeWidgetItem *>{current});
    if (stays) {
        QCOMPARE(nodeTag(current), (NodeTag{LevelCustomer, 1}));
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), typed);
        QVERIFY(h.state().unsavedChanges);
        QCOMPARE(db.scalar("select NAZEV from ZAKAZNIC where MAININDEX=1").toString(), QStringLiteral("Alfa"));
        QCOMPARE(current->text(0), QStringLiteral("Alfa"));
    } else {
        QCOMPARE(nodeTag(current), (NodeTag{LevelCustomer, 2}));
        QCOMPARE(h.find<QLineEdit>("zakNazev")->text(), QStringLiteral("Beta"));
        QVERIFY(!h.state().unsavedChanges);
        // A customer deleted elsewhere loses its node; after a refused name it keeps it.
        QCOMPARE(h.node(LevelCustomer, 1) == nullptr, deletedElsewhere);
    }
}

void TestCustomerTree::contextMenu_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("level"); // -1: empty tree
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("enabled"); // Nový zákazník, Nový objekt, Instalovat systém, Přidat subsystém

    // Outside read-only mode "Nový zákazník" is enabled only on the empty tree and on a customer,
    // and each other action at most at one level.
    QTest::newRow("empty tree") << false << -1 << 0 << "1000";
    QTest::newRow("customer") << false << 0 << 1 << "1100";
    QTest::newRow("object") << false << 1 << 1 << "0010";
    // System 1 is divisible and gets "Přidat subsystém"; its subsystem (key 2) and the undivisible
    // system (key 3) get no enabled action of the four.
    QTest::newRow("divisible system") << false << 2 << 1 << "0001";
    QTest::newRow("subsystem") << false << 2 << 2 << "0000";
    QTest::newRow("undivisible system") << false << 2 << 3 << "0000";
    // Read-only turns all four editing actions off at every level.
    QTest::newRow("read-only, empty tree") << true << -1 << 0 << "0000";
    QTest::newRow("read-only, customer") << true << 0 << 1 << "0000";
    QTest::newRow("read-only, object") << true << 1 << 1 << "0000";
    QTest::newRow("read-only, divisible system") << true << 2 << 1 << "0000";
}

void TestCustomerTree::contextMenu()
{
    QFETCH(bool, readOnly);
    QFETCH(int, level);
    QFETCH(int, key);
    QFETCH(QString, enabled);

    TestDatabase db;
    // The empty-tree rows insert nothing at all, not even the code lists, and select nothing.
    if (level >= 0) {
        fixture::insertCodeLists(db);
        fixture::insertCustomer(db, 1, "Alfa");
        fixture::insertObject(db, 1, 1, "Sklad");
        fixture::insertSystem(db, {1, 1, 2});          // JA-100, divisible
        fixture::insertSystem(db, {2, 1, 2, 0, 0, 1}); // its subsystem
        fixture::insertSystem(db, {3, 1, 1});          // Galaxy, not divisible
    }
    TabHarness h(db, readOnly);
    if (level >= 0)
        QVERIFY(h.tab->selectNode(level, key));

    auto *menu = h.find<QMenu>("TVMainPopupMenu");
    // Emitting aboutToShow runs the menu's update of its actions without the menu being shown.
    emit menu->aboutToShow();
    QString actual;
    for (const char *name : {"MenuNovyZakaznik", "MenuNovyObjekt", "MenuInstalovatSystem", "MenuPridatSubsystem"})
        actual += h.tab->findChild<QAction *>(name)->isEnabled() ? '1' : '0';
    QCOMPARE(actual, enabled);
    // Find, expand all and collapse all stay enabled in every row, read-only included.
    for (const char *name : {"MenuHledat", "MenuRozbalitVse", "MenuSbalitVse"})
        QVERIFY(h.tab->findChild<QAction *>(name)->isEnabled());
    QVERIFY(h.messages.shown().isEmpty());
}

void TestCustomerTree::editingButtonsFollowReadOnly_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("editor") << false;
    QTest::newRow("read-only") << true;
}

void TestCustomerTree::editingButtonsFollowReadOnly()
{
    QFETCH(bool, readOnly);

    TestDatabase db;
    fixture::insertCodeLists(db);
    fixture::insertCustomer(db, 1, "Alfa");
    fixture::insertObject(db, 1, 1, "Sklad");
    fixture::insertSystem(db, {});
    TabHarness h(db, readOnly);

    // Indexed by level, so the levels must be 0, 1 and 2 for customer, object and system, as in
    // contextMenu_data.
    const QList<QStringList> editing{
        {"ButtonZapsatZakaznik", "ButtonOdstranitZakaznik", "ButtonNovyZakaznik"},
        {"ButtonZapsatObjekt", "ButtonOdstranitObjekt", "ButtonNovyObjekt"},
        {"ButtonZapsatSysobj", "ButtonOdstranitSysobj", "ButtonNovySysobj", "Button31", "Button44"}};
    // Each level's node with key 1 is selected first, so its editing buttons are in their state
    // for that node.
    for (int level : {LevelCustomer, LevelObject, LevelSystem}) {
        QVERIFY(h.tab->selectNode(level, 1));
        for (const QString &name : editing.at(level))
            QVERIFY2(h.find<QPushButton>(name)->isEnabled() == !readOnly, qPrintable(name));
    }
    // These buttons stay enabled in both modes.
    for (const char *name : {"ButtonStornoSysobj", "Button30", "Button6"})
        QVERIFY2(h.find<QPushButton>(name)->isEnabled(), name);
}

// Creates the application object QtTest needs for widgets and runs every slot of the class, each
// data row in turn.
QTEST_MAIN(TestCustomerTree)
#include "tst_customertree.moc"
