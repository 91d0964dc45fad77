/*
 * Implements the two row sources of a report. MemoryTableRows reads an in-memory list, in full or
 * by chosen rows, and fetches records that the list has not loaded a page at a time into a private
 * cache. TextRows serves the rows of a report's own query through a map from field name to column.
 * Both throw std::out_of_range for an unknown field.
 */
#include "reports/reportdata.h"

#include "data/dates.h"
#include "data/memorytable.h"

#include <algorithm>
#include <stdexcept>

namespace ursa {

namespace {

[[noreturn]] void unknownField(const QString &field)
{
    throw std::out_of_range("unknown report field " + field.toStdString());
}

} // namespace

MemoryTableRows::MemoryTableRows(const MemoryTable &table)
    : m_table(table)
    , m_all(true)
{}

MemoryTableRows::MemoryTableRows(const MemoryTable &table, QList<int> rows)
    : m_table(table)
    , m_rows(std::move(rows))
    , m_all(false)
{
    // The rows are sorted, duplicates are dropped and out-of-range rows are removed. On a 4-row
    // table, {5, 2, 5, -1} becomes {2}.
    std::sort(m_rows.begin(), m_rows.end());
    m_rows.erase(std::unique(m_rows.begin(), m_rows.end()), m_rows.end());
    m_rows.removeIf([&table](int row) { return row < 0 || row >= table.size(); });
}

int MemoryTableRows::rowCount() const
{
    return m_all ? m_table.size() : int(m_rows.size());
}

QString MemoryTableRows::text(int row, const QString &field) const
{
    if (!m_table.hasField(field))
        unknownField(field);
    const int index = m_table.fieldIndex(field);
    const QVariant value = recordOf(row).at(index);
    const FieldType type = m_table.fields().at(index).type;
    // A null value prints as an empty string, before any type formatting.
    if (value.isNull())
        return {};
    return displayText(value, type);
}

const QVector<QVariant> &MemoryTableRows::recordOf(int row) const
{
    const int listRow = tableRow(row);
    // A record the list already holds is returned directly; otherwise the page cache is tried.
    if (m_table.isRead(listRow))
        return m_table.record(listRow);
    const auto found = m_page.constFind(listRow);
    if (found != m_page.constEnd())
        return *found;
    // The next page of the report's rows that the list has not read (larger than a grid's
    // page: a report passes over every row once).
    constexpr int pageRows = 500;
    // A miss discards the previous page. From this row forward, up to 500 unread rows are
    // collected by key and read in one pass.
    m_page.clear();
    QHash<int, int> rowOfKey;
    for (int next = row; next < rowCount() && rowOfKey.size() < pageRows; ++next) {
        if (!m_table.isRead(tableRow(next)))
            rowOfKey.insert(m_table.keyOf(tableRow(next)), tableRow(next));
    }
    const int keyField = m_table.fieldIndex(QStringLiteral("MAININDEX"));
    for (QVector<QVariant> &record : m_table.readPassing(rowOfKey.keys()))
        m_page.insert(rowOfKey.value(record.at(keyField).toInt()), std::move(record));
    for (auto it = rowOfKey.cbegin(); it != rowOfKey.cend(); ++it) {
        if (!m_page.contains(it.value())) { // gone from the database meanwhile: prints empty
            QVector<QVariant> empty(m_table.fields().size());
            empty[keyField] = it.key();
            m_page.insert(it.value(), empty);
        }
    }
    // The scan started at row, which is unread, so listRow has an entry here either way, read or
    // empty.
    return m_page[listRow];
}

TextRows::TextRows(QStringList fields)
    : m_fields(std::move(fields))
{
    // The first of two fields of one name answers, as a search from the front would.
    for (int column = int(m_fields.size()) - 1; column >= 0; --column)
        m_columns.insert(m_fields.at(column), column);
}

QString TextRows::text(int row, const QString &field) const
{
    const auto column = m_columns.constFind(field);
    if (column == m_columns.constEnd())
        unknownField(field);
    // A row shorter than the field list gives an empty string through value().
    return m_rows.at(row).value(*column);
}

} // namespace ursa
