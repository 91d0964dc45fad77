#pragma once

#include <QString>

namespace ursa {

namespace db {
class Transaction;
}

class Session;

// Brings a database of the previous schema version to the version this program works
// with. The one place that knows the steps; the program (when it opens a file) and
// `ursa-db upgrade` run it.

// The schema version a file must have to be upgraded (older and newer files are refused
// as before).
constexpr int upgradableDatabaseVersion = 5;

// What an upgrade found and did.
enum class UpgradeOutcome {
    Current,  // the file already has the program's version: nothing written
    Upgraded, // the file had the upgradable version and now has the program's
    Refused,  // another version (or none): nothing written, the version check refuses it
};

// Reads the version in the transaction, which must not be active, and upgrades an
// upgradable file, each step in a transaction of its own (a new column is committed
// before it is filled). Throws db::DbError when a step fails; a step that already ran
// (a column that exists) is not repeated, so a failed upgrade can be run again.
UpgradeOutcome upgradeDatabase(db::Transaction &transaction);

// For the program at start: upgradeDatabase in tMain (not active). false after a failure,
// shown with the server's message (the program then ends as on another version); true
// otherwise, also for a version the version check refuses.
bool upgradeOpenedDatabase(Session &session);

// "Databázi nelze převést na verzi 6." – the lead of a failed upgrade.
QString upgradeFailureText();

} // namespace ursa
