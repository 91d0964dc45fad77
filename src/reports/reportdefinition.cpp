/*
 * Builds ReportItem values through one factory per kind on a shared helper, and implements
 * ReportBand::removeLine, which blanks one line of a band and closes the gap it leaves.
 */
#include "reports/reportdefinition.h"

namespace ursa {

namespace {

// Sets the members every kind shares. text stays empty for the kinds that carry fields, lines or a
// function instead.
ReportItem makeItem(ReportItem::Kind kind, QRectF rect, ReportFont font, const QString &text = {})
{
    ReportItem item;
    item.kind = kind;
    item.rect = rect;
    item.font = font;
    item.text = text;
    return item;
}

// A tolerance in millimetres for comparing computed positions.
constexpr double epsilon = 0.01;

} // namespace

ReportItem ReportItem::label(const QString &text, QRectF rect, ReportFont font)
{
    return makeItem(Kind::Label, rect, font, text);
}

ReportItem ReportItem::pageNumber(const QString &text, QRectF rect, ReportFont font)
{
    return makeItem(Kind::PageNumber, rect, font, text);
}

ReportItem ReportItem::pageOfPages(const QString &text, QRectF rect, ReportFont font)
{
    return makeItem(Kind::PageOfPages, rect, font, text);
}

ReportItem ReportItem::printDate(const QString &text, QRectF rect, ReportFont font)
{
    return makeItem(Kind::PrintDate, rect, font, text);
}

ReportItem ReportItem::field(const QString &field, QRectF rect, ReportFont font)
{
    // A single data field is an expression of one field.
    return expression({field}, rect, font);
}

ReportItem ReportItem::expression(const QStringList &fields, QRectF rect, ReportFont font)
{
    ReportItem item = makeItem(Kind::Expression, rect, font);
    item.fields = fields;
    return item;
}

ReportItem ReportItem::memo(const QStringList &lines, QRectF rect, ReportFont font)
{
    ReportItem item = makeItem(Kind::Memo, rect, font);
    item.lines = lines;
    return item;
}

ReportItem ReportItem::computed(std::function<QString(int row)> compute, QRectF rect, ReportFont font)
{
    ReportItem item = makeItem(Kind::Computed, rect, font);
    item.compute = std::move(compute);
    return item;
}

void ReportBand::removeLine(double top, double lineHeight)
{
    for (ReportItem &item : items) {
        // Items that start inside [top, top + lineHeight) are disabled, and items at or below its
        // end move up. Removing a 5 mm line at 10 disables an item at 12, moves one at 15 to 10
        // and leaves one at 4 where it is.
        if (item.rect.top() >= top - epsilon && item.rect.top() < top + lineHeight - epsilon)
            item.enabled = false;
        else if (item.rect.top() >= top + lineHeight - epsilon)
            item.rect.translate(0, -lineHeight);
    }
    // The band's height never goes below zero.
    height = std::max(0.0, height - lineHeight);
}

} // namespace ursa
