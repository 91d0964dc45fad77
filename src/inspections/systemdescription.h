#pragma once

#include <QString>

class QObject;

namespace ursa {

class MemoryTable;

namespace db {
class Transaction;
}

// Who and what an installed system is, as the start dialog and the planning tool show it.
struct SystemDescription
{
    int key = 0;
    QString zakaznik;
    QString objekt;
    QString system;
    int perKontrol = 0;
    QString jednotky; // the unit's text ("dní", "týdnů", ...)

    // "customer / object / system"; the key stands in for a name that is missing.
    QString path() const;
};

// Reads the description of an installed system in the transaction (started and committed
// when not active).
SystemDescription describeSystem(db::Transaction &transaction, int sysobj);

// Every inspection of a system, of any type and state, by date: fields DATUM, NAZEV
// (the type's name), KONT_CNT, POZN.
MemoryTable *createSystemInspectionsTable(QObject *parent);
void loadSystemInspections(db::Transaction &transaction, int sysobj, MemoryTable &table);

} // namespace ursa
