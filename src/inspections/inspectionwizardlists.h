#pragma once

#include "data/memorytable.h"

namespace ursa {

namespace db {
class Transaction;
}

// The three choices of the inspection wizard, each an in-memory list.
QList<FieldDef> wizardCustomerFields(); // MAININDEX, NAZEV, ADRESA1-3 (objects have the same)
QList<FieldDef> wizardSystemFields();

// Loads a list inside the caller's transaction (which must be active) and stands on the
// row with the preselected key: the first row when no key is preselected (key < 1), the
// last row when the key is not in the list. Returns whether the preselected row was found.
bool loadAllCustomers(db::Transaction &transaction, MemoryTable &list, int preselected);
// The customer's active objects, by name.
bool loadActiveObjects(db::Transaction &transaction, MemoryTable &list, int customer, int preselected);
// The object's installed systems that are not removed, by catalogue name.
bool loadInstalledSystems(db::Transaction &transaction, MemoryTable &list, int object, int preselected);

} // namespace ursa
