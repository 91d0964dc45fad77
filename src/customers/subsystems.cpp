/*
 * Handles subsystems of an installed system. The limit check compares a master's subsystem count
 * with its catalogue system's SUBSYS. The planner turns the dialog's choice and the tree's nodes
 * into a customer-wizard request. The overview table lists a master together with its subsystems.
 * canAddSubsystem and loadSubsystems read inside the caller's transaction, while
 * checkSubsystemLimit opens its own read through readValue and reports the result to the user.
 * readInteger is the one-value query they share.
 */
#include "customers/subsystems.h"

#include "app/databasework.h"
#include "app/messages.h"
#include "app/session.h"
#include "customers/customertreenodes.h"
#include "data/memorytable.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

// Binds key as the single parameter and returns the first column of the first row, or missing when
// no row comes back. The statement is closed in both cases.
int readInteger(db::Transaction &transaction, const QString &sql, int key, int missing)
{
    db::Statement q(transaction, sql);
    q.bind(0, key);
    q.execute();
    const int value = q.hasRow() ? q.integer(0) : missing;
    q.close();
    return value;
}

} // namespace

bool canAddSubsystem(db::Transaction &transaction, int masterSysobj)
{
    // A count query always yields exactly one row, so the 0 fallback only matters for form.
    const int count = readInteger(transaction,
                                  QStringLiteral("select count(MAININDEX) as POCET from SYSOBJ "
                                                 "where SYSOBJ.MASTERSYS=?"),
                                  masterSysobj, 0);
    const int parts = readInteger(transaction,
                                  QStringLiteral("select SUBSYS from SYSOBJ, SYSTEMY"
                                                 " where SYSTEMY.MAININDEX=SYSOBJ.SYSTEM and SYSOBJ.MAININDEX=?"),
                                  masterSysobj, 0);
    // With SUBSYS 3, counts 0 and 1 pass and count 2 fails (2 < 2 is false): the master plus two
    // subsystems fill it. SUBSYS 0 or 1, or a missing catalogue row (parts 0), gives parts - 1 <=
    // 0, so no subsystem is ever allowed.
    return count < parts - 1;
}

bool checkSubsystemLimit(Session &session, int masterSysobj)
{
    const std::optional<bool> allowed =
        readValue(session, [masterSysobj](db::Transaction &t) { return canAddSubsystem(t, masterSysobj); });
    // An empty optional means the read failed and the server's message has been shown, so only
    // false is returned here.
    if (!allowed)
        return false;
    if (!*allowed)
        session.messages().notice(QStringLiteral("Další subsystém již nelze přidat."), QString(),
                                  Messages::Icon::Error);
    return *allowed;
}

SubsystemWizardPlan planSubsystemWizard(const QTreeWidget *tree, QTreeWidgetItem *current, SubsystemChoice choice,
                                        bool useExistingObject, int chosenCustomer, int chosenObject)
{
    SubsystemWizardPlan plan;
    // Only an installed-system node can be the master. Its object and customer nodes are then
    // looked up from it with nodeAtLevel.
    if (nodeTag(current).level != LevelSystem) {
        plan.failure = QStringLiteral("Neni oznacen system");
        return plan;
    }
    QTreeWidgetItem *object = nodeAtLevel(current, LevelObject);
    QTreeWidgetItem *customer = nodeAtLevel(current, LevelCustomer);

    CustomerWizardRequest &r = plan.request;
    r.masterNode = current;
    // Every choice writes the new system. writeCustomer and writeObject are set only for pages
    // that create a record anew, and sourceObjectNode is S's object wherever a new object is
    // written.
    r.writeSystem = true;
    switch (choice) {
    case SubsystemChoice::NewCustomerSameObject:
        r.startPage = PageCustomer;
        r.writeCustomer = r.writeObject = true;
        r.sourceObjectNode = object;
        break;
    case SubsystemChoice::SameCustomerNewObject:
        r.startPage = PageObject;
        r.writeObject = true;
        r.customerNode = customer;
        r.sourceObjectNode = object;
        break;
    case SubsystemChoice::SameCustomerSameObject:
        r.startPage = PageSystem;
        r.customerNode = customer;
        r.objectNode = object;
        break;
    case SubsystemChoice::OtherCustomer: {
        QTreeWidgetItem *chosen = findNode(tree, LevelCustomer, chosenCustomer);
        if (!chosen) {
            plan.failure = QStringLiteral("Chyba pri vyberu zakaznika.");
            return plan;
        }
        r.customerNode = chosen;
        // An existing object needs a node whose parent is the chosen customer. Otherwise a new
        // object is written, based on S's object.
        if (useExistingObject) {
            QTreeWidgetItem *chosenObjectNode = findNode(tree, LevelObject, chosenObject);
            // The system is written under this object and this customer: they must
            // belong together.
            if (!chosenObjectNode || chosenObjectNode->parent() != chosen) {
                plan.failure = QStringLiteral("Chyba pri vyberu objektu.");
                return plan;
            }
            r.startPage = PageSystem;
            r.objectNode = chosenObjectNode;
        } else {
            r.startPage = PageObject;
            r.writeObject = true;
            r.sourceObjectNode = object;
        }
        break;
    }
    }
    return plan;
}

MemoryTable *createSubsystemTable(QObject *parent)
{
    // IDX has no grid column; it carries the installed system's key for each row. The text lengths
    // are 64 for the customer and object names and 8 for the subsystem code.
    auto *table = new MemoryTable({{QStringLiteral("IDX"), FieldType::Integer},
                                   {QStringLiteral("NAZEVZ"), FieldType::Text, 64},
                                   {QStringLiteral("NAZEVO"), FieldType::Text, 64},
                                   {QStringLiteral("PCO_SUB_NR"), FieldType::Text, 8}},
                                  parent);
    table->setColumns({{QStringLiteral("NAZEVZ"), QStringLiteral("Zákazník"), 273},
                       {QStringLiteral("NAZEVO"), QStringLiteral("Objekt"), 273},
                       {QStringLiteral("PCO_SUB_NR"), QStringLiteral("Subsystém"), 80}});
    return table;
}

void loadSubsystems(db::Transaction &transaction, int sysobj, MemoryTable &table)
{
    // A result of -1 means sysobj has no row; MASTERSYS 0 means sysobj is itself a master.
    const int master =
        readInteger(transaction, QStringLiteral("select MASTERSYS from SYSOBJ where MAININDEX=?"), sysobj, -1);
    if (master < 0) {
        table.clear();
    } else {
        // Sysobj 12 with MASTERSYS 0 loads row 12 and every row whose MASTERSYS is 12. Subsystem
        // 15, whose MASTERSYS is 12, loads that same set.
        const int masterKey = master == 0 ? sysobj : master;
        // Both placeholders bind the same master key. Sorting by MASTERSYS puts a master whose
        // MASTERSYS is 0 ahead of the subsystems that carry its key.
        table.reload(transaction,
                     QStringLiteral("select S.MAININDEX as IDX, Z.NAZEV as NAZEVZ, "
                                    "O.NAZEV as NAZEVO, S.PCO_SUB_NR\n"
                                    "from SYSOBJ S, OBJEKTY O, ZAKAZNIC Z\n"
                                    "where\n"
                                    "  O.MAININDEX = S.OBJEKT\n"
                                    "  and Z.MAININDEX = O.ZAKAZNIK\n"
                                    "  and (S.MAININDEX = ? or S.MASTERSYS = ?)\n"
                                    "order by S.MASTERSYS, S.PCO_SUB_NR"),
                     0, {masterKey, masterKey});
    }
}

} // namespace ursa
