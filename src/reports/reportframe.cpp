/*
 * Builds the frame that every report shares, plus a helper for caption-and-value lines.
 * standardReport returns a definition with one 9 mm page footer. The footer holds the page number,
 * centred across the full content width on its first line, and two 8-point italic lines
 * right-aligned in the last 80 mm. addCaptionedLine adds a caption label and places the value in
 * the cell from its left edge to the right margin.
 */
#include "reports/reportframe.h"

#include "app/version.h"

namespace ursa {

QString makerWebAddress()
{
    return QStringLiteral(URSA_MAKER_WEB);
}

QString createdByText()
{
    return QStringLiteral("Vytvořeno programem Ursa ") + programVersion() + QLatin1Char('.');
}

ReportDefinition standardReport(const QString &title, PageNumbering numbering)
{
    ReportDefinition report;
    report.title = title;
    const double width = reportContentWidth;
    const ReportFont small{8, false, true, false};
    ReportBand &footer = report.addBand(BandKind::PageFooter, 9);
    // The footer is two lines at the right, whatever the maker's address.
    const QRectF number(0, 1, width, reportLineHeight);
    // The number's rectangle spans the whole width, so centring puts it in the page's middle.
    footer
        .add(numbering == PageNumbering::PageOfPages ? ReportItem::pageOfPages(QStringLiteral("Strana "), number)
                                                     : ReportItem::pageNumber(QStringLiteral("Strana "), number))
        .aligned(Qt::AlignHCenter)
        .oneLine();
    // With a width of 190 the cell runs from 110 to 190; the next line starts at 4.5, directly
    // below this one's 3.5 mm height.
    footer.add(ReportItem::label(createdByText(), {width - 80, 1, 80, 3.5}, small)).aligned(Qt::AlignRight).oneLine();
    footer.add(ReportItem::label(makerWebAddress(), {width - 80, 4.5, 80, 3.5}, small))
        .aligned(Qt::AlignRight)
        .oneLine();
    return report;
}

void addCaptionedLine(ReportBand &band, double top, double captionLeft, double valueLeft, const QString &caption,
                      ReportItem value)
{
    // The caption's cell ends exactly where the value's begins.
    band.add(ReportItem::label(caption, {captionLeft, top, valueLeft - captionLeft, reportLineHeight}));
    // Any rectangle the value came with is replaced; a value at 40 mm gets a width of 150.
    value.rect = QRectF(valueLeft, top, reportContentWidth - valueLeft, reportLineHeight);
    band.add(std::move(value));
}

} // namespace ursa
