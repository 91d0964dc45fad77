#pragma once

#include "data/memorytable.h"
#include "inspections/inspectionfilter.h"

#include <QDate>
#include <QList>
#include <QVector>
#include <functional>

namespace ursa {

namespace db {
class DbError;
class ReadScope;
class Transaction;
} // namespace db

// The keys of a list's last rows, read at once, and whether they are the whole list.
struct ListTail
{
    QVector<int> keys;
    bool complete = false;
};

// Reads the list's last rows (the list opens on its last row): the rows from a day close
// enough to the list's end that at least `rows` rows follow it, found through the index of the
// list's date in a few small steps around today, or the whole list when no older row exists.
// A list whose end is slow to find (a filter few rows pass) stops looking after about a
// second and returns what it found; the rest then comes from the full key query.
ListTail readListTail(db::Transaction &transaction, const FiltrKontrol &filter, const QDate &today, int rows = 200);

// The keys of every row of the filter's list, in the list's order.
QVector<int> readInspectionKeys(db::ReadScope reading, const FiltrKontrol &filter);

// The records of the list rows with the given keys (fields of inspectionListFields()).
QList<Record> readInspectionRows(db::ReadScope reading, const MemoryTable &list, const QList<int> &keys);

// A reader for a list on demand: reads through tMain; a failure (with its codes) is handed
// to `failed` once (a grid asks while it paints, where no message may open) and the rows
// stay empty.
RecordReader inspectionRowReader(db::Transaction &tMain, const MemoryTable &list,
                                 std::function<void(const db::DbError &error)> failed);

} // namespace ursa
