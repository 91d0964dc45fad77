#pragma once

class QTableView;

namespace ursa {

// Sets a grid up as a read-only list: whole rows, one selected at a time, no row
// header, compact rows without word wrap.
void setUpListGrid(QTableView *grid);

} // namespace ursa
