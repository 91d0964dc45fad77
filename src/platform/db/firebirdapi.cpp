/*
 * Fetches the engine's master and util interfaces once per process, and wraps a status object
 * whose check() throws a DbError for an error that a call left.
 */
#include "platform/db/firebirdapi.h"

#include "platform/db/dberror.h"

namespace ursa::db {

Firebird::IMaster *fbMaster()
{
    static Firebird::IMaster *master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil *fbUtil()
{
    static Firebird::IUtil *util = fbMaster()->getUtilInterface();
    return util;
}

Status::Status()
    : m_status(fbMaster()->getStatus())
    , m_wrapper(m_status)
{}

Status::~Status()
{
    m_status->dispose();
}

void Status::check()
{
    if (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) {
        DbError error = DbError::fromStatus(&m_wrapper);
        // Cleared before the throw, so the same object can serve the next call.
        m_wrapper.init();
        throw error;
    }
}

} // namespace ursa::db
