#pragma once

#include "app/changedfields.h"
#include "app/databasework.h"

#include <QString>
#include <QVariantList>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// Runs one update or delete of a single record as its own unit of work (runWork). A
// server failure shows the server's message (Failed); a statement that hits no row is
// reported as a record that no longer exists (Missing).
WorkOutcome writeRecord(Session &session, const QString &sql, const QVariantList &values);

// Deletes one record (deleteSql binds its key) unless a row still refers to it (usedSql selects
// such a row for the key): then the refusal is shown (InUse) and nothing is deleted. The check
// runs in the unit of the delete, so a row another workstation added since the window showed
// the record counts as well.
WorkOutcome deleteUnlessUsed(Session &session, const QString &deleteSql, const QString &usedSql, int key,
                             const QString &refusal);

} // namespace ursa
