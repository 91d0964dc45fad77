#pragma once

#include <QString>

namespace ursa {

namespace db {
class DbError;
}

// The Czech meaning of an error that tells the database is shut down (by an administrator,
// or left so by a restore that did not finish), put before the engine's English text;
// empty for any other error.
QString shutdownText(const db::DbError &error);

// What a program or tool says when the database cannot be opened: a Czech sentence that
// names the database and, where it can be told, what is wrong with its file (it does not
// exist, it is a folder, it cannot be read or written, the database is shut down), then
// the engine's own text on a line of its own.
QString databaseOpenFailureText(const QString &database, const db::DbError &error);

} // namespace ursa
