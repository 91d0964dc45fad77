#pragma once

#include <functional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// Runs one operation of the alarm area on tMain as one unit of work: its own
// transaction, or a savepoint inside a transaction the caller already runs. The unit
// is committed when the function returns; a database error undoes the whole unit,
// shows the server's message and makes the result false. Nothing of a caller's
// earlier work is undone.
bool runWork(Session &session, const char *savepoint, const std::function<void(db::Transaction &)> &work);

} // namespace ursa
