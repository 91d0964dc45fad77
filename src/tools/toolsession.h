#pragma once

#include <QString>

namespace ursa {

class Session;

// Opens a command-line tool's session on the database; on failure a Czech sentence naming
// the database (databaseOpenFailureText) and the server's message go to the tool's
// messages and the answer is false (the tool then ends with exit code 1).
bool openToolSession(Session &session, const QString &database);

} // namespace ursa
