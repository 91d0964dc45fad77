/*
 * Stores zone type names and the assignments that pair a catalogue system's codes with those
 * types. It also keeps one system's edited list of assignments in memory until that list is saved.
 * Removals first look for rows that still refer to the row being removed, and refuse through
 * refuseInUse if any exist. AssignmentList gives each unsaved row a key counted down from
 * m_nextTemporaryKey, and saveAssignments treats a key below 1 as a new row. On saving, saved rows
 * the list no longer holds are deleted, new rows are inserted and the rest are updated.
 */
#include "alarm/zonetypes.h"

#include "alarm/savedrows.h"
#include "app/databasework.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace ursa {

namespace {

// Marked noreturn, so a caller's in-use check never falls through to its delete.
[[noreturn]] void refuseTypeInUse()
{
    refuseInUse(QStringLiteral("Nelze odstranit typ zóny, který je používán."), QString(), Messages::Icon::None);
}

} // namespace

int insertZoneType(db::Transaction &transaction, const QString &name)
{
    db::Statement statement(transaction,
                            QStringLiteral("insert into \"TYPYZONEZS\" (\"NAZEV\") values (?) returning MAININDEX"));
    statement.bind(0, name);
    statement.execute();
    // The returning clause gives the new type's key, read from the single result row.
    return statement.integer(0);
}

void renameZoneType(db::Transaction &transaction, int key, const QString &name)
{
    db::Statement::run(transaction, QStringLiteral("update \"TYPYZONEZS\" set \"NAZEV\" = ? where \"MAININDEX\"=?"),
                       {name, key});
}

void removeZoneType(db::Transaction &transaction, int key)
{
    // A type named by any SYSTYPYZON row, of any system, is refused before the delete runs.
    if (exists(transaction, QStringLiteral("select first 1 \"MAININDEX\" from \"SYSTYPYZON\" where \"NAZEV\"=?"), key))
        refuseTypeInUse();
    db::Statement::run(transaction, QStringLiteral("delete from \"TYPYZONEZS\" where \"MAININDEX\"=?"), {key});
}

QList<ZoneTypeAssignment> readAssignments(db::Transaction &transaction, int system)
{
    db::Statement statement(
        transaction, QStringLiteral("select SYSTYPYZON.MAININDEX as MAININDEX, SYSTYPYZON.KOD, TYPYZONEZS.NAZEV, "
                                    "TYPYZONEZS.MAININDEX as NAZEVID from SYSTYPYZON,TYPYZONEZS "
                                    "where SYSTYPYZON.SYSTEM=? and SYSTYPYZON.NAZEV = TYPYZONEZS.MAININDEX "
                                    "order by SYSTYPYZON.KOD"));
    statement.bind(0, system);
    QList<ZoneTypeAssignment> rows;
    for (statement.execute(); statement.hasRow(); statement.next())
        rows.append({statement.integer(0), statement.text(1), statement.text(2), statement.integer(3)});
    return rows;
}

QSet<int> usedAssignments(db::Transaction &transaction, int system)
{
    // The system's assignments that at least one zone names as its TYP; distinct returns each only
    // once.
    db::Statement statement(transaction,
                            QStringLiteral("select distinct SYSTYPYZON.MAININDEX from SYSTYPYZON, EZSTABLE "
                                           "where EZSTABLE.TYP = SYSTYPYZON.MAININDEX "
                                           "and SYSTYPYZON.SYSTEM = ?"));
    statement.bind(0, system);
    QSet<int> used;
    for (statement.execute(); statement.hasRow(); statement.next())
        used.insert(statement.integer(0));
    return used;
}

QList<PickerItem> zoneTypesExcept(db::Transaction &transaction, const QList<int> &excluded)
{
    db::Statement statement(transaction,
                            QStringLiteral("select MAININDEX, NAZEV from \"TYPYZONEZS\" order by \"NAZEV\""));
    QList<PickerItem> items;
    for (statement.execute(); statement.hasRow(); statement.next()) {
        // Types whose key is in excluded are skipped; the rest keep name order.
        if (!excluded.contains(statement.integer(0)))
            items.append({statement.text(1), statement.integer(0)});
    }
    return items;
}

void removeAssignment(db::Transaction &transaction, int key)
{
    // A key below 1 is a row never saved, so there is nothing to check or delete.
    if (key < 1)
        return;
    // Any zone that names this assignment as its TYP blocks the removal.
    if (exists(transaction, QStringLiteral("select first 1 \"MAININDEX\" from \"EZSTABLE\" where \"TYP\"=?"), key))
        refuseTypeInUse();
    db::Statement::run(transaction, QStringLiteral("delete from \"SYSTYPYZON\" where \"MAININDEX\"=?"), {key});
}

