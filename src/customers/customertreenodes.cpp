#include "customers/customertreenodes.h"

#include "customers/customertree.h"
#include "customers/treeicons.h"

#include <QCollator>
#include <QLocale>
#include <QTreeWidget>
#include <algorithm>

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

// Whether the children of parent (the roots for the invisible root) are in the tree's order.
bool childrenInOrder(const QTreeWidgetItem *parent)
{
    for (int i = 1; i < parent->childCount(); ++i) {
        if (*parent->child(i) < *parent->child(i - 1))
            return false;
    }
    return true;
}

void sortChildrenWhenNeeded(QTreeWidgetItem *parent)
{
    if (!childrenInOrder(parent))
        parent->sortChildren(0, Qt::AscendingOrder);
}

// The first node below parent, in tree order, with the wanted tag: a node's level is its
// depth, so only the nodes of that depth are looked at.
QTreeWidgetItem *findAtDepth(QTreeWidgetItem *parent, int depth, NodeTag wanted)
{
    for (int i = 0; i < parent->childCount(); ++i) {
        QTreeWidgetItem *child = parent->child(i);
        QTreeWidgetItem *found = depth == wanted.level ? (nodeTag(child) == wanted ? child : nullptr)
                                                       : findAtDepth(child, depth + 1, wanted);
        if (found)
            return found;
    }
    return nullptr;
}

} // namespace

CustomerTreeNode::CustomerTreeNode(const QString &text, NodeTag tag, int icon)
    : QTreeWidgetItem(Type)
    , m_tag(tag)
    , m_icon(icon)
{
    setText(0, text);
}

bool CustomerTreeNode::operator<(const QTreeWidgetItem &other) const
{
    return compareNodeTexts(text(0), other.text(0)) < 0;
}

QVariant CustomerTreeNode::data(int column, int role) const
{
    if (column == 0) {
        switch (role) {
        case NodeTagRole:
            return QVariant::fromValue(m_tag);
        case NodeIconRole:
            return m_icon;
        case NodeChildrenPendingRole:
            return m_childrenPending;
        case Qt::DecorationRole:
            return m_icon >= 0 ? QVariant(treeIcon(m_icon)) : QVariant();
        default:
            break;
        }
    }
    return QTreeWidgetItem::data(column, role);
}

void CustomerTreeNode::setData(int column, int role, const QVariant &value)
{
    if (column == 0) {
        switch (role) {
        // The tag and the pending mark show nowhere (the expand mark follows the
        // indicator policy), so only a new picture tells the view.
        case NodeTagRole:
            m_tag = value.value<NodeTag>();
            return;
        case NodeIconRole:
            m_icon = value.toInt();
            emitDataChanged();
            return;
        case NodeChildrenPendingRole:
            m_childrenPending = value.toBool();
            return;
        default:
            break;
        }
    }
    QTreeWidgetItem::setData(column, role, value);
}

int compareNodeTexts(const QString &left, const QString &right)
{
    return czechCollator().compare(left, right);
}

QTreeWidgetItem *makeNode(const QString &text, NodeTag tag, int icon)
{
    return new CustomerTreeNode(text, tag, icon);
}

void sortSiblings(QList<QTreeWidgetItem *> &nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const QTreeWidgetItem *left, const QTreeWidgetItem *right) {
        const int order = compareNodeTexts(left->text(0), right->text(0));
        return order != 0 ? order < 0 : nodeTag(left).key < nodeTag(right).key;
    });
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
    QTreeWidgetItem *node = makeNode(text, tag, icon);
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
    if (node->type() != CustomerTreeNode::Type)
        node->setIcon(0, treeIcon(icon));
}

int nodeIcon(const QTreeWidgetItem *node)
{
    return node ? node->data(0, NodeIconRole).toInt() : -1;
}

bool childrenPending(const QTreeWidgetItem *node)
{
    return node && node->data(0, NodeChildrenPendingRole).toBool();
}

void setChildrenPending(QTreeWidgetItem *node, bool pending)
{
    node->setData(0, NodeChildrenPendingRole, pending);
    node->setChildIndicatorPolicy(pending ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem *findLoadedNode(const QTreeWidget *tree, int level, int key)
{
    const NodeTag wanted{level, key};
    return wanted.isValid() ? findAtDepth(tree->invisibleRootItem(), LevelCustomer, wanted) : nullptr;
}

QTreeWidgetItem *findNode(const QTreeWidget *tree, int level, int key)
{
    if (const auto *customerTree = qobject_cast<const CustomerTree *>(tree)) {
        // Reading a customer's children changes what the tree holds, not what it shows
        // of the register, so a caller holding the tree as const may look a node up.
        return const_cast<CustomerTree *>(customerTree)->findNode(level, key);
    }
    return findLoadedNode(tree, level, key);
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
    // Sorting a sibling list that is in order changes nothing, so only those out of
    // order are sorted (after a save, one list at most).
    QTreeWidgetItem *root = tree->invisibleRootItem();
    sortChildrenWhenNeeded(root);
    for (int c = 0; c < root->childCount(); ++c) {
        QTreeWidgetItem *customer = root->child(c);
        sortChildrenWhenNeeded(customer);
        for (int o = 0; o < customer->childCount(); ++o)
            sortChildrenWhenNeeded(customer->child(o));
    }
}

} // namespace ursa
