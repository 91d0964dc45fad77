#pragma once

#include "customers/nodetag.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

class QTreeWidget;
class QTreeWidgetItem;

namespace ursa {

namespace db {
class Transaction;
}

// Rows of the three queries that build the customer tree.
struct CustomerRow
{
    int key = 0;
    QString name;
    int enabled = 0;
};

struct ObjectRow
{
    int customer = 0;
    QString name;
    int key = 0;
    int enabled = 0;
    int contract = 0;
};

struct SystemRow
{
    int object = 0;
    int key = 0;
    int cancelled = 0;
    int planned = 0;
    QString name; // the catalogue system's name
};

QList<CustomerRow> readCustomerRows(db::Transaction &transaction);
QList<ObjectRow> readObjectRows(db::Transaction &transaction);
// Installed systems whose catalogue system exists (the others are not shown).
QList<SystemRow> readSystemRows(db::Transaction &transaction);

// A node that the tree must hold but does not ("nod nenalezen, tab: 0 index: 12").
class NodeNotFound : public std::runtime_error
{
public:
    NodeNotFound(int level, int key);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Adds the rows to a tree as its nodes, finding parents through an index of the
// nodes it added (so that loading stays linear in the number of rows).
class CustomerTreeBuilder
{
public:
    explicit CustomerTreeBuilder(QTreeWidget *tree)
        : m_tree(tree)
    {}

    void addCustomers(const QList<CustomerRow> &rows);
    // Throws NodeNotFound at the first object whose customer is not in the tree.
    void addObjects(const QList<ObjectRow> &rows);
    // Throws NodeNotFound at the first system whose object is not in the tree.
    void addSystems(const QList<SystemRow> &rows);

    // The first node added with the tag; throws NodeNotFound when there is none.
    QTreeWidgetItem *strictFind(int level, int key) const;

private:
    void remember(QTreeWidgetItem *node, NodeTag tag);

    QTreeWidget *m_tree;
    QHash<NodeTag, QTreeWidgetItem *> m_index;
};

// Empties the tree and fills it from the three queries in the given (active)
// transaction, calling progressStep after each query, then sorts it. Throws
// db::DbError or NodeNotFound; the nodes added before a failure stay, unsorted.
void loadCustomerTree(QTreeWidget *tree, db::Transaction &transaction, const std::function<void()> &progressStep);

} // namespace ursa
