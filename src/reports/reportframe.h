#pragma once

#include "reports/reportdefinition.h"

namespace ursa {

// The height of one line of the list reports (16 screen units).
constexpr double reportLineHeight = 4.23;
// The width between the left and right margins of an A4 page.
constexpr double reportContentWidth = 190;

// The maker's web address, the second line of every page footer (set when the program is built).
QString makerWebAddress();

// The first footer line: "Vytvořeno programem Ursa 5.1.0."
QString createdByText();

// What the footer's centre says: "Strana 3", or "Strana 3 z 5".
enum class PageNumbering { Page, PageOfPages };

// A report with what every report shares: A4 portrait, 10 mm margins, and the page footer
// with "Strana" and the page number at the centre and the two italic lines at the right.
ReportDefinition standardReport(const QString &title, PageNumbering numbering = PageNumbering::Page);

// A label and its value on one line of a list report; a value wider than its cell (to the
// right margin) wraps inside it.
void addCaptionedLine(ReportBand &band, double top, double captionLeft, double valueLeft, const QString &caption,
                      ReportItem value);

} // namespace ursa
