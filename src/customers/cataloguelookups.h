#pragma once

#include <QString>

namespace ursa {

namespace db {
class Transaction;
}

// Lookups on the systems catalogue (SYSTEMY), inside the caller's transaction.

// The abbreviation of the catalogue system's type ("EZS" for intrusion alarm
// systems); empty when the system or its type does not exist.
QString systemTypeAbbreviation(db::Transaction &transaction, int systemKey);

// Monitoring capacity: 0 not connectable to a monitoring station, 1 connectable
// and not divisible, more: the largest number of parts including the master.
constexpr int monitoringCapacity(bool allowPco, int subsystems)
{
    if (!allowPco)
        return 0;
    return subsystems == 0 ? 1 : subsystems;
}
// The capacity of a catalogue system; 0 when it does not exist.
int monitoringCapacity(db::Transaction &transaction, int systemKey);

// Whether subsystems may be added to an installed system: its catalogue system is
// divisible and it is not a subsystem itself.
bool canHaveSubsystems(db::Transaction &transaction, int installedSystemKey);

} // namespace ursa
