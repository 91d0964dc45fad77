#pragma once

#include "platform/db/transaction.h"

#include <QStringList>

namespace ursa {

namespace db {
class Transaction;
}

// The history of an installed system as plain text lines: for every performed inspection
// (HOTOVO 1), oldest first, its performed date "dd.mm.yyyy", the type's full name,
// "Pracovnik: " with the technician, the note (one line per line of the note, an empty
// note gives one empty line) and a separator of 78 hyphens. Inspections whose type or
// technician row is missing are left out, as in the performed list. Reads in the
// transaction (started and committed when not active); throws db::DbError.
QStringList systemHistoryLines(db::ReadScope reading, int sysobj);

} // namespace ursa
