#pragma once

#include "platform/db/transaction.h"

#include <QString>

class QComboBox;

namespace ursa {

namespace db {
class ReadScope;
}

// Kinds of the filter pickers of the two inspection lists (a bit mask).
enum FilterKind {
    KindCustomers = 1,
    KindObjects = 2,
    KindInstalledSystems = 4,
    KindTechnicians = 8,
    KindInspectionTypes = 16,
    KindZones = 32,
    KindCatalogueSystems = 64,
    KindSystemTypes = 128,
    KindSecurityDegrees = 256,
    AllKinds = 511,
};

// The code lists of the program. Those edited in the settings tab are numbered as the
// tab's pages; the page of the node "Nastavení" is settingsNodePage.
enum class CodeList {
    SecurityDegrees = 1, // KATEGOR
    SystemTypes = 2,     // TYPYSYS
    Systems = 3,         // SYSTEMY, the catalogue of systems
    Zones = 4,           // PASMA
    Technicians = 5,     // PRAC
    MonitoringFirms = 6, // PCO
    InspectionTypes = 7, // TYPYOPR
    ObjectTypes = 9,     // TYPYOBJ
    Elements = 11,       // PRVKYEZS
    ZoneTypes = 12,      // TYPYEZS
    Units = 101,         // JEDNOTKY, fixed
    Levels = 102,        // LEVELS, the access levels, fixed
};

inline constexpr int settingsNodePage = 8;

// Which text a picker of a code list shows.
enum class PickerText {
    Usual, // the list's usual picker text (its abbreviation or its name)
    Name,
    Abbreviation,
};

struct CodeListInfo
{
    const char *table;
    const char *nameColumn;
    const char *abbreviationColumn; // nullptr when the list has none
    PickerText usualText;
    int filterKind;   // the inspection list filter pickers that follow it (0: none)
    int settingsPage; // its page of the settings tab (0: none)
};

const CodeListInfo &codeListInfo(CodeList list);
QString codeListTable(CodeList list);
// The column a picker of the list shows for the text asked.
QString pickerColumn(CodeList list, PickerText text = PickerText::Usual);
// The list shown on a settings page, or nullptr.
const CodeList *codeListOfPage(int page);

// fillPicker over a code list; with unassigned, a first item "neurčen" with key 0 and
// rows with MAININDEX > 0 only (fillPickerWithUnassigned).
void fillCodeListPicker(QComboBox *picker, db::ReadScope reading, CodeList list, PickerText text = PickerText::Usual,
                        bool unassigned = false);

} // namespace ursa
