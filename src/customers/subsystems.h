#pragma once

#include "customers/customerwizardrequest.h"

#include <QString>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

namespace ursa {

class MemoryTable;
class Session;

namespace db {
class Transaction;
}

// Subsystems: parts of a divisible installed system (the master) recorded as
// installed systems of their own, each referring to the master by MASTERSYS.

// Whether the master may get one more subsystem: it has fewer than SUBSYS - 1
// of them (SUBSYS of its catalogue system, master included). A master whose
// catalogue system is missing counts as not divisible. Reads inside the
// caller's transaction.
bool canAddSubsystem(db::Transaction &transaction, int masterSysobj);

// "Přidat subsystém" before its dialog opens: true when the master may get one
// more subsystem; otherwise tells the user "Další subsystém již nelze přidat."
// (or shows the server's message) and returns false.
bool checkSubsystemLimit(Session &session, int masterSysobj);

// The four choices of the dialog "Nový subsystém".
enum class SubsystemChoice {
    NewCustomerSameObject,  // "Nový zákazník, použít stejný  objekt"
    SameCustomerSameObject, // "Stejný zákazník, použít stejný objekt"
    SameCustomerNewObject,  // "Stejný zákazník, založit nový objekt"
    OtherCustomer,          // "Vybrat jiného zákazníka"
};

// What the dialog asks the customer wizard for, or why it cannot.
struct SubsystemWizardPlan
{
    CustomerWizardRequest request;
    QString failure; // empty when the request may be opened

    bool isValid() const { return failure.isEmpty(); }
};

// The wizard request of a subsystem of the tree's current node (the master
// system S): S is the master node; the customer and object nodes, the pages
// written, the start page and the source object (S's object) follow the choice.
// For OtherCustomer the customer and, with useExistingObject, the object are
// the picked keys (-1 for an empty picker), looked up in the tree. Failures:
// "Neni oznacen system" (the current node is no installed system), "Chyba pri
// vyberu zakaznika." (the picked customer has no node), "Chyba pri vyberu
// objektu." (the picked object has no node under it).
SubsystemWizardPlan planSubsystemWizard(const QTreeWidget *tree, QTreeWidgetItem *current, SubsystemChoice choice,
                                        bool useExistingObject, int chosenCustomer, int chosenObject);

// The list of "Přehled subsystémů": fields IDX (the installed system's key),
// NAZEVZ (customer), NAZEVO (object), PCO_SUB_NR; grid columns "Zákazník",
// "Objekt", "Subsystém".
MemoryTable *createSubsystemTable(QObject *parent);
// Fills the table with the master of sysobj (sysobj itself when it is no
// subsystem) and every subsystem of that master, ordered by MASTERSYS, then
// PCO_SUB_NR, so the master comes first. An unknown sysobj leaves the table
// empty. Reads inside the caller's transaction.
void loadSubsystems(db::Transaction &transaction, int sysobj, MemoryTable &table);

} // namespace ursa
