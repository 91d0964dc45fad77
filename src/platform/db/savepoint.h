#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <memory>
#include <optional>

namespace ursa::db {

class Statement;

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

// A savepoint set and released many times in one transaction (once per item of a long
// run), with its three statements prepared once.
class RepeatedSavepoint
{
public:
    RepeatedSavepoint(Transaction &transaction, const char *name);
    ~RepeatedSavepoint();
    RepeatedSavepoint(const RepeatedSavepoint &) = delete;
    RepeatedSavepoint &operator=(const RepeatedSavepoint &) = delete;

    void set();
    // Undoes the work since set(); the savepoint stays set.
    void rollback();
    void release();

private:
    std::unique_ptr<Statement> m_set;
    std::unique_ptr<Statement> m_rollback;
    std::unique_ptr<Statement> m_release;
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
