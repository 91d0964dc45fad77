#include "inspections/inspectionfilterconditions.h"

namespace ursa {

namespace {

using C = FilterCondition;
using V = ConditionValue;
using F = FiltrKontrol;
using L = CodeList;
using T = PickerText;

constexpr FilterConditionDef dateRow(C id, const char *suffix, const char *planned, const char *performed,
                                     QDate F::*date, const char *line)
{
    return {id,       suffix, planned, performed, V::Date, FilterKind(0), std::nullopt,
            T::Usual, 0,      nullptr, date,      nullptr, line};
}

constexpr FilterConditionDef pickerRow(C id, const char *suffix, const char *caption, FilterKind kind,
                                       std::optional<CodeList> list, PickerText text, int minimumKey, int F::*key,
                                       const char *line)
{
    return {id, suffix, caption, caption, V::Picker, kind, list, text, minimumKey, key, nullptr, nullptr, line};
}

constexpr FilterConditionDef flagRow(C id, const char *suffix, const char *caption, bool F::*flag, const char *line)
{
    return {id,       suffix, caption, caption, V::None, FilterKind(0), std::nullopt,
            T::Usual, 0,      nullptr, nullptr, flag,    line};
}

// Customers are no code list, and objects and installed systems take their entries from
// the customer and object chosen above them; the panel fills those three itself. "neurčen" (key 0) of the technicians
// filters the inspections nobody is assigned to.
constexpr std::array<FilterConditionDef, filterConditionCount> conditions = {{
    dateRow(C::DateFrom, "Od", "v plánu od", "provedeno od", &F::dateFrom, "and %1 >= ?"),
    dateRow(C::DateTo, "Do", "v plánu do", "provedeno do", &F::dateTo, "and %1 <= ?"),
    pickerRow(C::Customer, "Zak", "zákazník", KindCustomers, std::nullopt, T::Usual, 1, &F::customer,
              "and objekty.zakaznik = ?"),
    pickerRow(C::Object, "Obj", "objekt", KindObjects, std::nullopt, T::Usual, 1, &F::object, "and sysobj.objekt = ?"),
    pickerRow(C::InstalledSystem, "Sysi", "ins. systém", KindInstalledSystems, std::nullopt, T::Usual, 1,
              &F::installedSystem, "and opravy.sysobj = ?"),
    pickerRow(C::CatalogueSystem, "Sys", "systém", KindCatalogueSystems, L::Systems, T::Usual, 1, &F::catalogueSystem,
              "and sysobj.system = ?"),
    pickerRow(C::SystemType, "Typs", "typ systému", KindSystemTypes, L::SystemTypes, T::Abbreviation, 1, &F::systemType,
              "and systemy.typ = ?"),
    pickerRow(C::Technician, "Prac", "pracovník", KindTechnicians, L::Technicians, T::Usual, 0, &F::technician,
              "and opravy.pracovnik = ?"),
    pickerRow(C::InspectionType, "Typk", "typ kontroly", KindInspectionTypes, L::InspectionTypes, T::Usual, 1,
              &F::inspectionType, "and opravy.typ = ?"),
    pickerRow(C::Zone, "Pas", "pásmo", KindZones, L::Zones, T::Usual, 1, &F::zone, "and objekty.pasmo = ?"),
    pickerRow(C::SecurityDegree, "Kat", "stupeň zab.", KindSecurityDegrees, L::SecurityDegrees, T::Usual, 1,
              &F::securityDegree, "and objekty.kategorie = ?"),
    flagRow(C::Contract, "Smlouva", "smlouva", &F::contractOnly, " and objekty.smlouva = 1"),
    flagRow(C::Invert, "Invert", "inverzní filtr", &F::invert, nullptr),
}};

constexpr bool indexedById()
{
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (std::size_t(conditions[i].id) != i)
            return false;
    }
    return true;
}
static_assert(indexedById(), "the condition table is indexed by FilterCondition");

constexpr FilterCondition queryOrder[] = {
    C::Contract,        C::Zone,     C::InspectionType, C::Technician,     C::SystemType, C::CatalogueSystem,
    C::InstalledSystem, C::Customer, C::Object,         C::SecurityDegree, C::DateFrom,   C::DateTo,
};

} // namespace

const std::array<FilterConditionDef, filterConditionCount> &filterConditions()
{
    return conditions;
}

const FilterConditionDef &filterCondition(FilterCondition id)
{
    return conditions[std::size_t(id)];
}

std::span<const FilterCondition> queryConditionOrder()
{
    return queryOrder;
}

} // namespace ursa
