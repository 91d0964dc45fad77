#pragma once

#include "reports/reportdocument.h"

#include <QDate>
#include <QRectF>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace ursa {

class ReportData;

// A printable item of a band, placed in millimetres from the band's top-left corner
// (the band starts at the left margin).
struct ReportItem
{
    enum class Kind {
        Label,       // fixed text (also a label whose text the program sets before printing)
        Expression,  // fields of the current row joined by blanks (a data field is one field)
        Memo,        // a list of lines
        PageNumber,  // text followed by the page number
        PageOfPages, // text followed by the page number, " z " and the number of pages
        PrintDate,   // text followed by the print date
        Computed,    // text computed while the band prints
    };

    Kind kind = Kind::Label;
    QString text;
    QStringList fields;
    QStringList lines;
    std::function<QString(int row)> compute;
    QRectF rect;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    // What a text does that is wider than its cell or has several lines. It wraps at words
    // inside the cell's width (inside a word only when the word alone is too wide) and
    // grows downwards, making its band taller and moving the items below it down; nothing
    // runs over the next cell or off the paper. A one-line item keeps its size instead and
    // is cut with an ellipsis.
    enum class Overflow { Wrap, Ellipsis };
    Overflow overflow = Overflow::Wrap;
    // A disabled item prints nothing and leaves its space empty.
    bool enabled = true;

    static ReportItem label(const QString &text, QRectF rect, ReportFont font = {});
    static ReportItem field(const QString &field, QRectF rect, ReportFont font = {});
    static ReportItem expression(const QStringList &fields, QRectF rect, ReportFont font = {});
    static ReportItem memo(const QStringList &lines, QRectF rect, ReportFont font = {});
    static ReportItem pageNumber(const QString &text, QRectF rect, ReportFont font = {});
    static ReportItem pageOfPages(const QString &text, QRectF rect, ReportFont font = {});
    static ReportItem printDate(const QString &text, QRectF rect, ReportFont font = {});
    static ReportItem computed(std::function<QString(int row)> compute, QRectF rect, ReportFont font = {});

    ReportItem &oneLine()
    {
        overflow = Overflow::Ellipsis;
        return *this;
    }
    ReportItem &aligned(Qt::Alignment value)
    {
        alignment = value;
        return *this;
    }
};

enum class BandKind { Title, ColumnHeader, GroupHeader, Detail, Summary, PageFooter };

// A horizontal strip of the report, printed by the rules of its kind:
// title once at the top of the first page; column header at the top of every page;
// group header before the first row and whenever its key changes between rows;
// detail once per row (once in all without a data set); summary after the last row;
// page footer at the bottom of every page. Child bands print right after their parent
// whenever it prints.
struct ReportBand
{
    BandKind kind = BandKind::Detail;
    double height = 0;
    std::vector<ReportItem> items;
    std::vector<ReportBand> children;
    std::function<QString(int row)> groupKey; // group headers
    std::function<void(int row)> beforePrint; // runs before the band is laid out
    bool enabled = true;
    // The band and its children start on a new page when they do not fit together on
    // the rest of this one (a block taller than a page starts at once and flows over pages).
    bool keepTogether = false;
    // The band and its children are not left at the foot of a page: they start a new page
    // together with the block that follows them when the two do not fit here (a heading
    // and its first row).
    bool keepWithNext = false;
    // The band starts a new page unless nothing but the title and the column headers is on
    // this one yet (a group that gets pages of its own).
    bool startsPage = false;
    // Group headers: printed, for the group's row, at the top of every page on which the
    // group's rows continue (under the column headers), e.g. the name with "(pokračování)".
    std::shared_ptr<ReportBand> continuation;

    explicit ReportBand(BandKind bandKind = BandKind::Detail, double bandHeight = 0)
        : kind(bandKind)
        , height(bandHeight)
    {}

    ReportItem &add(ReportItem item)
    {
        items.push_back(std::move(item));
        return items.back();
    }
    ReportBand &addChild(double childHeight)
    {
        children.emplace_back(kind, childHeight);
        return children.back();
    }
    ReportBand &addContinuation(double continuationHeight)
    {
        continuation = std::make_shared<ReportBand>(kind, continuationHeight);
        return *continuation;
    }

    // Removes the line of the given height at the given top: its items are disabled,
    // the items below it move up by the height and the band becomes that much shorter.
    void removeLine(double top, double lineHeight);
};

// A report: A4 portrait with 10 mm margins, its bands in order and the rows it runs over.
struct ReportDefinition
{
    QString title;
    // The name a save dialog suggests for the file, without its suffix: which visit or
    // system the report is about ("Protokol 2026-12-21 Sklad Alfa"); the title when empty.
    QString fileName;
    QSizeF pageSize{210, 297};
    QMarginsF margins{10, 10, 10, 10};
    std::vector<ReportBand> bands;
    // Without data the detail bands print once.
    std::shared_ptr<const ReportData> data;
    QDate printDate = QDate::currentDate();

    ReportBand &addBand(BandKind kind, double height)
    {
        bands.emplace_back(kind, height);
        return bands.back();
    }
    double contentWidth() const { return pageSize.width() - margins.left() - margins.right(); }
};

} // namespace ursa
