#pragma once

#include "customers/nodetag.h"

#include <QList>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <stdexcept>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// Rows of the queries that build the customer tree.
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
// Every object, or the objects of one customer.
QList<ObjectRow> readObjectRows(db::Transaction &transaction);
QList<ObjectRow> readObjectRows(db::Transaction &transaction, int customer);
// Installed systems whose catalogue system exists (the others are not shown): every
// one, or those in the objects of one customer.
QList<SystemRow> readSystemRows(db::Transaction &transaction);
QList<SystemRow> readCustomerSystemRows(db::Transaction &transaction, int customer);

// A node that the tree must hold but does not ("nod nenalezen, tab: 0 index: 12").
class NodeNotFound : public std::runtime_error
{
public:
    NodeNotFound(int level, int key);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The start of the customer tree: empties the tree and fills it with the customers,
// sorted, in the given (active) transaction. A customer with objects shows the expand
// mark and its children are still to be read; an active object under contract marks
// its customer. Three queries (the customers; which customers have objects and which
// of them one under contract; an installed system whose object is missing), calling
// progressStep after each. Throws db::DbError, or NodeNotFound for an object whose
// customer or an installed system whose object is missing (the customers stay).
void loadCustomerTree(QTreeWidget *tree, db::Transaction &transaction, const std::function<void()> &progressStep);

// Hangs the objects, each with its installed systems, under the customer node, every
// level sorted; the customer's children are read then. Systems of other objects are
// left out.
void addCustomerChildren(QTreeWidgetItem *customer, const QList<ObjectRow> &objects, const QList<SystemRow> &systems);
// The same in two steps: the object nodes with their systems, sorted, made apart from any
// tree; then hung under the customer.
QList<QTreeWidgetItem *> makeCustomerChildren(const QList<ObjectRow> &objects, const QList<SystemRow> &systems);
void attachCustomerChildren(QTreeWidgetItem *customer, const QList<QTreeWidgetItem *> &objectNodes);

// The customer tree TVMain: the customers are read at the start, the objects and
// installed systems of a customer when it is first opened, made current, or asked for
// by key (a search hit, a wizard's choice).
class CustomerTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CustomerTree(Session &session, QWidget *parent = nullptr);

    // loadCustomerTree on this tree.
    void load(db::Transaction &transaction, const std::function<void()> &progressStep);
    // Reads the children of the node's customer when they are still to be read, inside
    // the caller's transaction. Throws db::DbError.
    void fetchChildren(QTreeWidgetItem *node, db::Transaction &transaction);
    // The same as a reading of its own; false after a database error was shown.
    bool fetchChildren(QTreeWidgetItem *node);
    // Reads the children of every customer not opened yet (before "Rozbalit vše"): the rows
    // aside (runAsideReading), the nodes a slice at a time under a progress window. False
    // when the user stopped it ("Storno": the customers not reached stay as they were) or
    // after a database error was shown.
    bool fetchAllChildren();
    // The first node in tree order with the tag. An object or installed system of a
    // customer whose children are still to be read is found after reading them. Null
    // when there is no such node (or the reading failed; its error was shown).
    QTreeWidgetItem *findNode(int level, int key);

private:
    Session &m_session;
};

} // namespace ursa
