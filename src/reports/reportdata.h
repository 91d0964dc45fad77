#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ursa {

class MemoryTable;

// The rows a report runs over, read as text by field name. The report engine reads them
// through this cursor only, so a report can run over a list of the program or over the
// result of its own query.
class ReportData
{
public:
    virtual ~ReportData() = default;
    virtual int rowCount() const = 0;
    // The field's printed text in the row; an unknown field is an error of the report
    // definition and throws std::out_of_range.
    virtual QString text(int row, const QString &field) const = 0;
};

// Rows of an in-memory list, all of them in list order or the chosen ones (sorted into
// list order), as the grids show them: dates "dd.mm.yyyy", amounts "1 234,50".
class MemoryTableRows : public ReportData
{
public:
    explicit MemoryTableRows(const MemoryTable &table);
    MemoryTableRows(const MemoryTable &table, QList<int> rows);

    int rowCount() const override;
    QString text(int row, const QString &field) const override;

private:
    const MemoryTable &m_table;
    QList<int> m_rows;
    bool m_all;
};

// Rows of texts under field names, filled by a report's own query.
class TextRows : public ReportData
{
public:
    explicit TextRows(QStringList fields)
        : m_fields(std::move(fields))
    {}

    void append(QStringList row) { m_rows.append(std::move(row)); }
    const QStringList &fields() const { return m_fields; }

    int rowCount() const override { return int(m_rows.size()); }
    QString text(int row, const QString &field) const override;

private:
    QStringList m_fields;
    QVector<QStringList> m_rows;
};

} // namespace ursa
