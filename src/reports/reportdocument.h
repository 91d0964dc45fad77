#pragma once

#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace ursa {

// The look of a piece of report text. Every report prints in Arial (or its metric twin
// Liberation Sans); only the size and the style vary.
struct ReportFont
{
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

// One line of text placed on a page; the rectangle is in millimetres from the paper's
// top-left corner, the alignment is horizontal within the rectangle.
struct TextRun
{
    QRectF rect;
    QString text;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
};

} // namespace ursa

// A run moves in memory as its bytes (its rectangle, font and alignment are plain values,
// its text a QString), so a page's list of runs grows without moving them one by one.
Q_DECLARE_TYPEINFO(ursa::TextRun, Q_RELOCATABLE_TYPE);

namespace ursa {

struct ReportPage
{
    QList<TextRun> runs;
};

// A laid-out report: what the preview shows, the printer prints and the PDF holds.
struct ReportDocument
{
    QString title;    // the print job's name
    QString fileName; // the name suggested for the file, without suffix (ReportDefinition)
    QSizeF pageSize{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    QList<ReportPage> pages;
};

// The document as plain text, page by page, one line per row of text: its top and, for
// every run from left to right, "[left alignment style size] text". Positions are in
// millimetres from the top-left corner of the printable area; the default style (left,
// regular 10 point) is not written. Used to compare a report's content with a reference.
QString documentText(const ReportDocument &document);

} // namespace ursa
