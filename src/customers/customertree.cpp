#include "customers/customertree.h"

#include "customers/customertreenodes.h"
#include "customers/treeicons.h"
#include "platform/db/statement.h"

#include <QTreeWidget>

namespace ursa {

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
    QList<ObjectRow> rows;
    db::Statement q(transaction, QStringLiteral("select zakaznik,nazev,mainindex,enabled,smlouva from OBJEKTY"));
    for (q.execute(); q.hasRow(); q.next())
        rows.append({q.integer(0), q.text(1), q.integer(2), q.integer(3), q.integer(4)});
    q.close();
    return rows;
}

QList<SystemRow> readSystemRows(db::Transaction &transaction)
{
    QList<SystemRow> rows;
    db::Statement q(transaction, QStringLiteral("select SYSOBJ.objekt as objekt, SYSOBJ.mainindex as mainindex,"
                                                " SYSOBJ.disabled as disabled, SYSOBJ.planovat as planovat,"
                                                " SYSTEMY.NAZEV as NAZEV from SYSOBJ,SYSTEMY"
                                                " where SYSTEMY.MAININDEX=SYSOBJ.SYSTEM"));
    for (q.execute(); q.hasRow(); q.next())
        rows.append({q.integer(0), q.integer(1), q.integer(2), q.integer(3), q.text(4)});
    q.close();
    return rows;
}

NodeNotFound::NodeNotFound(int level, int key)
    : std::runtime_error("node not found")
    , m_message(QStringLiteral("nod nenalezen, tab: %1 index: %2").arg(level).arg(key))
{}

void CustomerTreeBuilder::remember(QTreeWidgetItem *node, NodeTag tag)
{
    // Keys are unique per table, but should a tag repeat, the first node wins,
    // as a walk in tree order would find it.
    if (!m_index.contains(tag))
        m_index.insert(tag, node);
}

QTreeWidgetItem *CustomerTreeBuilder::strictFind(int level, int key) const
{
    QTreeWidgetItem *node = m_index.value(NodeTag{level, key});
    if (!node)
        throw NodeNotFound(level, key);
    return node;
}

void CustomerTreeBuilder::addCustomers(const QList<CustomerRow> &rows)
{
    for (const CustomerRow &row : rows) {
        const NodeTag tag{LevelCustomer, row.key};
        remember(addNode(m_tree, nullptr, row.name, tag, customerIcon(row.enabled == 1)), tag);
    }
}

void CustomerTreeBuilder::addObjects(const QList<ObjectRow> &rows)
{
    for (const ObjectRow &row : rows) {
        QTreeWidgetItem *customer = strictFind(LevelCustomer, row.customer);
        const bool active = row.enabled == 1;
        const bool contract = row.contract != 0;
        const NodeTag tag{LevelObject, row.key};
        remember(addNode(m_tree, customer, row.name, tag, objectIcon(active, contract)), tag);
        if (objectMarksCustomer(active, contract))
            setNodeIcon(customer, IconCustomerContract);
    }
}

void CustomerTreeBuilder::addSystems(const QList<SystemRow> &rows)
{
    for (const SystemRow &row : rows) {
        QTreeWidgetItem *object = strictFind(LevelObject, row.object);
        const NodeTag tag{LevelSystem, row.key};
        remember(addNode(m_tree, object, row.name, tag, systemIcon(row.cancelled == 1, row.planned != 0)), tag);
    }
}

void loadCustomerTree(QTreeWidget *tree, db::Transaction &transaction, const std::function<void()> &progressStep)
{
    const auto step = [&] {
        if (progressStep)
            progressStep();
    };
    tree->clear();
    CustomerTreeBuilder builder(tree);
    const QList<CustomerRow> customers = readCustomerRows(transaction);
    step();
    builder.addCustomers(customers);
    const QList<ObjectRow> objects = readObjectRows(transaction);
    step();
    builder.addObjects(objects);
    const QList<SystemRow> systems = readSystemRows(transaction);
    step();
    builder.addSystems(systems);
    sortCustomerTree(tree);
}

} // namespace ursa
