/*
 * Carries out the edit and delete commands on an inspection list tab's in-memory copy. Each
 * command first checks for a current row and for the session's write rights, then works on the
 * current row's MAININDEX key, through the edit dialog or through deleteInspection. Afterwards it
 * either patches or removes that row in place, or reloads the tab through ObnovitSeznamKontrol. An
 * edit that moves a row out of its list sets the other list's reload flag in the session state, so
 * that list reloads later.
 */
#include "inspections/inspectionlistcommands.h"

#include "app/accesslevels.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "inspections/formeditacekontroly.h"
#include "inspections/inspectionedit.h"
#include "inspections/inspectionlisttab.h"

namespace ursa {

namespace {

int currentKey(const MemoryTable &list)
{
    return list.current(QStringLiteral("MAININDEX")).toInt();
}

// Takes the row out of the list's copy and reloads the list with the row that took its
// place as the current one (the last row when none did).
void dropRowAndReload(InspectionListTab &tab, int key)
{
    MemoryTable &list = *tab.table();
    list.removeRecord(listRowOfKey(list, key));
    // An emptied list reloads with key 0, which asks for the last row. Otherwise the row that
    // became current after the removal is reloaded as current.
    tab.ObnovitSeznamKontrol(list.isEmpty() ? 0 : currentKey(list));
}

bool &otherListReload(MainState &state, InspectionListMode mode)
{
    // Edits on the performed list flag the planned list, and the other way round, because a row
    // whose performed state changed moves between the two lists.
    return mode == InspectionListMode::Performed ? state.plannedListReload : state.performedListReload;
}

} // namespace

void editCurrentInspection(Session &session, InspectionListTab &tab)
{
    MemoryTable &list = *tab.table();
    if (list.currentRow() < 0)
        return;
    if (session.state().readOnly || accessRules(session.state().accessLevel).readOnly)
        return;
    const int key = currentKey(list);
    const QString caption = tab.mode() == InspectionListMode::Performed
                                ? QStringLiteral("Editace provedené kontroly")
                                : QStringLiteral("Editace naplánované kontroly");
    TFormEditaceKontroly dialog(session, key, caption, tab.window());
    // exec runs only when the dialog loaded its record. The missing-record check below runs
    // whether the dialog was accepted or not.
    const bool accepted = dialog.isLoaded() && dialog.exec() == QDialog::Accepted;
    if (dialog.recordMissing()) {
        dropRowAndReload(tab, key);
        return;
    }
    if (!accepted)
        return;
    const SavedNames &names = dialog.savedNames();
    if (patchListAfterEdit(list, tab.mode(), dialog.savedEdit(), names.typeAbbreviation, names.technicianName)
        == ListPatch::RowLeftList)
        otherListReload(session.state(), tab.mode()) = true;
}

void deleteCurrentPlannedInspection(Session &session, InspectionListTab &tab)
{
    MemoryTable &list = *tab.table();
    if (tab.mode() != InspectionListMode::Planned || list.currentRow() < 0)
        return;
    if (session.state().readOnly || !accessRules(session.state().accessLevel).deleteInspectionAllowed)
        return;
    const int key = currentKey(list);
    const InspectionDeletion deletion = deleteInspection(session, key);
    // A deletion that took no later rows with it removes just this row in place, with no reload.
    if (written(deletion.outcome) && !deletion.chainDeleted) {
        list.removeRecord(listRowOfKey(list, key));
    } else if (written(deletion.outcome) || deletion.outcome == WorkOutcome::Missing) {
        // Later rows of the chain went with it, or the row was gone already: the list reloads.
        dropRowAndReload(tab, key);
    }
}

} // namespace ursa
