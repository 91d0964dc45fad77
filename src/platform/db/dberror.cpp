/*
 * Builds DbError from a Firebird status vector. It keeps the formatted message, the SQLCODE and
 * the leading GDS code, and sorts failures by that GDS code, so that callers can tell lock
 * conflicts, lost connections, disk errors and character-set failures apart.
 */
#include "platform/db/dberror.h"

#include "platform/db/firebirdapi.h"

#include <ibase.h>
#include <iberror.h>

namespace ursa::db {

DbError::DbError(const QString &message, int sqlCode, long gdsCode)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_sqlCode(sqlCode)
    , m_gdsCode(gdsCode)
{}

DbError DbError::fromStatus(Firebird::IStatus *status)
{
    // At most 2047 bytes are formatted, so the zeroed last byte always ends a message that was cut
    // short.
    char buffer[2048] = {};
    fbUtil()->formatStatus(buffer, sizeof buffer - 1, status);
    const intptr_t *errors = status->getErrors();
    long gds = 0;
    // Only a vector that starts with a GDS argument gives a code. Otherwise the code stays 0, no
    // GDS code matches, and only isTransliterationFailure can still match, through its text check.
    if (errors && errors[0] == isc_arg_gds)
        gds = static_cast<long>(errors[1]);
    // The client library's own SQLCODE mapping works on the legacy vector layout,
    // which getErrors() returns.
    const int sqlCode = errors ? isc_sqlcode(errors) : 0;
    return DbError(QString::fromUtf8(buffer).trimmed(), sqlCode, gds);
}

bool DbError::isLockConflict() const
{
    return m_gdsCode == isc_lock_conflict || m_gdsCode == isc_deadlock || m_gdsCode == isc_lock_timeout
           || m_gdsCode == isc_update_conflict;
}

bool DbError::isConnectionLoss() const
{
    switch (m_gdsCode) {
    case isc_network_error:
    case isc_net_connect_err:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_att_shutdown:
    case isc_shutdown:
        return true;
    default:
        return false;
    }
}

bool DbError::isIoError() const
{
    return m_gdsCode == isc_io_error;
}

bool DbError::isTransliterationFailure() const
{
    // The message text is checked as well as the code, so a failure reported under another code
    // but naming transliteration still counts.
    return m_gdsCode == isc_transliteration_failed || m_message.contains(QLatin1String("transliterate"));
}

} // namespace ursa::db
