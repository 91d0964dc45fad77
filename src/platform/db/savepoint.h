#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <optional>

namespace ursa::db {

// A named savepoint in the active transaction. Left without release() (an exception or
// an early return) it undoes everything done since it was set.
class Savepoint
{
public:
    Savepoint(Transaction &transaction, const char *name);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    // Undoes the work since the savepoint; the savepoint stays set.
    void rollback();
    void release();

private:
    Transaction &m_transaction;
    QString m_name;
    bool m_released = false;
};

// An operation's own part of a shared transaction: the whole transaction when the
// operation had to start it, otherwise a savepoint inside the caller's transaction.
// Left without commit(), it undoes exactly that part and nothing of the caller's work.
class WorkScope
{
public:
    WorkScope(Transaction &transaction, const char *savepointName);

    // Commits the transaction when this scope started it, else releases the savepoint.
    void commit();
    bool ownsTransaction() const { return m_scope.ownsTransaction(); }

private:
    TransactionScope m_scope;
    std::optional<Savepoint> m_savepoint; // destroyed first: undone before the scope ends
};

} // namespace ursa::db
