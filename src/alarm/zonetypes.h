#pragma once

#include "data/pickers.h"

#include <QList>
#include <QSet>
#include <QString>

namespace ursa {

namespace db {
class Transaction;
}

// Zone types (TYPYZONEZS) and their assignment to catalogue systems (SYSTYPYZON, each with
// the system's code for the type). Every function runs in the given active transaction
// and throws db::DbError; a removal of a row in use ends the unit of work as InUse
// (refuseInUse, app/databasework.h) with the notice the user reads.

int insertZoneType(db::Transaction &transaction, const QString &name);
void renameZoneType(db::Transaction &transaction, int key, const QString &name);
// A type assigned to any catalogue system stays (InUse).
void removeZoneType(db::Transaction &transaction, int key);

// One row of the assignment list of a catalogue system. Rows made in the dialog carry
// temporary keys (zero or less) until they are saved.
struct ZoneTypeAssignment
{
    int key = 0;
    QString code;
    QString typeName;
    int typeKey = 0;

    bool operator==(const ZoneTypeAssignment &) const = default;
};

// The system's assignments by code, with their keys.
QList<ZoneTypeAssignment> readAssignments(db::Transaction &transaction, int system);
// The system's assignments that zones of installed systems refer to.
QSet<int> usedAssignments(db::Transaction &transaction, int system);
// The zone types by name, without the excluded ones.
QList<PickerItem> zoneTypesExcept(db::Transaction &transaction, const QList<int> &excluded);
// Removes a saved assignment at once unless a zone uses it (InUse); a temporary key
// touches nothing.
void removeAssignment(db::Transaction &transaction, int key);
// Writes the list as the system's assignments: saved rows no longer listed are deleted
// (but never one that a zone uses), listed saved rows are rewritten, temporary ones
// inserted. Rows of other systems are never touched.
void saveAssignments(db::Transaction &transaction, int system, const QList<ZoneTypeAssignment> &rows);

// The list of the assignment dialog: rows, temporary keys -1, -2 ... and the sort field.
class AssignmentList
{
public:
    enum class SortField { Code, TypeName };

    const QList<ZoneTypeAssignment> &rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }

    // Replaces the rows, keys kept.
    void setRows(const QList<ZoneTypeAssignment> &rows);
    // Replaces the rows by a copy from another system (temporary keys), keeping every
    // row of this list that a zone uses: a copied row of the same type takes over its
    // key (and brings its code), else the used row stays as it is. Returns how many
    // used rows were kept.
    int replaceByCopy(const QList<ZoneTypeAssignment> &copy, const QSet<int> &used);

    // A new row with the next temporary key; returns its row after sorting.
    int add(const QString &code, int typeKey, const QString &typeName);
    // New code and type of a row (its key stays); returns its row after sorting.
    int change(int row, const QString &code, int typeKey, const QString &typeName);
    void removeRow(int row);

    void sortBy(SortField field);
    SortField sortField() const { return m_sortField; }
    // The types of all rows but one (-1: all rows).
    QList<int> typeKeys(int exceptRow = -1) const;
    int rowOfKey(int key) const;

private:
    void sort();

    QList<ZoneTypeAssignment> m_rows;
    int m_nextTemporaryKey = -1;
    SortField m_sortField = SortField::Code;
};

} // namespace ursa
