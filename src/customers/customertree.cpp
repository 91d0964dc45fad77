/*
 * Builds and fills the customer tree from the database, with customers at the top, their objects
 * below them and each object's installed systems below those. loadCustomerTree reads only the
 * customers and marks those that have objects as pending. A pending customer's objects and systems
 * are read later: when it is expanded, when fetchChildren is called for it, when findNode looks up
 * one of its nodes by key, or all at once through fetchAllChildren. The row readers feed
 * makeCustomerChildren, which builds sorted nodes apart from any tree, and attachCustomerChildren
 * then hangs them under a customer and clears its pending mark, which every reading path checks
 * first.
 */
#include "customers/customertree.h"

#include "app/asidereading.h"
#include "app/databasework.h"
#include "customers/customertreenodes.h"
#include "customers/treeicons.h"
#include "platform/db/statement.h"

#include <QElapsedTimer>
#include <QHash>
#include <QProgressDialog>
#include <QSet>
#include <algorithm>
#include <optional>

namespace ursa {

namespace {

// Shared select list for installed systems; its column order (object, key, cancelled, planned,
// catalogue name) is the order systemRows reads into SystemRow, and every caller must append the
// join to SYSTEMY that NAZEV needs.
const QString systemColumns = QStringLiteral("select SYSOBJ.objekt as objekt, SYSOBJ.mainindex as mainindex,"
                                             " SYSOBJ.disabled as disabled, SYSOBJ.planovat as planovat,"
                                             " SYSTEMY.NAZEV as NAZEV from SYSOBJ");

// Runs a statement that is already prepared and bound and maps each row by position, so the select
// list must give customer, name, key, enabled and contract in that order.
QList<ObjectRow> objectRows(db::Statement &q)
{
    QList<ObjectRow> rows;
    for (q.execute(); q.hasRow(); q.next())
        rows.append({q.integer(0), q.text(1), q.integer(2), q.integer(3), q.integer(4)});
    q.close();
    return rows;
}

// The same for installed systems, reading the columns in the order of systemColumns.
QList<SystemRow> systemRows(db::Statement &q)
{
    QList<SystemRow> rows;
    for (q.execute(); q.hasRow(); q.next())
        rows.append({q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.text(4)});
    q.close();
    return rows;
}

// The customers that have objects, each with whether one of them marks it (an active
// object under contract).
QHash<int, bool> readCustomersWithObjects(db::Transaction &transaction)
{
    QHash<int, bool> marks;
    // Gives one row per customer with any object; the max over the 0/1 flags is 1 when at least
    // one of its objects is enabled and has a nonzero contract. Customers without objects are
    // absent, which loadCustomerTree takes as having no children.
    db::Statement q(transaction, QStringLiteral("select zakaznik, max(iif(enabled=1 and smlouva<>0, 1, 0))"
                                                " from OBJEKTY group by zakaznik"));
    for (q.execute(); q.hasRow(); q.next())
        marks.insert(q.integer(0), q.integer(1) != 0);
    q.close();
    return marks;
}

// The object of the first shown installed system whose object is missing.
std::optional<int> readMissingObjectOfSystems(db::Transaction &transaction)
{
    // Returns at most one row; the join to SYSTEMY drops systems whose catalogue entry is missing,
    // matching the systems readSystemRows would show.
    db::Statement q(transaction, QStringLiteral("select first 1 SYSOBJ.objekt from SYSOBJ"
                                                " join SYSTEMY on SYSTEMY.MAININDEX=SYSOBJ.SYSTEM"
                                                " where not exists (select 1 from OBJEKTY"
                                                " where OBJEKTY.MAININDEX=SYSOBJ.OBJEKT)"));
    q.execute();
    std::optional<int> missing;
    // No row means every shown system has its object, and the result stays empty.
    if (q.hasRow())
        missing = q.integer(0);
    q.close();
    return missing;
}

// The key of the customer that holds an object or an installed system, 0 when there is none.
int readCustomerOf(db::Transaction &transaction, int level, int key)
{
    // Objects are looked up directly in OBJEKTY; any other level is taken as an installed system
    // and reaches its customer through its object.
    db::Statement q(transaction, level == LevelObject
                                     ? QStringLiteral("select zakaznik from OBJEKTY where mainindex=?")
                                     : QStringLiteral("select OBJEKTY.zakaznik from SYSOBJ"
                                                      " join OBJEKTY on OBJEKTY.MAININDEX=SYSOBJ.OBJEKT"
                                                      " where SYSOBJ.MAININDEX=?"));
    q.bind(0, key);
    q.execute();
    // 0 when no row matches the key.
    const int customer = q.hasRow() ? q.integer(0) : 0;
    q.close();
    return customer;
}

} // namespace

QList<CustomerRow> readCustomerRows(db::Transaction &transaction)
{
    QList<CustomerRow> rows;
    db::Statement q(transaction, QStringLiteral("select mainindex,nazev,enabled from ZAKAZNIC"));
    for (q.execute(); q.hasRow(); q.next())
        rows.append({q.integer(0), q.text(1), q.integer(2)});
    q.close();
    return rows;
}

QList<ObjectRow> readObjectRows(db::Transaction &transaction)
{
    db::Statement q(transaction, QStringLiteral("select zakaznik,nazev,mainindex,enabled,smlouva from OBJEKTY"));
    return objectRows(q);
}

QList<ObjectRow> readObjectRows(db::Transaction &transaction, int customer)
{
    db::Statement q(transaction, QStringLiteral("select zakaznik,nazev,mainindex,enabled,smlouva from OBJEKTY"
                                                " where zakaznik=?"));
    q.bind(0, customer);
    return objectRows(q);
}

QList<SystemRow> readSystemRows(db::Transaction &transaction)
{
    db::Statement q(transaction, systemColumns + QStringLiteral(" join SYSTEMY on SYSTEMY.MAININDEX=SYSOBJ.SYSTEM"));
    return systemRows(q);
}

// Only systems in this customer's objects, through the join to OBJEKTY; a system whose catalogue
// entry is missing is dropped by the join to SYSTEMY.
QList<SystemRow> readCustomerSystemRows(db::Transaction &transaction, int customer)
{
    db::Statement q(transaction, systemColumns
                                     + QStringLiteral(" join SYSTEMY on SYSTEMY.MAININDEX=SYSOBJ.SYSTEM"
                                                      " join OBJEKTY on OBJEKTY.MAININDEX=SYSOBJ.OBJEKT"
                                                      " where OBJEKTY.ZAKAZNIK=?"));
    q.bind(0, customer);
    return systemRows(q);
}

NodeNotFound::NodeNotFound(int level, int key)
    : std::runtime_error("node not found")
    , m_message(QStringLiteral("nod nenalezen, tab: %1 index: %2").arg(level).arg(key))
{}

void loadCustomerTree(QTreeWidget *tree, db::Transaction &transaction, const std::function<void()> &progressStep)
{
    // Lets callers pass an empty function when they show no progress.
    const auto step = [&] {
        if (progressStep)
            progressStep();
    };
    tree->clear();
    const QList<CustomerRow> customers = readCustomerRows(transaction);
    step();
    const QHash<int, bool> withObjects = readCustomersWithObjects(transaction);
    step();

    // The nodes are made outside the tree and added at once, sorted.
    QList<QTreeWidgetItem *> nodes;
    nodes.reserve(customers.size());
    QSet<int> keys;
    for (const CustomerRow &row : customers) {
        const auto objects = withObjects.constFind(row.key);
        const bool hasObjects = objects != withObjects.constEnd();
        // A customer with at least one active object under contract gets the contract icon;
        // otherwise the icon follows the customer's own flag, where only 1 counts as enabled.
        const int icon = hasObjects && *objects ? int(IconCustomerContract) : customerIcon(row.enabled == 1);
        QTreeWidgetItem *node = makeNode(row.name, {LevelCustomer, row.key}, icon);
        // Only customers that appear in the object query get the pending mark and an expand
        // indicator; nothing is ever read for the others.
        setChildrenPending(node, hasObjects);
        nodes.append(node);
        // Collected so the check below can test that every customer owning objects has a node.
        keys.insert(row.key);
    }
    // Sorting the list before one addTopLevelItems call puts the roots in tree order without
    // inserting them one at a time.
    sortSiblings(nodes);
    tree->addTopLevelItems(nodes);

    QList<int> owners = withObjects.keys();
    // Sorted so that, when several customers are missing, the smallest key is the one reported
    // whatever the hash order.
    std::sort(owners.begin(), owners.end());
    for (int owner : std::as_const(owners)) {
        // Thrown only after the tree is filled, so the customers already read stay in it.
        if (!keys.contains(owner))
            throw NodeNotFound(LevelCustomer, owner);
    }
    const std::optional<int> missingObject = readMissingObjectOfSystems(transaction);
    step();
    if (missingObject)
        throw NodeNotFound(LevelObject, *missingObject);
}

// Builds the object nodes and, through a map from key to node, hangs each installed system under
// its object; a system whose object is not in the list is skipped. Each object's systems are
// sorted before they are added, and the object list is sorted and returned unattached, so the
// caller owns the nodes until they join a tree.
QList<QTreeWidgetItem *> makeCustomerChildren(const QList<ObjectRow> &objects, const QList<SystemRow> &systems)
{
    QList<QTreeWidgetItem *> objectNodes;
    QHash<int, QTreeWidgetItem *> objectByKey;
    for (const ObjectRow &row : objects) {
        QTreeWidgetItem *node =
            makeNode(row.name, {LevelObject, row.key}, objectIcon(row.enabled == 1, row.contract != 0));
        objectNodes.append(node);
        objectByKey.insert(row.key, node);
    }
    QHash<QTreeWidgetItem *, QList<QTreeWidgetItem *>> systemNodes;
    for (const SystemRow &row : systems) {
        // value gives null for an unknown object key, which skips that system.
        if (QTreeWidgetItem *object = objectByKey.value(row.object))
            systemNodes[object].append(
                makeNode(row.name, {LevelSystem, row.key}, systemIcon(row.cancelled == 1, row.planned != 0)));
    }
    for (auto it = systemNodes.begin(); it != systemNodes.end(); ++it) {
        sortSiblings(it.value());
        it.key()->addChildren(it.value());
    }
    sortSiblings(objectNodes);
    return objectNodes;
}

void addCustomerChildren(QTreeWidgetItem *customer, const QList<ObjectRow> &objects, const QList<SystemRow> &systems)
{
    attachCustomerChildren(customer, makeCustomerChildren(objects, systems));
}

void attachCustomerChildren(QTreeWidgetItem *customer, const QList<QTreeWidgetItem *> &objectNodes)
{
    // The pending mark is cleared first, so the indicator shows only when there are children; an
    // empty list leaves the customer without an expand mark.
    setChildrenPending(customer, false);
    customer->addChildren(objectNodes);
}

CustomerTree::CustomerTree(Session &session, QWidget *parent)
    : QTreeWidget(parent)
    , m_session(session)
{
    // Expanding any pending node reads its customer's children; if the reading fails, its error
    // has been shown and the node stays pending.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        if (childrenPending(node))
            fetchChildren(node);
    });
}

