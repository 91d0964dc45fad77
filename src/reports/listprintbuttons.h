#pragma once

#include "reports/reportpresenter.h"

class QWidget;

namespace ursa {

class InspectionListTab;
class Session;

// Connects the "Protokol" and "Oznámit PCO" buttons of an inspection list (made by
// createInspectionListTab) to their prints, shown over parent. "Oznámit PCO" asks for the
// days (the list filter's dates, else today) and the firm first (PcoNoticeDialog).
void connectListPrintButtons(Session &session, InspectionListTab *list, QWidget *parent,
                             ReportPresenter &presenter = previewPresenter());

} // namespace ursa
