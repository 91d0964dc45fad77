#include "customers/customertreenodes.h"

#include "customers/treeicons.h"

#include <QCollator>
#include <QLocale>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace ursa {

namespace {

const QCollator &czechCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

void describeNode(QTreeWidgetItem *node, const QString &text, NodeTag tag, int icon)
{
    node->setText(0, text);
    node->setData(0, NodeTagRole, QVariant::fromValue(tag));
    setNodeIcon(node, icon);
}

} // namespace

bool CustomerTreeNode::operator<(const QTreeWidgetItem &other) const
{
    return compareNodeTexts(text(0), other.text(0)) < 0;
}

int compareNodeTexts(const QString &left, const QString &right)
{
    return czechCollator().compare(left, right);
}

QTreeWidgetItem *addNode(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text, NodeTag tag, int icon)
{
    auto *node = parent ? new CustomerTreeNode(parent) : new CustomerTreeNode(tree);
    describeNode(node, text, tag, icon);
    return node;
}

QTreeWidgetItem *insertSortedNode(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text, NodeTag tag,
                                  int icon)
{
    const int count = parent ? parent->childCount() : tree->topLevelItemCount();
    const auto sibling = [&](int index) { return parent ? parent->child(index) : tree->topLevelItem(index); };
    // After the last sibling that does not sort after the text.
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (compareNodeTexts(text, sibling(middle)->text(0)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    auto *node = new CustomerTreeNode;
    describeNode(node, text, tag, icon);
    if (parent)
        parent->insertChild(low, node);
    else
        tree->insertTopLevelItem(low, node);
    return node;
}

NodeTag nodeTag(const QTreeWidgetItem *node)
{
    return node ? node->data(0, NodeTagRole).value<NodeTag>() : NodeTag();
}

void setNodeIcon(QTreeWidgetItem *node, int icon)
{
    node->setData(0, NodeIconRole, icon);
    node->setIcon(0, treeIcon(icon));
}

int nodeIcon(const QTreeWidgetItem *node)
{
    return node ? node->data(0, NodeIconRole).toInt() : -1;
}

QTreeWidgetItem *findNode(const QTreeWidget *tree, int level, int key)
{
    const NodeTag wanted{level, key};
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it) {
        if (nodeTag(*it) == wanted)
            return *it;
    }
    return nullptr;
}

QTreeWidgetItem *nodeAtLevel(QTreeWidgetItem *node, int level)
{
    while (node && nodeTag(node).level > level)
        node = node->parent();
    return node && nodeTag(node).level == level ? node : nullptr;
}

int keyAtLevel(QTreeWidgetItem *node, int level)
{
    const QTreeWidgetItem *found = nodeAtLevel(node, level);
    return found ? nodeTag(found).key : 0;
}

void sortCustomerTree(QTreeWidget *tree)
{
    tree->sortItems(0, Qt::AscendingOrder);
}

} // namespace ursa
