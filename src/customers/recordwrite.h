#pragma once

#include <QString>
#include <QVariantList>

namespace ursa {

class Messages;
class Session;

// How saving or deleting one record of the customer register ended.
enum class WriteOutcome {
    Written,
    Refused, // an input check said no (with its own notice); nothing was sent
    Failed,  // the server refused the statement; its message was shown
    Missing, // the row was gone (deleted on another workstation); said so
};

// Tells the user that the record shown or edited no longer exists in the database.
void reportMissingRecord(Messages &messages);

// Runs one update or delete of a single record, starting and committing tMain only
// when it is not active. A server failure shows the server's message (Failed); a
// statement that hits no row is reported as a record that no longer exists (Missing).
WriteOutcome writeRecord(Session &session, const QString &sql, const QVariantList &values);

} // namespace ursa
