/*
 * Runs one alarm-area operation inside a WorkScope on the session's main transaction, committing
 * it when the function returns normally; a DbError is shown through the session and turned into
 * false.
 */
#include "alarm/alarmwork.h"

#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/savepoint.h"

namespace ursa {

bool runWork(Session &session, const char *savepoint, const std::function<void(db::Transaction &)> &work)
{
    db::Transaction &transaction = session.tMain();
    try {
        db::WorkScope scope(transaction, savepoint);
        work(transaction);
        scope.commit();
        return true;
    } catch (const db::DbError &error) {
        session.showError(error);
        return false;
    }
}

} // namespace ursa
