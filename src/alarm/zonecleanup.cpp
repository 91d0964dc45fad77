#include "alarm/zonecleanup.h"

#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

void removeZonesWithoutType(Session &session)
{
    db::Transaction transaction(session.database(), 0);
    try {
        db::TransactionScope scope(transaction);
        db::Statement::run(transaction, QStringLiteral("delete from \"EZSTABLE\" where \"TYP\" is null"));
        scope.commit();
    } catch (const db::DbError &error) {
        // Not tMain and not the user's work: a row another workstation holds is left
        // quietly for the next start; any other error is shown.
        if (!error.isLockConflict())
            session.showError(error);
    }
}

} // namespace ursa
