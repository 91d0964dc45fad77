#pragma once

#include "app/messages.h"

#include <QString>
#include <functional>
#include <optional>
#include <type_traits>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// How one unit of database work ended. Every outcome but Written has already been told
// to the user (or chosen by the user: Cancelled), and nothing of the unit was kept.
enum class WorkOutcome {
    Written,
    Refused,   // a check said no; its reason was shown
    Failed,    // the server refused; its message was shown
    Missing,   // the row is gone (deleted on another workstation); said so
    InUse,     // the row is still used by other rows; said so
    Cancelled, // the user answered no to a question before the work; nothing sent
};

inline bool written(WorkOutcome outcome)
{
    return outcome == WorkOutcome::Written;
}

// Thrown inside a unit of work to end it: the runner undoes the unit and shows the reason.
struct WorkStop
{
    WorkOutcome outcome;
    QString text;
    QString title;
    Messages::Icon icon;
};

// Ends the unit of work: nothing is kept and the user reads the reason.
[[noreturn]] void refuseWork(const QString &text, const QString &title = {},
                             Messages::Icon icon = Messages::Icon::Error);
// Ends the unit of work because the row is still used; the user reads the reason.
[[noreturn]] void refuseInUse(const QString &text, const QString &title = {},
                              Messages::Icon icon = Messages::Icon::Error);
// Ends the unit of work because its row no longer exists.
[[noreturn]] void stopAsMissing();
// Ends the unit of work as Missing when the write changed no row (the row was deleted
// on another workstation; an update of a row that is there always counts it).
void requireChangedRow(qint64 affectedRows);

// Tells the user that the record shown or edited no longer exists in the database.
void reportMissingRecord(Messages &messages);

// What a failed unit says before the server's message, when the plain message is not enough.
struct WorkFailureText
{
    QString lead;
    QString title = {};
};

// Runs one operation that writes as its own part of tMain: the whole transaction when
// tMain is not active, else a savepoint named part inside the caller's transaction. The
// part is kept (committed or released) when the work returns, and undone when it throws:
// a WorkStop shows its reason, a database error shows the server's message once
// (Session::showError: a lost connection, a held lock and a character the database cannot
// store each in plain Czech; with a failure lead, lead + the server's message under the
// failure's title, a lost connection still in plain words), and the outcome says which. A
// caller's earlier work stays.
WorkOutcome runWork(Session &session, const char *part, const std::function<void(db::Transaction &)> &work,
                    const WorkFailureText &failure = {});

// Runs a reading in tMain (started and committed here when it is not active, otherwise
// inside the caller's transaction); false after a database error was shown.
bool runReading(Session &session, const std::function<void(db::Transaction &)> &read);

// A reading that hands back a value; nullopt after a database error was shown.
template <typename Read>
auto readValue(Session &session, Read &&read) -> std::optional<std::invoke_result_t<Read, db::Transaction &>>
{
    std::optional<std::invoke_result_t<Read, db::Transaction &>> value;
    if (!runReading(session, [&](db::Transaction &transaction) { value = read(transaction); }))
        return std::nullopt;
    return value;
}

} // namespace ursa
