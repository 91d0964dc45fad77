#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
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
// list order), as the grids show them: dates "dd.mm.yyyy", amounts "1 234,50". A list on
// demand is read a page at a time as the report passes, without keeping its records.
class MemoryTableRows : public ReportData
{
public:
    explicit MemoryTableRows(const MemoryTable &table);
    MemoryTableRows(const MemoryTable &table, QList<int> rows);

    int rowCount() const override;
    QString text(int row, const QString &field) const override;

private:
    int tableRow(int row) const { return m_all ? row : m_rows.at(row); }
    const QVector<QVariant> &recordOf(int row) const;

    const MemoryTable &m_table;
    QList<int> m_rows;
    bool m_all;
    // Records of a long list that holds its keys only, read for the report a page at a time
    // and not kept in the list (by the list's row).
    mutable QHash<int, QVector<QVariant>> m_page;
};

// Rows of texts under field names, filled by a report's own query.
class TextRows : public ReportData
{
public:
    explicit TextRows(QStringList fields);

    void append(QStringList row) { m_rows.append(std::move(row)); }
    const QStringList &fields() const { return m_fields; }

    int rowCount() const override { return int(m_rows.size()); }
    QString text(int row, const QString &field) const override;

private:
    QStringList m_fields;
    // The column of each field: a report asks for every cell by name.
    QHash<QString, int> m_columns;
    QVector<QStringList> m_rows;
};

} // namespace ursa
