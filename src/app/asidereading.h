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
// server. False when the user stopped it (nothing said) or after the server's error was
// shown. The reading must touch nothing of the window: it runs on the other thread.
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

} // namespace ursa
