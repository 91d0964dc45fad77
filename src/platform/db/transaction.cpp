/*
 * Holds one Firebird transaction handle per Transaction. start() sets it, and a successful commit,
 * a rollback or abandon() clears it, so isActive() tells whether a handle is held. start() builds
 * the parameter block: read committed with record versions, writable, and either a bounded lock
 * wait or none. TransactionScope starts the transaction only when it is inactive, and only then
 * ends it: commit() commits, and its destructor rolls back when no commit succeeded.
 */
#include "platform/db/transaction.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/firebirdapi.h"

#include <QCoreApplication>
#include <ibase.h>

using namespace Firebird;

namespace ursa::db {

Transaction::Transaction(Database &database, int lockTimeoutSeconds)
    : m_database(database)
    , m_lockTimeoutSeconds(lockTimeoutSeconds)
{}

Transaction::~Transaction()
{
    if (!m_transaction)
        return;
    try {
        rollback();
    } catch (...) {
        // Nothing sensible to do in a destructor; the server rolls back on detach.
    }
}

void Transaction::start()
{
    if (m_transaction)
        throw DbError(QCoreApplication::translate("Transaction", "Transakce již běží."));
    if (!m_database.isAttached())
        throw DbError(QCoreApplication::translate(
            "Transaction", "Databáze není připojena: spojení s databázovým serverem je přerušeno."));
    Status status;
    IXpbBuilder *tpb = fbUtil()->getXpbBuilder(&status, IXpbBuilder::TPB, nullptr, 0);
    status.check();
    tpb->insertTag(&status, isc_tpb_read_committed);
    tpb->insertTag(&status, isc_tpb_rec_version);
    tpb->insertTag(&status, isc_tpb_write);
    // With the default of 5 this sends wait plus a 5-second lock timeout; 0 or a negative value
    // sends nowait.
    if (m_lockTimeoutSeconds > 0) {
        tpb->insertTag(&status, isc_tpb_wait);
        tpb->insertInt(&status, isc_tpb_lock_timeout, m_lockTimeoutSeconds);
    } else {
        tpb->insertTag(&status, isc_tpb_nowait);
    }
    status.check();
    m_transaction =
        m_database.handle()->startTransaction(&status, tpb->getBufferLength(&status), tpb->getBuffer(&status));
    // The builder is disposed before the status check, so a failed start still frees it.
    tpb->dispose();
    status.check();
}

void Transaction::abandon()
{
    if (!m_transaction)
        return;
    m_transaction->release();
    m_transaction = nullptr;
}

bool Transaction::startIfInactive()
{
    if (m_transaction)
        return false;
    start();
    return true;
}

void Transaction::commit()
{
    if (!m_transaction)
        return;
    Status status;
    m_transaction->commit(&status);
    // On failure the handle stays set, so a TransactionScope destructor can still roll it back.
    if (!(status.get()->getState() & IStatus::STATE_ERRORS)) {
        m_transaction = nullptr;
        return;
    }
    status.check();
}

void Transaction::rollback()
{
    if (!m_transaction)
        return;
    Status status;
    ITransaction *transaction = m_transaction;
    // The handle is cleared first so the destructor never retries a failed rollback; on failure it
    // is released before the error is thrown.
    m_transaction = nullptr;
    transaction->rollback(&status);
    if (status.get()->getState() & IStatus::STATE_ERRORS) {
        transaction->release();
        status.check();
    }
}

TransactionScope::TransactionScope(Transaction &transaction)
    : m_transaction(transaction)
    , m_owns(transaction.startIfInactive())
{}

TransactionScope::~TransactionScope()
{
    if (m_owns && !m_done && m_transaction.isActive()) {
        try {
            m_transaction.rollback();
        } catch (...) {}
    }
}

void TransactionScope::commit()
{
    // A failed commit leaves the transaction to the destructor, which rolls it back.
    if (m_owns)
        m_transaction.commit();
    m_done = true;
}

} // namespace ursa::db