void CustomerTree::load(db::Transaction &transaction, const std::function<void()> &progressStep)
{
    loadCustomerTree(this, transaction, progressStep);
}

void CustomerTree::fetchChildren(QTreeWidgetItem *node, db::Transaction &transaction)
{
    // Any node below a customer works, because nodeAtLevel climbs to it; a node above customer
    // level gives null, which counts as not pending, so nothing is read.
    QTreeWidgetItem *customer = nodeAtLevel(node, LevelCustomer);
    // Checked again inside the transaction, so a customer that is already filled is never read
    // twice.
    if (!childrenPending(customer))
        return;
    const int key = nodeTag(customer).key;
    const QList<ObjectRow> objects = readObjectRows(transaction, key);
    const QList<SystemRow> systems = readCustomerSystemRows(transaction, key);
    addCustomerChildren(customer, objects, systems);
}

bool CustomerTree::fetchChildren(QTreeWidgetItem *node)
{
    // Checked before a reading is opened, so an already filled customer costs no transaction and
    // counts as success.
    if (!childrenPending(nodeAtLevel(node, LevelCustomer)))
        return true;
    return runReading(m_session, [&](db::Transaction &t) { fetchChildren(node, t); });
}

bool CustomerTree::fetchAllChildren()
{
    // Keys, not nodes: the window answers while the rows are read and the nodes made (a
    // customer made current meanwhile gets its children, one may be deleted).
    QList<int> pendingInOrder;
    QSet<int> pending;
    // pendingInOrder keeps tree order for making the nodes, and pending gives fast membership
    // tests when the rows are grouped.
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *customer = topLevelItem(i);
        if (childrenPending(customer)) {
            pendingInOrder.append(nodeTag(customer).key);
            pending.insert(nodeTag(customer).key);
        }
    }
    if (pending.isEmpty())
        return true;
    // Two queries for all customers, aside: the window answers and "Storno" stops them.
    const auto rows =
        readAside(m_session, window(), QStringLiteral("Načítají se objekty a systémy…"), [](db::Transaction &t) {
            // Both queries read every object and every shown system, not only those of pending
            // customers; the rows are filtered below.
            return std::pair{readObjectRows(t), readSystemRows(t)};
        });
    // An empty result means the reading was stopped or failed, and the tree has not changed.
    if (!rows)
        return false;
    QHash<int, QList<ObjectRow>> objectsOf;
    QHash<int, int> customerOfObject;
    for (const ObjectRow &row : rows->first) {
        // Objects of customers that are already filled are dropped; customerOfObject lets each
        // system be routed to its customer by its object key.
        if (pending.contains(row.customer)) {
            objectsOf[row.customer].append(row);
            customerOfObject.insert(row.key, row.customer);
        }
    }
    QHash<int, QList<SystemRow>> systemsOf;
    for (const SystemRow &row : rows->second) {
        const auto customer = customerOfObject.constFind(row.object);
        // A system whose object belongs to no pending customer is dropped.
        if (customer != customerOfObject.constEnd())
            systemsOf[*customer].append(row);
    }
    // The nodes are made apart from the tree (nothing for the tree to lay out meanwhile), a
    // slice at a time under a progress window; "Storno" leaves every customer as it was.
    // They join the tree together at the end.
    QProgressDialog progress(QStringLiteral("Rozbalují se zákazníci…"), QStringLiteral("Storno"), 0,
                             int(pending.size()), window());
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when the work lasts longer than 400 ms.
    progress.setMinimumDuration(400);
    QHash<int, QList<QTreeWidgetItem *>> made;
    made.reserve(pending.size());
    // Deletes the node lists still held in made; they belong to no tree, so nothing else frees
    // them.
    const auto dropMade = [&made] {
        for (const QList<QTreeWidgetItem *> &objectNodes : std::as_const(made))
            qDeleteAll(objectNodes);
    };
    QElapsedTimer slice;
    slice.start();
    for (const int key : std::as_const(pendingInOrder)) {
        made.insert(key, makeCustomerChildren(objectsOf.value(key), systemsOf.value(key)));
        // The progress value is updated and the cancel button checked at most once per 50 ms of
        // work, not after each customer.
        if (slice.elapsed() >= 50) {
            progress.setValue(int(made.size()));
            slice.restart();
            if (progress.wasCanceled()) {
                dropMade();
                // Returning false after dropMade leaves every customer pending, as it was.
                return false;
            }
        }
    }
    // With a layout of the whole tree due, the view takes each customer's new rows without
    // looking for that customer among its rows: it lays the tree out once afterwards. The
    // customers are taken in tree order, and only those whose children are still to be
    // read: one that got its children meanwhile keeps them, one deleted meanwhile is passed.
    scheduleDelayedItemsLayout();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *customer = topLevelItem(i);
        if (!childrenPending(customer))
            continue;
        // A pending customer that has no entry in made, such as one added meanwhile, is skipped
        // and stays pending.
        const auto objectNodes = made.constFind(nodeTag(customer).key);
        if (objectNodes == made.constEnd())
            continue;
        attachCustomerChildren(customer, *objectNodes);
        // Erased once attached, so dropMade below frees only the leftover lists of customers
        // deleted or filled meanwhile.
        made.erase(objectNodes);
    }
    dropMade();
    progress.setValue(progress.maximum());
    return true;
}

QTreeWidgetItem *CustomerTree::findNode(int level, int key)
{
    // Loaded nodes are found without any reading; customers are always loaded, so only objects and
    // systems can need one.
    if (QTreeWidgetItem *node = findLoadedNode(this, level, key))
        return node;
    if (level != LevelObject && level != LevelSystem)
        return nullptr;
    QTreeWidgetItem *found = nullptr;
    runReading(m_session, [&](db::Transaction &t) {
        // If the owning customer is not found, or is already filled, childrenPending is false and
        // found stays null, since no such node exists.
        QTreeWidgetItem *customer = findLoadedNode(this, LevelCustomer, readCustomerOf(t, level, key));
        if (!childrenPending(customer))
            return;
        fetchChildren(customer, t);
        found = findLoadedNode(this, level, key);
    });
    // Also null when runReading failed; its error has been shown.
    return found;
}

} // namespace ursa
