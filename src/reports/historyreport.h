#pragma once

#include "reports/reportdefinition.h"

namespace ursa {

// "Historie systému" (TFormTiskHistorieSystemu): the title and the lines of the history
// window, continuing over as many pages as they need; an inspection's entry (its lines up
// to the separator of hyphens) is not torn between pages.
ReportDefinition systemHistoryReport(const QStringList &lines);

} // namespace ursa
