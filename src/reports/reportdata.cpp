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
    const QVariant value = m_table.record(m_all ? row : m_rows.at(row)).at(index);
    const FieldType type = m_table.fields().at(index).type;
    if (value.isNull())
        return {};
    return displayText(value, type);
}

QString TextRows::text(int row, const QString &field) const
{
    const int index = int(m_fields.indexOf(field));
    if (index < 0)
        unknownField(field);
    return m_rows.at(row).value(index);
}

} // namespace ursa
