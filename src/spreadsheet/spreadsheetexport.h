#pragma once

#include "data/memorytable.h"

#include <QString>
#include <functional>
#include <memory>

class QTableView;
class QWidget;

namespace ursa {

namespace db {
class Transaction;
}

class Session;
class SheetSource;

// Asks where to save a spreadsheet: (parent, suggested path without suffix: the suggested
// name in the last export folder, suggestedOutputPath) -> the chosen path, empty when the
// user cancelled.
using SpreadsheetFileChooser = std::function<QString(QWidget *parent, const QString &suggestedName)>;

// The save dialog of every "Export…" button (filters "Sešit Excel (*.xlsx)" and "CSV
// oddělený středníky (*.csv)"; a name without a suffix gets the chosen filter's), unless a
// test put another chooser in its place; an empty chooser puts the dialog back.
void setSpreadsheetFileChooser(SpreadsheetFileChooser chooser);

// Makes the sheet to write inside the reading's transaction.
using SheetMaker = std::function<std::unique_ptr<SheetSource>(db::Transaction &)>;

// What an "Export…" button does: asks for the file, then makes the sheet and writes it
// with a progress window and "Storno". A refused file (the database, a file of another
// kind), a failed write and a database error are each shown in one message box; nothing
// is said when the file was written (true; its folder becomes the last export folder) or
// the user cancelled.
bool exportSpreadsheet(Session &session, QWidget *parent, const QString &suggestedName, const SheetMaker &makeSheet);

// "Export…" of the customer register: every customer, object and installed system as rows
// (readCustomerRegisterSheet), prices only for levels that see them.
void exportCustomerRegister(Session &session, QWidget *parent);

// The columns a grid over the table shows, in the order it shows them; without prices
// (levels that do not see them) no amount column.
QList<ColumnDef> shownColumns(const QTableView &grid, const MemoryTable &table, bool prices);

} // namespace ursa
