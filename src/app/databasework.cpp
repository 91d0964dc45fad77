/*
 * Runs units of database work in the session's main transaction and turns their early ends into
 * user messages. The refuse and stop helpers throw WorkStop. runWork and runReading catch it or a
 * database error, let their scope undo the unit, show the reason once, and report the outcome.
 */
#include "app/databasework.h"

#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

void show(Session &session, const WorkStop &stop)
{
    // Missing always shows the fixed missing-record text, so stopAsMissing carries no text of its
    // own.
    if (stop.outcome == WorkOutcome::Missing)
        reportMissingRecord(session.messages());
    else
        session.messages().notice(stop.text, stop.title, stop.icon);
}

} // namespace

void refuseWork(const QString &text, const QString &title, Messages::Icon icon)
{
    throw WorkStop{WorkOutcome::Refused, text, title, icon};
}

void refuseInUse(const QString &text, const QString &title, Messages::Icon icon)
{
    throw WorkStop{WorkOutcome::InUse, text, title, icon};
}

void stopAsMissing()
{
    throw WorkStop{WorkOutcome::Missing, {}, {}, Messages::Icon::Error};
}

void requireChangedRow(qint64 affectedRows)
{
    // Zero affected rows means the target row is gone, as with an update of a record deleted on
    // another workstation.
    if (affectedRows == 0)
        stopAsMissing();
}

void reportMissingRecord(Messages &messages)
{
    messages.notice(QStringLiteral("Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné"
                                   " pracovní stanici."),
                    QString(), Messages::Icon::Error);
}

WorkOutcome runWork(Session &session, const char *part, const std::function<void(db::Transaction &)> &work,
                    const WorkFailureText &failure)
{
    try {
        db::Transaction &transaction = session.tMain();
        // The scope makes the work either a whole transaction or a savepoint named part, depending
        // on whether tMain is already active.
        db::WorkScope scope(transaction, part);
        work(transaction);
        scope.commit();
        return WorkOutcome::Written;
    } catch (const WorkStop &stop) {
        // The scope has undone the unit.
        show(session, stop);
        return stop.outcome;
    } catch (const db::DbError &error) {
        // A lost connection is always worded by showError, even when the caller gave a failure
        // lead.
        if (failure.lead.isEmpty() || error.isConnectionLoss())
            session.showError(error);
        else
            session.messages().notice(failure.lead + QStringLiteral("\n\n") + error.message(), failure.title,
                                      Messages::Icon::Error);
        return WorkOutcome::Failed;
    }
}

// Unlike runWork, any database error here goes through showError, and the result is only success
// or failure.
bool runReading(Session &session, const std::function<void(db::Transaction &)> &read)
{
    try {
        db::Transaction &transaction = session.tMain();
        db::TransactionScope scope(transaction);
        read(transaction);
        scope.commit();
        return true;
    } catch (const WorkStop &stop) {
        show(session, stop);
        return false;
    } catch (const db::DbError &error) {
        session.showError(error);
        return false;
    }
}

} // namespace ursa
