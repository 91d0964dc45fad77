#pragma once

#include "data/memorytable.h"
#include "inspections/inspectionfilter.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace ursa {

// The list query of one list: its text and the values bound to it.
struct InspectionQuery
{
    QString sql;
    QVariantList values;
};

// Builds the list query for a filter. The selected columns, in this order, are the
// fields of inspectionListFields().
InspectionQuery SestavitDotazKontrol(const FiltrKontrol &filter);

// The keys (OPRAVY.MAININDEX) of the list's rows in the list's order (date, object, key);
// with a valid date only the rows from that date on (the list's last rows).
InspectionQuery inspectionKeyQuery(const FiltrKontrol &filter, const QDate &from = {});
// The list columns of the rows with the given keys, one "?" for each key.
QString inspectionRowsSql(qsizetype keyCount);
// The visits of the calendar: key, planned date, technician key and name, object, system
// type, customer, system, inspection type and the contract flag, by date, object and key.
InspectionQuery calendarVisitQuery(const FiltrKontrol &filter);
// The sum of the prices of the filter's rows (null for none).
InspectionQuery inspectionPriceSumQuery(const FiltrKontrol &filter);

// The columns an inspection list's grid shows, in its order, with their widths; the
// performed list's price only with prices (the planned list has none). The grids and the
// lists' spreadsheets take them from here.
QList<ColumnDef> inspectionListColumns(InspectionListMode mode, bool prices);

// The 31 fields of an inspection list row, in the order the list query selects them.
QList<FieldDef> inspectionListFields();

} // namespace ursa
