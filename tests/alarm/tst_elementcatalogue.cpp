// The element catalogue on the settings page " Prvky EZS ": the tree as it loads, removals
// and moves by dropping, each checked against the database.

#include "alarm/elementtree.h"
#include "alarm/elementtreepage.h"
#include "alarmfixture.h"
#include "platform/db/statement.h"
#include "support/testdatabase.h"

#include <QPushButton>
#include <QtTest>

using namespace ursa;
using alarmfixture::Workstation;

namespace {

// Groups: 1 Detektory > {2 PIR > 5 Alfa, 3 Akustika}, 4 Sirény; 6 Ztracená hangs below a
// group that does not exist. Elements: 10 Cidlo (PIR), 11 Bravo and 13 Ahoj (Detektory),
// 12 Klávesnice (no group), 14 Vedlejší (in the lost group), 15 Nikde (group 77 missing).
// Element 11 is placed in a zone.
void insertCatalogue(TestDatabase &db)
{
    const char *group = "insert into GRPPRVKYEZS (MAININDEX, PARENT, NAZEV, ZKRATKA) values (?, ?, ?, ?)";
    const QVariant top;
    db.exec(group, {1, top, "Detektory", "DET"});
    db.exec(group, {2, 1, "PIR", "PIR"});
    db.exec(group, {3, 1, "Akustika", "AK"});
    db.exec(group, {4, top, "Sirény", "SIR"});
    db.exec(group, {5, 2, "Alfa", "A"});
    db.exec(group, {6, 99, "Ztracená", "Z"});
    const char *element = "insert into PRVKYEZS (MAININDEX, \"GROUP\", NAZEV) values (?, ?, ?)";
    db.exec(element, {10, 2, "Cidlo"});
    db.exec(element, {11, 1, "Bravo"});
    db.exec(element, {12, top, "Klávesnice"});
    db.exec(element, {13, 1, "Ahoj"});
    db.exec(element, {14, 6, "Vedlejší"});
    db.exec(element, {15, 77, "Nikde"});
    alarmfixture::insertPlacement(db, 1, 1, 11, 2);
    alarmfixture::restartKeys(db);
}

// The tree as text: one line per node in tree order, two blanks of indent per level,
// "+" before a group.
void dumpNodes(const QTreeWidgetItem *node, int depth, QStringList &lines)
{
    const bool group = isGroupTag(ElementTreeWidget::tag(node));
    lines << QString(depth * 2, ' ') + (group ? "+" : "") + node->text(0);
    for (int i = 0; i < node->childCount(); ++i)
        dumpNodes(node->child(i), depth + 1, lines);
}

QStringList dump(const QTreeWidget *tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dumpNodes(tree->topLevelItem(i), 0, lines);
    return lines;
}

// Every parent link in the database: "g2:1" is group 2 in group 1, "e12:-" an element
// outside any group.
QString links(TestDatabase &db)
{
    QStringList result;
    auto &t = db.transaction();
    t.start();
    db::Statement rows(t, "select 'g', MAININDEX, PARENT from GRPPRVKYEZS union all "
                          "select 'e', MAININDEX, \"GROUP\" from PRVKYEZS order by 1 desc, 2");
    for (rows.execute(); rows.hasRow(); rows.next())
        result << rows.text(0) + QString::number(rows.integer(1)) + ":"
                      + (rows.isNull(2) ? QStringLiteral("-") : QString::number(rows.integer(2)));
    rows.close();
    t.commit();
    return result.join(' ');
}

const QString storedLinks = "g1:- g2:1 g3:1 g4:- g5:2 g6:99 e10:2 e11:1 e12:- e13:1 e14:6 e15:77";

const QStringList loadedTree = {
    "+Detektory", "  +Akustika", "  +PIR", "    +Alfa", "    Cidlo", "  Ahoj", "  Bravo", "+Sirény", "Klávesnice",
};

// The node with the tag; group tags are written as negative keys in the tables below.
QTreeWidgetItem *node(ElementTreeWidget *tree, int key)
{
    QTreeWidgetItem *found = tree->findNode(key < 0 ? groupTag(-key) : key);
    if (!found)
        qFatal("no node %d", key);
    return found;
}

// The catalogue above on a loaded page.
struct LoadedPage
{
    TestDatabase db;
    Workstation w{db};
    ElementTreePage page{w.session};
    LoadedPage()
    {
        insertCatalogue(db);
        page.load();
    }
};

} // namespace

class TestElementCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Groups before elements within each level, both by name, subgroups nested under their
    // group; what no top-level group leads to is left out.
    void loadOrder()
    {
        LoadedPage p;
        auto &[db, w, page] = p;
        QCOMPARE(dump(page.tree()), loadedTree);
        QCOMPARE(page.tree()->objectName(), QStringLiteral("TreeEZS"));
        QVERIFY(w.messages.shown().isEmpty());
        QVERIFY(!w.session.tMain().isActive());
    }

    void remove_data()
    {
        QTest::addColumn<int>("selected"); // negative: a group
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("linksAfter");

        const QString groupNotEmpty = "Nelze odstranit skupinu prvků, která není prázdná.";
        QTest::newRow("group with subgroups and elements") << -1 << groupNotEmpty << storedLinks;
        QTest::newRow("group whose element another workstation added")
            << -3 << groupNotEmpty << storedLinks + " e101:3";
        QTest::newRow("element placed in a zone")
            << 11 << "Prvek, který je používán, nemůže být odstraněn." << storedLinks;
        QTest::newRow("empty group") << -4 << "" << QString(storedLinks).remove("g4:- ");
        QTest::newRow("element in no zone") << 13 << "" << QString(storedLinks).remove("e13:1 ");
    }

    // "Odstranit" takes an empty group or an unplaced element; anything in use stays, with
    // its notice, in the tree and in the database.
    void remove()
    {
        QFETCH(int, selected);
        QFETCH(QString, notice);
        QFETCH(QString, linksAfter);
        LoadedPage p;
        auto &[db, w, page] = p;
        if (selected == -3)
            db.exec("insert into PRVKYEZS (\"GROUP\", NAZEV) values (3, 'Mikrofon')");

        page.tree()->selectNode(node(page.tree(), selected));
        child<QPushButton>(&page, "Button18")->click();

        QCOMPARE(w.messages.texts(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QCOMPARE(links(db), linksAfter);
        const int tag = selected < 0 ? groupTag(-selected) : selected;
        QCOMPARE(page.tree()->findNode(tag) != nullptr, !notice.isEmpty());
        QVERIFY(!w.session.tMain().isActive());
    }

    void drop_data()
    {
        QTest::addColumn<int>("source"); // negative: a group
        QTest::addColumn<int>("target"); // 0: empty space
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("tree");
        QTest::addColumn<QString>("linksAfter");

        QTest::newRow("element on empty space")
            << 10 << 0 << true << QStringList{"+Detektory", "  +Akustika", "  +PIR",     "    +Alfa", "  Ahoj",
                                              "  Bravo",    "+Sirény",     "Klávesnice", "Cidlo"}
            << QString(storedLinks).replace("e10:2", "e10:-");
        QTest::newRow("nested group on empty space")
            << -5 << 0 << true << QStringList{"+Detektory", "  +Akustika", "  +PIR",     "    Cidlo", "  Ahoj",
                                              "  Bravo",    "+Sirény",     "Klávesnice", "+Alfa"}
            << QString(storedLinks).replace("g5:2", "g5:-");
        // One update of the group's own link; its subgroup and element come along in the tree.
        QTest::newRow("group with its subtree into another group")
            << -2 << -4 << true << QStringList{"+Detektory", "  +Akustika", "  Ahoj",    "  Bravo",   "+Sirény",
                                               "  +PIR",     "    +Alfa",   "    Cidlo", "Klávesnice"}
            << QString(storedLinks).replace("g2:1", "g2:4");
        QTest::newRow("element into a group")
            << 12 << -3 << true << QStringList{"+Detektory", "  +Akustika", "    Klávesnice", "  +PIR", "    +Alfa",
                                               "    Cidlo",  "  Ahoj",      "  Bravo",        "+Sirény"}
            << QString(storedLinks).replace("e12:-", "e12:3");
        QTest::newRow("group on its grandchild") << -1 << -5 << false << loadedTree << storedLinks;
        QTest::newRow("group on its child") << -2 << -5 << false << loadedTree << storedLinks;
        QTest::newRow("group on itself") << -2 << -2 << false << loadedTree << storedLinks;
        QTest::newRow("on an element") << 13 << 10 << false << loadedTree << storedLinks;
    }

    // A drop writes the new parent and moves the node with its subtree as the last child
    // of the target; refused drops change nothing.
    void drop()
    {
        QFETCH(int, source);
        QFETCH(int, target);
        QFETCH(bool, accepted);
        QFETCH(QStringList, tree);
        QFETCH(QString, linksAfter);
        LoadedPage p;
        auto &[db, w, page] = p;
        ElementTreeWidget *t = page.tree();
        QTreeWidgetItem *sourceNode = node(t, source);
        QTreeWidgetItem *targetNode = target ? node(t, target) : nullptr;
        t->selectNode(sourceNode);

        QCOMPARE(t->acceptsDrop(sourceNode, targetNode), accepted);
        QCOMPARE(page.moveNode(sourceNode, targetNode), accepted);
        QCOMPARE(dump(t), tree);
        QCOMPARE(links(db), linksAfter);
        if (accepted)
            QCOMPARE(t->selectedNode(), sourceNode);
        QVERIFY(w.messages.shown().isEmpty());
        QVERIFY(!w.session.tMain().isActive());
    }
};

QTEST_MAIN(TestElementCatalogue)
#include "tst_elementcatalogue.moc"
