#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

class QWidget;

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// Runs a long reading (a sum over hundreds of thousands of rows) on a thread and an
// attachment of its own, in a read-committed transaction that sees what others committed
// (not what tMain has not committed yet). The window keeps answering; after a moment a
// progress window with the label and "Storno" shows, and "Storno" stops the query at the
// server; a "Storno" while the reading still attaches returns at once and leaves the
// attach to end by itself (the reading then never runs). When the program ends meanwhile
// (QCoreApplication::exit), the reading is stopped the same way. False when the user stopped
// it (nothing said) or after the server's error was shown. The reading must touch nothing
// of the window: it runs on the other thread, so it takes copies of what it reads.
bool runAsideReading(Session &session, QWidget *parent, const QString &label,
                     const std::function<void(db::Transaction &)> &read);

// The same for a reading that hands back a value; nullopt when stopped or failed.
template <typename Read>
auto readAside(Session &session, QWidget *parent, const QString &label, Read &&read)
    -> std::optional<std::invoke_result_t<Read, db::Transaction &>>
{
    std::optional<std::invoke_result_t<Read, db::Transaction &>> value;
    if (!runAsideReading(session, parent, label, [&](db::Transaction &transaction) { value = read(transaction); }))
        return std::nullopt;
    return value;
}

// Waits until every aside reading's thread has ended (also those left attaching by
// "Storno"), at most timeoutMs; whether they all have. The program calls it before it ends.
bool waitForAsideReadings(int timeoutMs);

// For tests: called on the reading's thread when a reading's transaction has started, just
// before the reading (to hold it at a known point while the window's thread goes on).
// Empty by default.
void setAsideReadingStartHook(std::function<void()> hook);

} // namespace ursa
