#include "customers/recordwrite.h"

#include "app/messages.h"
#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

void reportMissingRecord(Messages &messages)
{
    messages.notice(QStringLiteral("Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné"
                                   " pracovní stanici."),
                    QString(), Messages::Icon::Error);
}

WriteOutcome writeRecord(Session &session, const QString &sql, const QVariantList &values)
{
    qint64 rows = 0;
    try {
        db::TransactionScope scope(session.tMain());
        db::Statement statement(session.tMain(), sql);
        statement.bindAll(values);
        statement.execute();
        rows = statement.affectedRows();
        statement.close();
        scope.commit();
    } catch (const db::DbError &error) {
        // The scope has rolled back what it started.
        session.showError(error);
        return WriteOutcome::Failed;
    }
    if (rows == 0) {
        reportMissingRecord(session.messages());
        return WriteOutcome::Missing;
    }
    return WriteOutcome::Written;
}

} // namespace ursa
