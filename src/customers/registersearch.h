#pragma once

#include "customers/nodetag.h"
#include "platform/db/transaction.h"

#include <QList>
#include <QString>

namespace ursa {

namespace db {
class Transaction;
}

// What the search window asks for. Each non-empty input is a section of its own.
struct SearchInput
{
    // Free text, matched in the program against every customer's and/or object's line.
    QString text;
    bool inCustomers = true;
    bool inObjects = true;
    // Customers whose ICO contains this text ('%' and '_' act as wildcards).
    QString ico;
    // Installed systems whose PCO_NR / PCO_SUB_NR equals this text exactly.
    QString systemCode;
    QString subsystemCode;
};

// One line of the result list and the tree node it leads to.
struct SearchHit
{
    QString line;
    NodeTag tag;

    bool operator==(const SearchHit &) const = default;
};

// Runs the sections in order (free text in customers, free text in objects, ICO,
// system code, subsystem code) and lists their hits one after another, so a record
// can be listed more than once. Runs in one transaction, started and committed here
// only when it is not active. Throws db::DbError when a statement fails.
QList<SearchHit> searchRegister(db::ReadScope reading, const SearchInput &input);

} // namespace ursa
