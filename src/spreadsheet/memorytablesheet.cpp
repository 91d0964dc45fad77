/*
 * Presents an in-memory list's rows as a sheet source, page by page. The constructor maps each
 * grid column to the table's field index and cell kind, and tidies the optional chosen rows.
 * nextRows moves m_next forward by up to 500 rows per call. It reads the records the list has not
 * loaded with one readPassing call, matched back by MAININDEX, and turns text-kind values into
 * display text. Both rowCount and tableRow depend on whether a row selection was given.
 */
#include "spreadsheet/memorytablesheet.h"

#include <QDate>
#include <QHash>
#include <algorithm>

namespace ursa {

namespace {

// A page of the sheet: larger than a grid's page, a sheet passes over every row once.
constexpr int pageRows = 500;

} // namespace

// Date, Money and Integer fields get their own cell kinds. Text, Boolean and Number fall through
// to Text, so a number field is written as text.
CellKind cellKindOf(FieldType type)
{
    switch (type) {
    case FieldType::Date:
        return CellKind::Date;
    case FieldType::Money:
        return CellKind::Money;
    case FieldType::Integer:
        return CellKind::Integer;
    case FieldType::Text:
    case FieldType::Boolean:
    case FieldType::Number:
        break;
    }
    return CellKind::Text;
}

MemoryTableSheet::MemoryTableSheet(const MemoryTable &table, QList<ColumnDef> columns, std::optional<QList<int>> rows)
    : m_table(table)
    , m_rows(std::move(rows))
{
    for (const ColumnDef &column : columns) {
        const int field = table.fieldIndex(column.field);
        m_fields << field;
        m_columns << SheetColumn{column.caption, cellKindOf(table.fields().at(field).type)};
    }
    if (m_rows) {
        // Sorting and dropping duplicates gives list order with each row once; indexes outside the
        // table are then removed. For example, {5, 2, 5, -1} over a 4-row table becomes {2}.
        std::sort(m_rows->begin(), m_rows->end());
        m_rows->erase(std::unique(m_rows->begin(), m_rows->end()), m_rows->end());
        m_rows->removeIf([&table](int row) { return row < 0 || row >= table.size(); });
    }
}

qint64 MemoryTableSheet::rowCount() const
{
    return m_rows ? m_rows->size() : m_table.size();
}

QList<SheetRow> MemoryTableSheet::nextRows()
{
    // After the last page m_next equals rowCount, so end equals m_next and the page is empty,
    // which ends the writer's loop.
    const qint64 end = std::min(m_next + pageRows, rowCount());
    // The page's records the list has not read, by key, read in one go.
    QList<int> unread;
    for (qint64 row = m_next; row < end; ++row) {
        if (!m_table.isRead(tableRow(row)))
            unread << m_table.keyOf(tableRow(row));
    }
    QHash<int, Record> readNow;
    if (!unread.isEmpty()) {
        const int keyField = m_table.fieldIndex(QStringLiteral("MAININDEX"));
        for (Record &record : m_table.readPassing(unread))
            readNow.insert(record.at(keyField).toInt(), std::move(record));
    }
    QList<SheetRow> page;
    page.reserve(end - m_next);
    for (; m_next < end; ++m_next) {
        const int row = tableRow(m_next);
        // A row the list has already read comes from the list itself; any other row is looked up
        // by its key among the records read just above.
        const Record record = m_table.isRead(row) ? m_table.record(row) : readNow.value(m_table.keyOf(row));
        SheetRow values;
        values.reserve(m_fields.size());
        for (const int field : m_fields) {
            const QVariant value = record.value(field);
            // A text field's value is shown as the grid shows it (a number field included).
            const FieldType type = m_table.fields().at(field).type;
            // A null text value stays null, so it gives an empty cell. Values of other kinds stay
            // raw for cellText to format.
            if (cellKindOf(type) == CellKind::Text && !value.isNull())
                values << displayText(value, type);
            else
                values << value;
        }
        page << values;
    }
    return page;
}

} // namespace ursa
