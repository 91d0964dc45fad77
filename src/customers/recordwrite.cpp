/*
 * Single-record writes each run as one unit of work through runWork under "URSA_ZAZNAM".
 * requireChangedRow turns a statement that changed no row into an outcome, so it does not pass as
 * a silent success.
 */
#include "customers/recordwrite.h"

#include "app/session.h"
#include "platform/db/statementhelpers.h"
#include "platform/db/transaction.h"

namespace ursa {

WorkOutcome writeRecord(Session &session, const QString &sql, const QVariantList &values)
{
    return runWork(session, "URSA_ZAZNAM",
                   [&](db::Transaction &transaction) { requireChangedRow(db::changeRows(transaction, sql, values)); });
}

WorkOutcome deleteUnlessUsed(Session &session, const QString &deleteSql, const QString &usedSql, int key,
                             const QString &refusal)
{
    return runWork(session, "URSA_ZAZNAM", [&](db::Transaction &transaction) {
        // The reference check runs in the same transaction as the delete. The delete binds the key
        // as its only parameter.
        if (db::exists(transaction, usedSql, key))
            refuseInUse(refusal, QStringLiteral("URSA"));
        requireChangedRow(db::changeRows(transaction, deleteSql, {key}));
    });
}

} // namespace ursa