void saveAssignments(db::Transaction &transaction, int system, const QList<ZoneTypeAssignment> &rows)
{
    QList<int> listed;
    for (const ZoneTypeAssignment &row : rows)
        listed.append(row.key);
    const QList<int> gone =
        unlistedKeys(transaction, QStringLiteral("select MAININDEX from SYSTYPYZON where SYSTEM=?"), system, listed);
    // A zone that another workstation gave one of these meanwhile keeps its assignment.
    db::Statement remove(transaction,
                         QStringLiteral("delete from \"SYSTYPYZON\" where \"MAININDEX\"=? and not exists "
                                        "(select 1 from EZSTABLE where EZSTABLE.TYP = SYSTYPYZON.MAININDEX)"));
    // The delete is prepared once and bound again for each dropped key; a key still in use is
    // skipped by its own condition without an error.
    for (int key : gone) {
        remove.bind(0, key);
        remove.execute();
    }
    db::Statement insert(
        transaction, QStringLiteral("insert into \"SYSTYPYZON\" (\"SYSTEM\", \"KOD\", \"NAZEV\") values (?, ?, ?)"));
    db::Statement update(transaction, QStringLiteral("update \"SYSTYPYZON\" set \"KOD\"=?, \"NAZEV\"=? "
                                                     "where \"MAININDEX\"=? and \"SYSTEM\"=?"));
    // Rows with a key below 1 are inserted for the system. Others are updated only while they
    // still belong to it, through the SYSTEM condition.
    for (const ZoneTypeAssignment &row : rows) {
        if (row.key < 1) {
            insert.bindAll({system, row.code, row.typeKey});
            insert.execute();
        } else {
            update.bindAll({row.code, row.typeKey, row.key, system});
            update.execute();
        }
    }
}

void AssignmentList::setRows(const QList<ZoneTypeAssignment> &rows)
{
    m_rows = rows;
    sort();
}

int AssignmentList::replaceByCopy(const QList<ZoneTypeAssignment> &copy, const QSet<int> &used)
{
    // Copied rows get fresh temporary keys, so saving inserts them. A previous saved row that a
    // zone uses is kept: the copied row of the same type takes its key, or, if no copied row has
    // that type, the row stays as it was. Example: previous keys 4 (type 2, used) and 5 (type 3,
    // unused) with a copy of types 2 and 9 mean the type 2 copy takes key 4 and key 5 is dropped.
    // Returns the number of rows kept.
    const QList<ZoneTypeAssignment> previous = m_rows;
    m_rows.clear();
    for (ZoneTypeAssignment row : copy) {
        row.key = m_nextTemporaryKey--;
        m_rows.append(row);
    }
    int kept = 0;
    for (const ZoneTypeAssignment &row : previous) {
        if (row.key < 1 || !used.contains(row.key))
            continue;
        ++kept;
        const auto sameType = std::find_if(m_rows.begin(), m_rows.end(),
                                           [&row](const ZoneTypeAssignment &r) { return r.typeKey == row.typeKey; });
        if (sameType != m_rows.end())
            sameType->key = row.key;
        else
            m_rows.append(row);
    }
    sort();
    return kept;
}

int AssignmentList::add(const QString &code, int typeKey, const QString &typeName)
{
    // Returns the row where the new entry ends up after sorting.
    const int key = m_nextTemporaryKey--;
    m_rows.append({key, code, typeName, typeKey});
    sort();
    return rowOfKey(key);
}

int AssignmentList::change(int row, const QString &code, int typeKey, const QString &typeName)
{
    // row must be a valid index in the current sorted order; the same holds for removeRow.
    ZoneTypeAssignment &changed = m_rows[row];
    changed.code = code;
    changed.typeKey = typeKey;
    changed.typeName = typeName;
    const int key = changed.key;
    sort();
    return rowOfKey(key);
}

void AssignmentList::removeRow(int row)
{
    m_rows.removeAt(row);
}

void AssignmentList::sortBy(SortField field)
{
    m_sortField = field;
    sort();
}

void AssignmentList::sort()
{
    // Uses Czech collation, comparing codes trimmed and type names as they are; the stable sort
    // keeps rows that compare equal in their present order.
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    const bool byCode = m_sortField == SortField::Code;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const ZoneTypeAssignment &a, const ZoneTypeAssignment &b) {
        return byCode ? collator.compare(a.code.trimmed(), b.code.trimmed()) < 0
                      : collator.compare(a.typeName, b.typeName) < 0;
    });
}

QList<int> AssignmentList::typeKeys(int exceptRow) const
{
    QList<int> keys;
    for (int row = 0; row < m_rows.size(); ++row) {
        // exceptRow leaves out the row being edited; -1 or an index past the end keeps every row.
        if (row != exceptRow)
            keys.append(m_rows.at(row).typeKey);
    }
    return keys;
}

int AssignmentList::rowOfKey(int key) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).key == key)
            return row;
    }
    // Returns -1 when no row has the key.
    return -1;
}

} // namespace ursa
