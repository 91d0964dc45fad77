#pragma once

#include "app/mainservices.h"
#include "data/codelist.h"
#include "inspections/inspectionfilter.h"

#include <QDate>
#include <array>
#include <optional>
#include <span>

namespace ursa {

// The thirteen conditions of an inspection list filter, in the order the panel shows them.
enum class FilterCondition {
    DateFrom,
    DateTo,
    Customer,
    Object,
    InstalledSystem,
    CatalogueSystem,
    SystemType,
    Technician,
    InspectionType,
    Zone,
    SecurityDegree,
    Contract,
    Invert,
};
inline constexpr int filterConditionCount = 13;

// What a condition's value control is.
enum class ConditionValue { Date, Picker, None };

// One row of the condition table: the panel builds its controls from it, reads the
// filter through it, and the list query writes its line from it.
struct FilterConditionDef
{
    FilterCondition id;
    const char *suffix; // object names: cfp/cfn + suffix, vfp/vfn + suffix
    const char *plannedCaption;
    const char *performedCaption;
    ConditionValue value;
    FilterKind pickerKind;        // which picker refill fills it (pickers only)
    std::optional<CodeList> list; // the code list a picker shows; none: the panel fills it
    PickerText text;              // which text of the list it shows
    int minimumKey;               // a smaller key means "no condition"
    int FiltrKontrol::*key;       // pickers
    QDate FiltrKontrol::*date;    // date fields
    bool FiltrKontrol::*flag;     // check boxes without a value
    const char *queryLine;        // %1 is the date column of the list
};

// The table, indexed by FilterCondition.
const std::array<FilterConditionDef, filterConditionCount> &filterConditions();
const FilterConditionDef &filterCondition(FilterCondition id);

// The conditions that add a line to the list query, in the order the query writes them
// (contract, the nine keys, the two dates); the invert box brackets them instead.
std::span<const FilterCondition> queryConditionOrder();

} // namespace ursa
