#include "reports/historyreport.h"

#include "reports/reportdata.h"
#include "reports/reportfonts.h"
#include "reports/reportframe.h"

namespace ursa {

namespace {

// A line of hyphens alone closes an inspection's entry of the history.
bool isSeparator(const QString &line)
{
    return !line.isEmpty() && line.count(QLatin1Char('-')) == line.size();
}

} // namespace

ReportDefinition systemHistoryReport(const QStringList &lines)
{
    ReportDefinition report = standardReport(QStringLiteral("Historie systému"));
    ReportBand &title = report.addBand(BandKind::Title, 12);
    title
        .add(ReportItem::label(QStringLiteral("Historie systému"), {0, 0, reportContentWidth, 8},
                               {16, true, false, true}))
        .aligned(Qt::AlignHCenter);
    // One band per entry, up to and including its separator, so that an entry moves to the
    // next page whole instead of being torn (only an entry taller than a page is split).
    // An empty history prints nothing under the title.
    auto entries = std::make_shared<TextRows>(QStringList{QStringLiteral("ZAZNAM")});
    QStringList entry;
    for (const QString &line : lines) {
        entry << line;
        if (isSeparator(line)) {
            entries->append({entry.join(QLatin1Char('\n'))});
            entry.clear();
        }
    }
    if (!entry.isEmpty())
        entries->append({entry.join(QLatin1Char('\n'))});
    report.data = entries;
    // Lines as close as in one memo: an entry's band is as high as its lines.
    const double line = lineSpacingMm({});
    ReportBand &detail = report.addBand(BandKind::Detail, line);
    detail.add(ReportItem::field(QStringLiteral("ZAZNAM"), {0, 0, reportContentWidth, line}));
    return report;
}

} // namespace ursa
