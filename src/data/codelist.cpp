/*
 * Maps each CodeList to its table, name and abbreviation columns, default picker text, kind and
 * settings page through one constant array, and fills combo boxes from those tables. Every lookup
 * scans the array in order. fillCodeListPicker reads through the given ReadScope and commits it
 * once the picker is filled.
 */
#include "data/codelist.h"

#include "data/pickers.h"

#include <array>
#include <utility>

namespace ursa {

namespace {

using P = PickerText;

// A nullptr abbreviation column means the list has none. A settings page of 0 is never matched by
// codeListOfPage.
constexpr std::array lists = {
    std::pair{CodeList::SecurityDegrees,
              CodeListInfo{"KATEGOR", "NAZEV", "ZKRATKA", P::Abbreviation, KindSecurityDegrees, 1}},
    std::pair{CodeList::SystemTypes, CodeListInfo{"TYPYSYS", "NAZEV", "ZKRATKA", P::Name, KindSystemTypes, 2}},
    std::pair{CodeList::Systems, CodeListInfo{"SYSTEMY", "NAZEV", nullptr, P::Name, KindCatalogueSystems, 3}},
    std::pair{CodeList::Zones, CodeListInfo{"PASMA", "NAZEV", "ZKRATKA", P::Abbreviation, KindZones, 4}},
    std::pair{CodeList::Technicians, CodeListInfo{"PRAC", "PRACOVNIK", nullptr, P::Name, KindTechnicians, 5}},
    std::pair{CodeList::MonitoringFirms, CodeListInfo{"PCO", "NAZEV", nullptr, P::Name, 0, 6}},
    std::pair{CodeList::InspectionTypes, CodeListInfo{"TYPYOPR", "NAZEV", "ZKRATKA", P::Name, KindInspectionTypes, 7}},
    std::pair{CodeList::ObjectTypes, CodeListInfo{"TYPYOBJ", "POPIS", "ZKRATKA", P::Abbreviation, 0, 9}},
    std::pair{CodeList::Elements, CodeListInfo{"PRVKYEZS", "NAZEV", nullptr, P::Name, 0, 11}},
    std::pair{CodeList::ZoneTypes, CodeListInfo{"TYPYZONEZS", "NAZEV", nullptr, P::Name, 0, 12}},
    std::pair{CodeList::Units, CodeListInfo{"JEDNOTKY", "TEXT", nullptr, P::Name, 0, 0}},
    std::pair{CodeList::Levels, CodeListInfo{"LEVELS", "POPIS", nullptr, P::Name, 0, 0}},
};

} // namespace

const CodeListInfo &codeListInfo(CodeList list)
{
    for (const auto &[id, info] : lists) {
        if (id == list)
            return info;
    }
    // Every enumerator has its row above; a new one without it is a programming error.
    Q_UNREACHABLE();
}

QString codeListTable(CodeList list)
{
    return QString::fromLatin1(codeListInfo(list).table);
}

QString pickerColumn(CodeList list, PickerText text)
{
    const CodeListInfo &info = codeListInfo(list);
    // Usual first resolves to the list's own default. Abbreviation then falls back to the name
    // column when there is none; for example, Systems with Abbreviation yields NAZEV.
    if (text == PickerText::Usual)
        text = info.usualText;
    if (text == PickerText::Abbreviation && info.abbreviationColumn)
        return QString::fromLatin1(info.abbreviationColumn);
    return QString::fromLatin1(info.nameColumn);
}

const CodeList *codeListOfPage(int page)
{
    for (const auto &[id, info] : lists) {
        // Without page > 0, a request for page 0 would return Units, whose page is 0. The pointer
        // returned points into the static array, so it stays valid.
        if (page > 0 && info.settingsPage == page)
            return &id;
    }
    return nullptr;
}

void fillCodeListPicker(QComboBox *picker, db::ReadScope reading, CodeList list, PickerText text, bool unassigned)
{
    if (unassigned)
        fillPickerWithUnassigned(picker, reading.transaction(), codeListTable(list), pickerColumn(list, text));
    else
        fillPicker(picker, reading.transaction(), codeListTable(list), pickerColumn(list, text));
    // The commit is reached only when filling did not throw.
    reading.commit();
}

} // namespace ursa
