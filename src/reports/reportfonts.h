#pragma once

#include "reports/reportdocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <utility>
#include <vector>

namespace ursa {

// The Qt font of a report font: Arial, else its metric twin Liberation Sans, unhinted so
// that text measures the same in the layout, the preview, the printer and the PDF.
QFont reportQFont(const ReportFont &font);

// The metrics every report measures text with: the report font's Qt font at printer
// resolution (1200 dpi), made once per report font. Widths are in printer pixels.
const QFontMetricsF &reportFontMetrics(const ReportFont &font);

// The distance from one line of text to the next, in millimetres.
double lineSpacingMm(const ReportFont &font);

// The text broken into lines no wider than the width (in millimetres): at its own line
// breaks, then at word boundaries, inside a word only when the word alone is too wide.
// A paragraph that fits stays exactly as written (blanks included).
QStringList wrapText(const QString &text, const ReportFont &font, double widthMm);

// The width of one line of text, in millimetres.
double textWidthMm(const QString &text, const ReportFont &font);

// The text on one line no wider than the width: as it is when it fits, else cut at the
// right with an ellipsis. Its own line breaks become blanks.
QString elideText(const QString &text, const ReportFont &font, double widthMm);

// Measures the texts of one report's layout, with the answers of the functions above. A report
// prints the same short texts over and over (captions such as "Telefon:", the footer's lines,
// frequent names), so while it lives it remembers their widths, for each font apart; longer
// texts are nearly always new and are measured each time.
class TextMeasure
{
public:
    double textWidthMm(const QString &text, const ReportFont &font);
    QStringList wrapText(const QString &text, const ReportFont &font, double widthMm);
    QString elideText(const QString &text, const ReportFont &font, double widthMm);

private:
    QHash<QString, double> &widthsIn(const ReportFont &font);

    // The widths of the short texts measured so far (in printer pixels), by font.
    std::vector<std::pair<ReportFont, QHash<QString, double>>> m_widths;
};

} // namespace ursa
