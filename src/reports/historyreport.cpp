#include "reports/historyreport.h"

#include "reports/reportframe.h"

namespace ursa {

ReportDefinition systemHistoryReport(const QStringList &lines)
{
    ReportDefinition report = standardReport(QStringLiteral("Historie systému"));
    ReportBand &title = report.addBand(BandKind::Title, 12);
    title.add(ReportItem::label(QStringLiteral("Historie systému"), {0, 0, reportContentWidth, 8}, {16, true, false, true}))
        .aligned(Qt::AlignHCenter);
    ReportBand &detail = report.addBand(BandKind::Detail, reportLineHeight);
    // An empty history prints nothing under the title.
    if (!lines.isEmpty())
        detail.add(ReportItem::memo(lines, {0, 0, reportContentWidth, reportLineHeight})).stretching();
    return report;
}

} // namespace ursa
