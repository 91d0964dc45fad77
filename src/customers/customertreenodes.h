#pragma once

#include "customers/nodetag.h"

#include <QString>
#include <QTreeWidgetItem>

class QTreeWidget;

namespace ursa {

// Node maintenance of the customer tree: every node carries its NodeTag and the
// number of its picture (TreeIcon) in its item data, and a customer whose objects
// are not read yet says so (it shows the expand mark until they are).
constexpr int NodeTagRole = Qt::UserRole;
constexpr int NodeIconRole = Qt::UserRole + 1;
constexpr int NodeChildrenPendingRole = Qt::UserRole + 2;

// A node that sorts by its text with Czech, case-sensitive collation. Its tag, picture
// and pending mark are members answered through the roles above (the picture itself
// through the decoration role): a node is made with one stored value, its text, which
// matters when "Rozbalit vše" makes ninety thousand of them.
class CustomerTreeNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 1;

    CustomerTreeNode(const QString &text, NodeTag tag, int icon);

    bool operator<(const QTreeWidgetItem &other) const override;
    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;

private:
    NodeTag m_tag;
    int m_icon = -1;
    bool m_childrenPending = false;
};

// Czech, case-sensitive comparison of two node texts (<0, 0, >0).
int compareNodeTexts(const QString &left, const QString &right);

// A node outside any tree, with its tag and picture.
QTreeWidgetItem *makeNode(const QString &text, NodeTag tag, int icon);

// Sorts sibling nodes as the tree orders them: by text in Czech, equal texts by key.
void sortSiblings(QList<QTreeWidgetItem *> &nodes);

// Adds a node at its place among its sorted siblings (the tree is kept sorted, so a
// new node never re-sorts the whole tree).
QTreeWidgetItem *insertSortedNode(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text, NodeTag tag,
                                  int icon);

// The node's tag; an invalid tag for no node.
NodeTag nodeTag(const QTreeWidgetItem *node);
void setNodeIcon(QTreeWidgetItem *node, int icon);
// The node's picture number, -1 for no node.
int nodeIcon(const QTreeWidgetItem *node);

// Whether the node's children are still to be read (a customer not opened yet).
bool childrenPending(const QTreeWidgetItem *node);
// Marks the node's children as still to be read (the node shows the expand mark) or read.
void setChildrenPending(QTreeWidgetItem *node, bool pending);

// The first node in tree order (depth first, from the first root) whose tag holds
// both values among the nodes the tree holds now; null when there is none.
QTreeWidgetItem *findLoadedNode(const QTreeWidget *tree, int level, int key);
// The same, and in a CustomerTree an object or installed system of a customer not
// opened yet is found too: that customer's children are read first.
QTreeWidgetItem *findNode(const QTreeWidget *tree, int level, int key);

// The node itself or its ancestor on the given level; null when the node is above it.
QTreeWidgetItem *nodeAtLevel(QTreeWidgetItem *node, int level);
// The key of nodeAtLevel, 0 when there is no such node.
int keyAtLevel(QTreeWidgetItem *node, int level);

// Sorts every level of the tree by node text (the sibling lists that are out of order).
void sortCustomerTree(QTreeWidget *tree);

} // namespace ursa
