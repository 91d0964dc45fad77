#pragma once

#include "data/memorytable.h"
#include "spreadsheet/sheet.h"

#include <optional>

namespace ursa {

// The rows of an in-memory list as a sheet: the given grid columns (field and caption), all
// rows in list order or the chosen ones (sorted into list order). A list that holds its
// keys only is read a page at a time as the sheet is written, without keeping the records
// in the list. A row deleted meanwhile gives an empty row.
class MemoryTableSheet : public SheetSource
{
public:
    MemoryTableSheet(const MemoryTable &table, QList<ColumnDef> columns, std::optional<QList<int>> rows = {});

    QList<SheetColumn> columns() const override { return m_columns; }
    qint64 rowCount() const override;
    QList<SheetRow> nextRows() override;

private:
    int tableRow(qint64 row) const { return m_rows ? m_rows->at(row) : int(row); }

    const MemoryTable &m_table;
    QList<SheetColumn> m_columns;
    QList<int> m_fields; // the table's field of each column
    std::optional<QList<int>> m_rows;
    qint64 m_next = 0;
};

// The kind of cell that shows a field of the type.
CellKind cellKindOf(FieldType type);

} // namespace ursa
