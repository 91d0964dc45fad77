#pragma once

namespace Firebird {
class ITransaction;
}

namespace ursa::db {

class Database;

// A read-committed transaction that waits for a lock at most a few seconds,
// so another workstation's lock ends in an error instead of a frozen window.
class Transaction
{
public:
    static constexpr int defaultLockTimeoutSeconds = 5;

    // A timeout of 0 does not wait at all: a locked row fails at once.
    explicit Transaction(Database &database, int lockTimeoutSeconds = defaultLockTimeoutSeconds);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Starting an active transaction is an error, as the program never nests them.
    void start();
    void commit();
    void rollback();
    bool isActive() const { return m_transaction != nullptr; }
    // Forgets a transaction whose connection is lost (the server has undone it).
    void abandon();
    // Starts the transaction when it is not active; returns whether it did.
    bool startIfInactive();

    Database &database() const { return m_database; }
    Firebird::ITransaction *handle() const { return m_transaction; }
    // How long the next start of this transaction waits for another connection's lock
    // (tests of a lock conflict wait one second instead of the program's five).
    int lockTimeoutSeconds() const { return m_lockTimeoutSeconds; }
    void setLockTimeoutSeconds(int seconds) { m_lockTimeoutSeconds = seconds; }

private:
    Database &m_database;
    int m_lockTimeoutSeconds;
    Firebird::ITransaction *m_transaction = nullptr;
};

// Commits on commit(), rolls back when left without it (exception or early return).
// Owns the transaction only when it had to start it.
class TransactionScope
{
public:
    explicit TransactionScope(Transaction &transaction);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    bool ownsTransaction() const { return m_owns; }
    void commit();

private:
    Transaction &m_transaction;
    bool m_owns;
    bool m_done = false;
};

// The parameter of a helper that reads whether or not its caller runs a transaction:
// inside the caller's transaction when it is active, otherwise in one of its own, which
// commit() commits and which is undone when the call ends without it (an exception).
// Passing a Transaction & makes one. A helper that takes plain `Transaction &` instead needs
// its caller's running transaction and never opens one, so the signature says which.
class ReadScope
{
public:
    ReadScope(Transaction &transaction) // NOLINT(google-explicit-constructor): a parameter type
        : m_transaction(transaction)
        , m_scope(transaction)
    {}
    ReadScope(const ReadScope &) = delete;
    ReadScope &operator=(const ReadScope &) = delete;

    Transaction &transaction() const { return m_transaction; }
    operator Transaction &() const { return m_transaction; }
    // Commits the transaction when this scope started it.
    void commit() { m_scope.commit(); }

private:
    Transaction &m_transaction;
    TransactionScope m_scope;
};

} // namespace ursa::db
