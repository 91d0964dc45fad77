#pragma once

#include <QByteArray>

namespace ursa::db {

class Database;

// When the engine created the attached database file, as it reports it (an opaque value).
// A restore creates a new file, so after another program restored the database under
// its name this changes, while a server that went away and came back reports the same.
// Throws DbError.
QByteArray creationStamp(const Database &database);

} // namespace ursa::db
