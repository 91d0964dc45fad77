#pragma once

#include "reports/reportdefinition.h"

namespace ursa {

// "Historie systému" (TFormTiskHistorieSystemu): the title and the lines of the history
// window as one memo that continues over as many pages as it needs.
ReportDefinition systemHistoryReport(const QStringList &lines);

} // namespace ursa
