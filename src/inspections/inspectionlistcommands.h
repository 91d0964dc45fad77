#pragma once

namespace ursa {

class InspectionListTab;
class Session;

// "Editovat záznam" of either inspection list and a double-click on its grid: opens
// TFormEditaceKontroly on the current row and, after OK, patches the list's copy (a row
// whose performed state changed leaves the list and flags the other list for reload).
// Does nothing for an empty list or a read-only level. A row found gone from the
// database is dropped and the list reloaded.
void editCurrentInspection(Session &session, InspectionListTab &tab);

// "Odstranit kontrolu" of the planned list: deletes the current row after the questions,
// removes it from the list, and reloads the list when later automatic rows went with it.
// Does nothing for an empty list, for the performed list, or for levels that may not delete.
void deleteCurrentPlannedInspection(Session &session, InspectionListTab &tab);

} // namespace ursa
