/*
 * Runs savepoint SQL inside a transaction. Savepoint issues each command as a one-off statement,
 * while RepeatedSavepoint prepares its three statements once and reruns them. WorkScope pairs a
 * TransactionScope with a Savepoint only when that scope does not own the transaction.
 */
#include "platform/db/savepoint.h"

#include "platform/db/dberror.h"
#include "platform/db/statement.h"

namespace ursa::db {

Savepoint::Savepoint(Transaction &transaction, const char *name)
    : m_transaction(transaction)
    , m_name(QString::fromLatin1(name))
{
    Statement::run(m_transaction, QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    // Nothing is left to undo after release(). An inactive transaction has already ended, so the
    // rollback would fail.
    if (m_released || !m_transaction.isActive())
        return;
    try {
        rollback();
    } catch (const DbError &) {
        // The connection is gone; the server undoes the transaction.
    }
}

void Savepoint::rollback()
{
    Statement::run(m_transaction, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
}

void Savepoint::release()
{
    // ONLY releases just this savepoint and leaves any set after it in place.
    Statement::run(m_transaction, QStringLiteral("RELEASE SAVEPOINT ") + m_name + QStringLiteral(" ONLY"));
    m_released = true;
}

RepeatedSavepoint::RepeatedSavepoint(Transaction &transaction, const char *name)
{
    const QString savepoint = QString::fromLatin1(name);
    m_set = std::make_unique<Statement>(transaction, QStringLiteral("SAVEPOINT ") + savepoint);
    m_rollback = std::make_unique<Statement>(transaction, QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
    m_release = std::make_unique<Statement>(transaction,
                                            QStringLiteral("RELEASE SAVEPOINT ") + savepoint + QStringLiteral(" ONLY"));
}

RepeatedSavepoint::~RepeatedSavepoint() = default;

void RepeatedSavepoint::set()
{
    m_set->execute();
    m_set->close();
}

void RepeatedSavepoint::rollback()
{
    m_rollback->execute();
    m_rollback->close();
}

void RepeatedSavepoint::release()
{
    m_release->execute();
    m_release->close();
}

WorkScope::WorkScope(Transaction &transaction, const char *savepointName)
    : m_scope(transaction)
{
    if (!m_scope.ownsTransaction())
        m_savepoint.emplace(transaction, savepointName);
}

void WorkScope::commit()
{
    // Releasing marks the savepoint done, so its destructor does not roll the work back once the
    // scope ends.
    if (m_savepoint)
        m_savepoint->release();
    m_scope.commit();
}

} // namespace ursa::db
