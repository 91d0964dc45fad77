#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ursa {

// What a column of a spreadsheet holds; it decides the cell's type in a workbook and the
// text of a CSV field.
enum class CellKind {
    Text,    // QString
    Date,    // QDate: a date cell shown dd.mm.yyyy, "dd.mm.yyyy" in a CSV
    Money,   // ursa::Money: a number with two decimals
    Integer, // an integer number
};

struct SheetColumn
{
    QString caption;
    CellKind kind = CellKind::Text;
};

// The values of one row, one for each column, of the column's kind; a null or invalid
// value is an empty cell.
using SheetRow = QVariantList;

// A table to be written out: its columns and its rows, handed out page by page so that a
// long list goes to the file without a copy of it in memory.
class SheetSource
{
public:
    virtual ~SheetSource() = default;
    virtual QList<SheetColumn> columns() const = 0;
    // Lines of text above the header that say what the sheet is about (a caption and its
    // value: "Objekt", "Sklad Alfa"), followed by an empty row; none by default.
    virtual QList<QStringList> titleRows() const { return {}; }
    // How many rows the source has (for the progress of the writing).
    virtual qint64 rowCount() const = 0;
    // The next rows, empty after the last one. A reading from the database may throw
    // db::DbError.
    virtual QList<SheetRow> nextRows() = 0;
};

// A sheet whose rows are all in memory (a short list: a system's history, the register).
class SheetRows : public SheetSource
{
public:
    explicit SheetRows(QList<SheetColumn> columns)
        : m_columns(std::move(columns))
    {}

    void append(SheetRow row) { m_rows.append(std::move(row)); }
    void setTitleRows(QList<QStringList> rows) { m_titleRows = std::move(rows); }
    const QList<SheetRow> &rows() const { return m_rows; }

    QList<SheetColumn> columns() const override { return m_columns; }
    QList<QStringList> titleRows() const override { return m_titleRows; }
    qint64 rowCount() const override { return m_rows.size(); }
    QList<SheetRow> nextRows() override;

private:
    QList<SheetColumn> m_columns;
    QList<QStringList> m_titleRows;
    QList<SheetRow> m_rows;
    bool m_handedOut = false;
};

// Whether the value makes an empty cell.
bool isEmptyCell(const QVariant &value);

// The value as a CSV field's text (before quoting): dates "dd.mm.yyyy", amounts with a
// decimal comma and no thousands separator ("1234,50"), integers in digits.
QString cellText(const QVariant &value, CellKind kind);

} // namespace ursa
