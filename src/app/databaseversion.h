#pragma once

#include <QString>

namespace ursa {

namespace db {
class Transaction;
}

class Session;

// The schema version of the open database (URSACFG.DBVERSION of row 1) against the one
// this program works with. The program and its command-line tools ask the same.
struct DatabaseVersion
{
    // The stored version; 0 when the row or the table cannot be read, -1 when it is empty.
    int found = 0;
    bool matches() const;
};

// Reads the version in tMain: inside the caller's work when tMain is active (left running,
// nothing committed), else in a transaction of its own. Any failure to read it counts as a
// mismatch.
DatabaseVersion readDatabaseVersion(Session &session);
// The same in a transaction of another connection (a restored file before it is used).
DatabaseVersion readDatabaseVersion(db::Transaction &t);

// "Formát databáze neodpovídá verzi programu Ursa."
QString versionMismatchText();

// For the command-line tools: whether the database has the program's version; when it
// has not, says so through the session's messages and returns false (the tool ends with
// exit code 1, as the program refuses such a database).
bool requireDatabaseVersion(Session &session);

} // namespace ursa
