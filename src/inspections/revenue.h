#pragma once

#include "inspections/inspectionfilter.h"
#include "platform/db/money.h"

#include <QList>
#include <QString>

class QWidget;

namespace ursa {

class MemoryTable;
class Session;

namespace db {
class ReadScope;
}

// The revenue of the performed list ("Tržby"): the sum of the CENA field of the selected
// rows when two or more rows are selected, else of every row of the list. A row number
// listed twice counts once; row numbers outside the list and null prices add nothing.
// The sum is exact to the haléř.
Money revenueOf(const MemoryTable &list, const QList<int> &selectedRows);

// "Součet tržeb za vybrané kontroly: " + the total with two decimals, the decimal separator
// and the thousands grouping of the default locale + " Kč" (in Czech the form of the grid's
// prices, "1 650,00").
QString revenueMessage(Money total);

// The sum of the prices of every row the filter lists, added up by the database (the list
// need not have read its rows).
Money listRevenue(db::ReadScope reading, const FiltrKontrol &filter);

// Shows the revenue of the list and its selection in the notice titled "Tržby": the sum of
// the selected rows when two or more are selected, else of every row of the list's filter
// (read aside, with a progress window over the parent after a moment).
// Levels that do not see prices (2 to 4) get nothing. The list's current row is left as it is.
// The filter is taken as a copy: the window may change its own while the sum is read.
void showRevenue(Session &session, const MemoryTable &list, FiltrKontrol filter, const QList<int> &selectedRows,
                 QWidget *parent = nullptr);

} // namespace ursa
