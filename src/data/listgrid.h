#pragma once

#include <QStringList>

class QTableView;

namespace ursa {

class MemoryTable;

// Sets a grid up as a read-only list: whole rows, one selected at a time, no row
// header, compact rows without word wrap.
void setUpListGrid(QTableView *grid);

// Gives the width a grid has beyond its columns' own widths to the columns of wide texts
// (the fields named: names of customers, objects, systems), so that they show whole
// before the short columns (dates, abbreviations) grow. Short columns keep their widths,
// wide ones never get narrower than their own; the last column no longer takes all the
// spare width. Call after the widths are set (applyColumnWidths); a grid without any of
// the fields is left as it is.
void giveSpareWidthTo(QTableView *grid, const MemoryTable *table, const QStringList &wideFields);

// Makes the grid at least as wide as its visible columns side by side (with its frame and
// a vertical scroll bar), so that a window opens showing every column. Call after the
// widths are set and before giveSpareWidthTo.
void showAllColumns(QTableView *grid);

// Makes the grid at least as high as its header and the given number of rows.
void showAtLeastRows(QTableView *grid, int rows);

} // namespace ursa
