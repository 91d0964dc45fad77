#include "tools/toolsession.h"

#include "app/databaseerrortext.h"
#include "app/messages.h"
#include "app/session.h"
#include "codelists/restorejournal.h"
#include "platform/db/dberror.h"

namespace ursa {

bool openToolSession(Session &session, const QString &database)
{
    try {
        // A restore stopped half-way has left the file shut down or its new file beside.
        recoverStoppedRestores({database, {}, {}}, session.messages());
        session.open({database, {}, {}});
        return true;
    } catch (const db::DbError &error) {
        session.messages().error(databaseOpenFailureText(database, error));
        return false;
    }
}

} // namespace ursa
