#pragma once

#include "platform/db/transaction.h"
#include "spreadsheet/sheet.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>

namespace ursa {

namespace db {
class Transaction;
}

// One performed inspection of a system's history.
struct HistoryEntry
{
    QDate performed;
    QString type; // the type's full name
    QString technician;
    QString note;
};

// The performed inspections (HOTOVO 1) of an installed system, oldest first, those of one
// day in the order they were entered; inspections whose type or technician row is missing
// are left out, as in the performed list. Reads in the transaction (started and committed
// when not active); throws db::DbError.
QList<HistoryEntry> readSystemHistory(db::ReadScope reading, int sysobj);

// The history of an installed system as plain text lines: for every performed inspection
// (HOTOVO 1), oldest first, its performed date "dd.mm.yyyy", the type's full name,
// "Pracovník: " with the technician, the note (one line per line of the note, an empty
// note gives one empty line) and a separator of 78 hyphens. Inspections whose type or
// technician row is missing are left out, as in the performed list. Reads in the
// transaction (started and committed when not active); throws db::DbError.
QStringList systemHistoryLines(db::ReadScope reading, int sysobj);

// What names an installed system: its customer, its object, the catalogue system and the
// abbreviation of the system's type ("EZS"); a row missing from a code list leaves its
// text empty.
struct SystemLabel
{
    QString customer;
    QString object;
    QString system;
    QString type;
};

// Reads the names of an installed system (all empty when there is none); throws db::DbError.
SystemLabel readSystemLabel(db::ReadScope reading, int sysobj);

// The name the history export suggests for its file: "Historie", the object and the
// system's type (its catalogue name when the type has no abbreviation): "Historie Sklad
// Alfa EZS".
QString historyFileName(const SystemLabel &label);

// A system's history as a sheet: its customer, object and system in the title rows above
// the header, then one row for every entry of readSystemHistory with its date, the
// inspection type, the technician and the note (its lines kept in the cell).
std::unique_ptr<SheetRows> readSystemHistorySheet(db::ReadScope reading, int sysobj);

} // namespace ursa
