/*
 * Builds an inspection list tab, creates its command buttons on it, and returns the tab to the
 * caller.
 */
#include "inspections/inspectionlistpage.h"

#include "inspections/inspectionlistbuttons.h"
#include "inspections/inspectionlisttab.h"

namespace ursa {

InspectionListTab *createInspectionListTab(Session &session, InspectionListMode mode, QWidget *parent)
{
    auto *tab = new InspectionListTab(session, mode, parent);
    new InspectionListButtons(session, tab);
    return tab;
}

} // namespace ursa
