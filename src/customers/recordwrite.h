#pragma once

#include "app/databasework.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>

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

// One column of a record as the record's statements bind it (a null QVariant for
// null), with the caption under which the user knows the field.
struct RecordField
{
    QString column;
    QString caption;
    QVariant value;
};
using RecordFields = QList<RecordField>;

// Whether two readings of one record's fields hold the same values.
bool sameValues(const RecordFields &a, const RecordFields &b);

// How a save of a record's changed fields ended.
struct RecordSave
{
    WorkOutcome outcome = WorkOutcome::Failed;
    // Written: the stored row now differs from what the user saved, because another
    // workstation changed fields meanwhile; the window should show the row again.
    bool storedDiffers = false;
};

// Reads the stored row of a record as fields (in the order of the record's other
// readings) and locks it against other writers until the transaction ends; nullopt
// when the row is gone.
using LockedRowReader = std::function<std::optional<RecordFields>(db::Transaction &)>;

// Saves a record field by field, so that two workstations editing one record lose
// nothing of each other's work. loaded is the row as the window read it, edited the
// same fields as the user left them. Only the fields the user changed are written
// (the update sets those columns alone). A field that another workstation changed
// since the load as well keeps its stored value, and one notice names such fields;
// the user's other changes are written. Runs as its own unit of work (runWork).
// Written also when some fields kept the stored value;
// Failed after the server's message; Missing when the row is gone (said so).
RecordSave writeChangedFields(Session &session, const QString &table, int key, const RecordFields &loaded,
                              const RecordFields &edited, const LockedRowReader &readStored);

} // namespace ursa
