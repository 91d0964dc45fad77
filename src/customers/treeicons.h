#pragma once

#include <QIcon>

namespace ursa {

// The ten pictures of the customer tree. The numbers are part of the program's
// behaviour (the editors set them by these rules); the pictures are drawn here.
enum TreeIcon {
    IconSystemPlanned = 0,            // installed system, automatic planning on
    IconSystemUnplanned = 1,          // installed system, automatic planning off
    IconSystemCancelled = 2,          // installed system, cancelled (uninstalled)
    IconObjectActive = 3,             // object, active, without service contract
    IconObjectInactive = 4,           // object, inactive
    IconCustomerActive = 5,           // customer, active
    IconCustomerInactive = 6,         // customer, inactive
    IconCustomerContract = 7,         // customer with an active object under contract
    IconCustomerInactiveContract = 8, // inactive customer, the object just saved is under contract
    IconObjectContract = 9,           // object, active, under service contract
};

// Loading and inserting a customer: 5 active, 6 inactive. Saving a customer uses
// the same rule (the contract mark is not recomputed then).
constexpr int customerIcon(bool active)
{
    return active ? IconCustomerActive : IconCustomerInactive;
}

// Loading, saving or inserting an object: 9 active with contract, 3 active, 4 inactive.
constexpr int objectIcon(bool active, bool contract)
{
    if (!active)
        return IconObjectInactive;
    return contract ? IconObjectContract : IconObjectActive;
}

// While loading (and inserting), an active object under contract marks its customer with 7.
constexpr bool objectMarksCustomer(bool active, bool contract)
{
    return active && contract;
}

// After saving an object: the customer's icon from its own stored ENABLED and the
// saved object's stored SMLOUVA alone.
constexpr int customerIconAfterObjectSave(bool customerActive, bool objectContract)
{
    if (customerActive)
        return objectContract ? IconCustomerContract : IconCustomerActive;
    return objectContract ? IconCustomerInactiveContract : IconCustomerInactive;
}

// Loading, saving or inserting an installed system: 2 cancelled, else 0 planned, 1 not.
constexpr int systemIcon(bool cancelled, bool automaticPlanning)
{
    if (cancelled)
        return IconSystemCancelled;
    return automaticPlanning ? IconSystemPlanned : IconSystemUnplanned;
}

constexpr int treeIconCount = 10;

// The picture for an icon number (drawn once, then shared).
QIcon treeIcon(int index);

} // namespace ursa
