#pragma once

#include "data/memorytable.h"
#include "inspections/inspectionfilter.h"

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

// The 31 fields of an inspection list row, in the order the list query selects them.
QList<FieldDef> inspectionListFields();

} // namespace ursa
