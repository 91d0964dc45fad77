#pragma once

#include "inspections/inspectionfilter.h"

class QWidget;

namespace ursa {

class InspectionListTab;
class Session;

// One inspection list tab with its command buttons: the tab knows nothing of the
// commands, which work on the tab.
InspectionListTab *createInspectionListTab(Session &session, InspectionListMode mode, QWidget *parent = nullptr);

} // namespace ursa
