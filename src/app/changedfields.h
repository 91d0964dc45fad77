#pragma once

#include "app/databasework.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// One column of a record as the record's statements bind it (a null QVariant for
// null), with the caption under which the user knows the field. A field kept in several
// columns that only make sense together names them separated by commas and holds a
// QVariantList of their values in that order: it is compared, kept and written whole.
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
// when the row is gone. It runs inside the save's unit, so it may also end the unit
// (refuseWork) when the stored row no longer allows the change.
using LockedRowReader = std::function<std::optional<RecordFields>(db::Transaction &)>;

// What a save does besides the update, in the same unit, with the row still locked.
struct ChangedFieldsSteps
{
    // Where the user sees the stored values of the fields that kept them, as the notice
    // says it ("formulář", "seznam", "kalendář").
    QString shownIn = QStringLiteral("formulář");
    // Runs after the update (also when nothing was written), e.g. to read the saved row back.
    std::function<void(db::Transaction &)> afterWrite;
    // What a failure of the server says before the server's message.
    WorkFailureText failure;
};

// Saves a record field by field, so that two workstations editing one record lose
// nothing of each other's work. loaded is the row as the window read it, edited the
// same fields as the user left them. Only the fields the user changed are written
// (the update sets those columns alone). A field that another workstation changed
// since the load as well keeps its stored value, and one notice names such fields;
// the user's other changes are written. Runs as its own unit of work (runWork).
// Written also when some fields kept the stored value;
// Failed after the server's message; Missing when the row is gone (said so).
RecordSave writeChangedFields(Session &session, const QString &table, int key, const RecordFields &loaded,
                              const RecordFields &edited, const LockedRowReader &readStored,
                              const ChangedFieldsSteps &steps = {});

} // namespace ursa
