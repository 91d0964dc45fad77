/*
 * Asks the engine for the attached database's creation date through the attachment's info call and
 * returns the answer's raw bytes. It throws DbError when the database is not attached or the
 * answer holds no usable date.
 */
#include "platform/db/creationstamp.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/firebirdapi.h"

#include <QCoreApplication>
#include <ibase.h>

namespace ursa::db {

QByteArray creationStamp(const Database &database)
{
    const auto missing = [] {
        return DbError(QCoreApplication::translate("Database", "Databázový stroj neuvedl datum vytvoření databáze."));
    };
    if (!database.isAttached())
        throw missing();
    const unsigned char items[] = {isc_info_creation_date, isc_info_end};
    unsigned char buffer[64] = {};
    Status status;
    database.handle()->getInfo(&status, sizeof items, items, sizeof buffer, buffer);
    status.check();
    // The answer: the item, a two-byte length, the engine's timestamp of that length.
    if (buffer[0] != isc_info_creation_date)
        throw missing();
    // The length is stored in two little-endian bytes. It must fit after the item byte and the two
    // length bytes, which leaves at most 61 bytes of the 64-byte buffer.
    const auto length = unsigned(isc_portable_integer(buffer + 1, 2));
    if (length == 0 || length > sizeof buffer - 3)
        throw missing();
    return QByteArray(reinterpret_cast<const char *>(buffer + 3), int(length));
}

} // namespace ursa::db
