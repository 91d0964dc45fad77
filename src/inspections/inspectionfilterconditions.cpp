/*
 * Defines the inspection filter's conditions as one constant table, one entry per FilterCondition,
 * and hands entries out by index. Each entry carries a key suffix, captions for the planned and
 * performed lists, the kind of value (date, picker or flag), the FiltrKontrol member it reads and
 * the SQL fragment it adds. A static_assert keeps the table's order equal to the enum's, which
 * filterCondition relies on, while queryConditionOrder gives the separate order in which fragments
 * enter the query. registerPickerSearch builds the search for the three register pickers, narrowed
 * by a chosen customer or object.
 */
#include "inspections/inspectionfilterconditions.h"

namespace ursa {

namespace {

using C = FilterCondition;
using V = ConditionValue;
using F = FiltrKontrol;
using L = CodeList;
using T = PickerText;

// A date row points at a QDate member and leaves the picker fields empty; its SQL line keeps a %1
// placeholder that this table does not fill.
constexpr FilterConditionDef dateRow(C id, const char *suffix, const char *planned, const char *performed,
                                     QDate F::*date, const char *line)
{
    return {id,       suffix, planned, performed, V::Date, FilterKind(0), std::nullopt,
            T::Usual, 0,      nullptr, date,      nullptr, line};
}

// Pickers use one caption for both lists; minimumKey is the lowest key counted as chosen, 0 for
// the technicians so that "neurčen" can filter, 1 for the rest.
constexpr FilterConditionDef pickerRow(C id, const char *suffix, const char *caption, FilterKind kind,
                                       std::optional<CodeList> list, PickerText text, int minimumKey, int F::*key,
                                       const char *line)
{
    return {id, suffix, caption, caption, V::Picker, kind, list, text, minimumKey, key, nullptr, nullptr, line};
}

// A flag row points at a bool member; Invert carries no SQL line.
constexpr FilterConditionDef flagRow(C id, const char *suffix, const char *caption, bool F::*flag, const char *line)
{
    return {id,       suffix, caption, caption, V::None, FilterKind(0), std::nullopt,
            T::Usual, 0,      nullptr, nullptr, flag,    line};
}

// Customers, objects and installed systems are no code lists but register tables too big to
// fill a picker with: the user searches them (registerPickerSearch). "neurčen" (key 0) of
// the technicians filters the inspections nobody is assigned to.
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

// Checked at compile time: entry i must have id i, so filterCondition can index by the id.
constexpr bool indexedById()
{
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (std::size_t(conditions[i].id) != i)
            return false;
    }
    return true;
}
static_assert(indexedById(), "the condition table is indexed by FilterCondition");

// The order in which condition lines go into the query; Invert is absent because it adds no line.
constexpr FilterCondition queryOrder[] = {
    C::Contract,        C::Zone,     C::InspectionType, C::Technician,     C::SystemType, C::CatalogueSystem,
    C::InstalledSystem, C::Customer, C::Object,         C::SecurityDegree, C::DateFrom,   C::DateTo,
};

// The SQL text of a row made of parts: the first as it is, each further one after " · "
// when it is not empty.
QString rowText(std::initializer_list<QString> parts)
{
    // Example: NAZEV and ADRESA1 give coalesce(NAZEV, '') || coalesce(' · ' ||
    // nullif(trim(ADRESA1), ''), ''), so a blank street adds no separator.
    QString text;
    for (const QString &part : parts) {
        text += text.isEmpty() ? QStringLiteral("coalesce(%1, '')").arg(part)
                               : QStringLiteral(" || coalesce(' · ' || nullif(trim(%1), ''), '')").arg(part);
    }
    return text;
}

const QString objectName = QStringLiteral("OBJEKTY.NAZEV");
const QString objectStreet = QStringLiteral("OBJEKTY.ADRESA1");

} // namespace

PickerSearch registerPickerSearch(FilterCondition id, int customer, int object)
{
    // Conditions that are not register tables return this empty search.
    PickerSearch search;
    switch (id) {
    // Customers are never narrowed, so they return before the customer check below.
    case C::Customer:
        return {QStringLiteral("ZAKAZNIC"),
                QStringLiteral("ZAKAZNIC.MAININDEX"),
                rowText({QStringLiteral("ZAKAZNIC.NAZEV"), QStringLiteral("ZAKAZNIC.ADRESA1")}),
                {},
                {}};
    case C::Object:
        search = {QStringLiteral("OBJEKTY"),
                  QStringLiteral("OBJEKTY.MAININDEX"),
                  rowText({objectName, objectStreet}),
                  {},
                  {}};
        break;
    case C::InstalledSystem:
        // A system whose object is gone is still listed (by its catalogue name).
        search = {QStringLiteral("SYSOBJ join SYSTEMY on SYSTEMY.MAININDEX = SYSOBJ.SYSTEM "
                                 "left join OBJEKTY on OBJEKTY.MAININDEX = SYSOBJ.OBJEKT"),
                  QStringLiteral("SYSOBJ.MAININDEX"),
                  rowText({QStringLiteral("SYSTEMY.NAZEV"),
                           QStringLiteral("'PCO ' || nullif(trim(SYSOBJ.PCO_NR), '') "
                                          "|| coalesce(', subsystém ' || nullif(trim(SYSOBJ.PCO_SUB_NR), ''), '')"),
                           objectName, objectStreet}),
                  {},
                  {}};
        // A chosen object alone narrows the installed systems and returns early; only without one
        // does the customer narrow them below.
        if (object > 0) {
            search.condition = QStringLiteral("SYSOBJ.OBJEKT = ?");
            search.values = {object};
            return search;
        }
        break;
    default:
        return search;
    }
    // Reached by objects and by installed systems without a chosen object; both have OBJEKTY among
    // their tables for this condition.
    if (customer > 0) {
        search.condition = QStringLiteral("OBJEKTY.ZAKAZNIK = ?");
        search.values = {customer};
    }
    return search;
}

const std::array<FilterConditionDef, filterConditionCount> &filterConditions()
{
    return conditions;
}

const FilterConditionDef &filterCondition(FilterCondition id)
{
    // Expects an id below filterConditionCount; the static_assert above makes the index equal to
    // the id.
    return conditions[std::size_t(id)];
}

std::span<const FilterCondition> queryConditionOrder()
{
    return queryOrder;
}

} // namespace ursa
