#pragma once

#include "app/mainservices.h"
#include "data/codelist.h"
#include "data/pickers.h"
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
    std::optional<CodeList> list; // the code list a picker shows; none: a register picker the user searches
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

// What the register pickers (customer, object, installed system) search, narrowed by the
// customer and the object chosen above them (a key below 1 does not narrow): the objects of
// the customer; the installed systems of the object, else of the customer. A row reads
// "name · street"; an installed system "catalogue name · PCO code, subsystém code · its
// object's row", so that two systems of one catalogue name differ.
PickerSearch registerPickerSearch(FilterCondition id, int customer, int object);

// The conditions that add a line to the list query, in the order the query writes them
// (contract, the nine keys, the two dates); the invert box brackets them instead.
std::span<const FilterCondition> queryConditionOrder();

} // namespace ursa
