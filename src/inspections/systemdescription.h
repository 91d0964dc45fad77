#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <memory>

class QObject;

namespace ursa {

class MemoryTable;

namespace db {
class Statement;
class Transaction;
} // namespace db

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
SystemDescription describeSystem(db::ReadScope reading, int sysobj);

// Describes many systems with one prepared statement inside the caller's active
// transaction (a report over thousands of systems).
class SystemDescriber
{
public:
    explicit SystemDescriber(db::Transaction &transaction);
    ~SystemDescriber();
    SystemDescriber(const SystemDescriber &) = delete;
    SystemDescriber &operator=(const SystemDescriber &) = delete;

    SystemDescription describe(int sysobj);

private:
    std::unique_ptr<db::Statement> m_statement;
};

// Every inspection of a system, of any type and state, by date: fields DATUM, NAZEV
// (the type's name), KONT_CNT, POZN.
MemoryTable *createSystemInspectionsTable(QObject *parent);
void loadSystemInspections(db::Transaction &transaction, int sysobj, MemoryTable &table);

} // namespace ursa
