#include "reports/reportlayout.h"

#include "data/dates.h"
#include "reports/reportdata.h"
#include "reports/reportfonts.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace ursa {

namespace {

constexpr double epsilon = 0.01;

// A band laid out for one row: its height and its runs, placed relative to the band's top.
struct LaidBand
{
    double height = 0;
    QList<TextRun> runs;
};

// A band and its enabled children, laid out for one row.
struct LaidBlock
{
    QList<LaidBand> bands;
    double height = 0;
    bool keepTogether = false;
    bool startsPage = false;
    int group = -1; // the index of the group header band that this block opens, or -1
    int row = -1;
};

class Layouter
{
public:
    // pageCount: the number of pages the page-of-pages items print.
    Layouter(const ReportDefinition &report, int pageCount)
        : m_report(report)
        , m_pageCount(pageCount)
    {
        m_document.title = report.title;
        m_document.fileName = report.fileName.isEmpty() ? report.title : report.fileName;
        m_document.pageSize = report.pageSize;
        m_document.margins = report.margins;
    }

    ReportDocument run(const LayoutProgress &progress)
    {
        newPage();
        m_pageRoom = pageRoom();
        const ReportData *data = m_report.data.get();
        if (!data) {
            printBands(BandKind::Detail, -1);
        } else {
            const int rows = data->rowCount();
            QList<QString> groupKeys(int(m_report.bands.size()));
            for (int row = 0; row < rows; ++row) {
                if (progress && !progress(row, rows))
                    throw LayoutCancelled();
                for (size_t i = 0; i < m_report.bands.size(); ++i) {
                    const ReportBand &band = m_report.bands[i];
                    if (band.kind != BandKind::GroupHeader)
                        continue;
                    const QString key = band.groupKey ? band.groupKey(row) : QString();
                    if (row == 0 || key != groupKeys[int(i)]) {
                        // A new group ends this one and the groups inside it.
                        m_openGroups.erase(m_openGroups.lower_bound(int(i)), m_openGroups.end());
                        printBand(band, row, int(i));
                    }
                    groupKeys[int(i)] = key;
                }
                printBands(BandKind::Detail, row);
            }
            if (progress && !progress(rows, rows))
                throw LayoutCancelled();
        }
        flushHeld();
        m_openGroups.clear();
        printBands(BandKind::Summary, -1);
        flushHeld();
        finishPage();
        return m_document;
    }

private:
    double bodyBottom() const { return m_report.pageSize.height() - m_report.margins.bottom() - m_footerHeight; }

    double room() const { return bodyBottom() - m_y; }

    // The room for bands on a page after the first: the paper less its margins, the
    // column headers and the page footer.
    double pageRoom() const
    {
        double room = m_report.pageSize.height() - m_report.margins.top() - m_report.margins.bottom();
        for (const ReportBand &band : m_report.bands) {
            if (band.enabled && (band.kind == BandKind::ColumnHeader || band.kind == BandKind::PageFooter))
                room -= layBand(band, -1).height;
        }
        return room;
    }

    // Whether something of this height should go to the next page: it does not fit here,
    // this page already holds bands, and it would fit on an empty page (what is taller
    // than any page starts at once and flows over the pages).
    bool movesToNextPage(double height) const
    {
        return height > room() + epsilon && m_bodyOnPage && height <= m_pageRoom + epsilon;
    }

    void printBands(BandKind kind, int row)
    {
        for (const ReportBand &band : m_report.bands) {
            if (band.kind == kind)
                printBand(band, row);
        }
    }

    // The band and, after it, its enabled children (a disabled band takes its children with it).
    void printBand(const ReportBand &band, int row, int group = -1)
    {
        LaidBlock block;
        layBlock(band, row, block.bands);
        if (block.bands.isEmpty())
            return;
        for (const LaidBand &laid : block.bands)
            block.height += laid.height;
        block.keepTogether = band.keepTogether;
        block.startsPage = band.startsPage;
        block.group = group;
        block.row = row;
        if (m_held) {
            // The held block starts a new page with this one when the two do not fit here.
            LaidBlock held = std::move(*m_held);
            m_held.reset();
            const double next = block.keepTogether ? block.height : block.bands.first().height;
            if (movesToNextPage(held.height + next))
                newPage();
            placeBlock(std::move(held));
        }
        if (band.keepWithNext) {
            m_held = std::move(block);
            return;
        }
        placeBlock(std::move(block));
    }

    void flushHeld()
    {
        if (!m_held)
            return;
        LaidBlock held = std::move(*m_held);
        m_held.reset();
        placeBlock(std::move(held));
    }

    void placeBlock(LaidBlock block)
    {
        if ((block.startsPage && m_bodyOnPage) || (block.keepTogether && movesToNextPage(block.height)))
            newPage();
        for (LaidBand &laid : block.bands)
            place(std::move(laid));
        if (block.group >= 0)
            m_openGroups[block.group] = block.row;
    }

    void layBlock(const ReportBand &band, int row, QList<LaidBand> &block) const
    {
        if (!band.enabled)
            return;
        block.append(layBand(band, row));
        for (const ReportBand &child : band.children)
            layBlock(child, row, block);
    }

    QString itemText(const ReportItem &item, int row) const
    {
        const ReportData *data = m_report.data.get();
        switch (item.kind) {
        case ReportItem::Kind::Label:
            return item.text;
        case ReportItem::Kind::Expression: {
            if (item.fields.isEmpty())
                return {};
            if (!data || row < 0)
                return QString(item.fields.size() - 1, QLatin1Char(' '));
            QString text = data->text(row, item.fields.first());
            for (qsizetype i = 1; i < item.fields.size(); ++i) {
                text += QLatin1Char(' ');
                text += data->text(row, item.fields.at(i));
            }
            return text;
        }
        case ReportItem::Kind::Memo:
            return item.lines.join(QLatin1Char('\n'));
        case ReportItem::Kind::PageNumber:
            return item.text + QString::number(m_document.pages.size());
        case ReportItem::Kind::PageOfPages:
            return item.text + QString::number(m_document.pages.size()) + QStringLiteral(" z ")
                   + QString::number(m_pageCount);
        case ReportItem::Kind::PrintDate:
            return item.text + dateText(m_report.printDate);
        case ReportItem::Kind::Computed:
            return item.compute ? item.compute(row) : QString();
        }
        return {};
    }

    LaidBand layBand(const ReportBand &band, int row) const
    {
        if (band.beforePrint)
            band.beforePrint(row);
        struct Placed
        {
            const ReportItem *item;
            QStringList lines;
            double growth = 0;
            double shift = 0;
        };
        std::vector<Placed> placed;
        placed.reserve(band.items.size());
        for (const ReportItem &item : band.items) {
            if (item.enabled)
                placed.push_back(Placed{&item, {}});
        }
        std::stable_sort(placed.begin(), placed.end(),
                         [](const Placed &a, const Placed &b) { return a.item->rect.top() < b.item->rect.top(); });
        LaidBand laid;
        laid.runs.reserve(qsizetype(placed.size()));
        double extra = 0;
        for (size_t i = 0; i < placed.size(); ++i) {
            Placed &p = placed[i];
            const ReportItem &item = *p.item;
            const QString text = itemText(item, row);
            const double spacing = lineSpacingMm(item.font);
            if (item.overflow == ReportItem::Overflow::Ellipsis) {
                p.lines = QStringList{m_measure.elideText(text, item.font, item.rect.width())};
            } else {
                p.lines = m_measure.wrapText(text, item.font, item.rect.width());
                p.growth = std::max(0.0, (p.lines.size() - 1) * spacing + std::max(item.rect.height(), spacing)
                                             - item.rect.height());
            }
            // Items below a growing item move down with it.
            for (size_t j = 0; j < i; ++j) {
                const Placed &above = placed[j];
                if (above.growth > 0 && above.item->rect.bottom() <= item.rect.top() + epsilon)
                    p.shift = std::max(p.shift, above.shift + above.growth);
            }
            extra = std::max(extra, p.shift + p.growth);
            for (int l = 0; l < p.lines.size(); ++l) {
                if (p.lines.at(l).isEmpty())
                    continue;
                TextRun &run = laid.runs.emplace_back();
                run.rect = QRectF(m_report.margins.left() + item.rect.left(), item.rect.top() + p.shift + l * spacing,
                                  item.rect.width(), std::max(spacing, l == 0 ? item.rect.height() : spacing));
                run.text = std::move(p.lines[l]);
                run.font = item.font;
                run.alignment = item.alignment;
            }
        }
        laid.height = band.height + extra;
        return laid;
    }

    void putRuns(QList<TextRun> runs, double top)
    {
        QList<TextRun> &page = m_document.pages.last().runs;
        for (TextRun &run : runs) {
            run.rect.translate(0, top);
            page.append(std::move(run));
        }
    }

    // Puts a laid band at the current position, on the next page when it does not fit
    // here, or split across pages between its lines when it is taller than a page.
    void place(LaidBand laid)
    {
        if (movesToNextPage(laid.height))
            newPage();
        while (laid.height > room() + epsilon) {
            const double room = this->room();
            double cut = laid.height;
            for (const TextRun &run : laid.runs) {
                if (run.rect.bottom() > room + epsilon)
                    cut = std::min(cut, run.rect.top());
            }
            if (cut <= epsilon) {
                // Not one line fits: a fresh page, or, when this is one already, the line
                // goes where it is (it can never fit anywhere).
                if (m_bodyOnPage) {
                    newPage();
                    continue;
                }
                cut = std::max(room, epsilon * 2);
                for (const TextRun &run : laid.runs) {
                    if (run.rect.top() < epsilon)
                        cut = std::max(cut, run.rect.bottom());
                }
            }
            QList<TextRun> here;
            QList<TextRun> rest;
            for (TextRun run : laid.runs) {
                if (run.rect.top() < cut - epsilon) {
                    here.append(run);
                } else {
                    run.rect.translate(0, -cut);
                    rest.append(run);
                }
            }
            putRuns(std::move(here), m_y);
            laid.runs = std::move(rest);
            laid.height -= cut;
            m_bodyOnPage = true;
            newPage();
        }
        putRuns(std::move(laid.runs), m_y);
        m_y += laid.height;
        m_bodyOnPage = true;
    }

    // Ends the page and starts the next one with its title (the first page only), its
    // column headers and the continuation of every group whose rows go on.
    void newPage()
    {
        if (!m_document.pages.isEmpty())
            finishPage();
        const qsizetype runsBefore = m_document.pages.isEmpty() ? 0 : m_document.pages.last().runs.size();
        m_document.pages.append(ReportPage());
        // Pages of one report hold about as many runs each.
        m_document.pages.last().runs.reserve(runsBefore);
        m_y = m_report.margins.top();
        m_bodyOnPage = false;
        m_footerHeight = 0;
        for (const ReportBand &band : m_report.bands) {
            if (band.kind == BandKind::PageFooter && band.enabled)
                m_footerHeight += layBand(band, -1).height;
        }
        for (const ReportBand &band : m_report.bands) {
            if (!band.enabled)
                continue;
            if ((band.kind == BandKind::Title && m_document.pages.size() == 1) || band.kind == BandKind::ColumnHeader) {
                LaidBand laid = layBand(band, -1);
                putRuns(std::move(laid.runs), m_y);
                m_y += laid.height;
            }
        }
        for (const auto &[index, row] : m_openGroups) {
            const std::shared_ptr<ReportBand> &continuation = m_report.bands[size_t(index)].continuation;
            if (!continuation || !continuation->enabled)
                continue;
            LaidBand laid = layBand(*continuation, row);
            putRuns(std::move(laid.runs), m_y);
            m_y += laid.height;
        }
    }

    void finishPage()
    {
        double top = bodyBottom();
        for (const ReportBand &band : m_report.bands) {
            if (band.kind != BandKind::PageFooter || !band.enabled)
                continue;
            LaidBand laid = layBand(band, -1);
            putRuns(std::move(laid.runs), top);
            top += laid.height;
        }
    }

    const ReportDefinition &m_report;
    const int m_pageCount;
    // The widths of the texts that repeat, for this layout only.
    mutable TextMeasure m_measure;
    ReportDocument m_document;
    double m_y = 0;
    double m_footerHeight = 0;
    double m_pageRoom = 0;
    bool m_bodyOnPage = false;
    // A block that waits for the block after it (keepWithNext).
    std::optional<LaidBlock> m_held;
    // The group header bands (by index) whose rows are being printed, with their rows.
    std::map<int, int> m_openGroups;
};

bool countsPages(const ReportBand &band)
{
    const auto isPageOfPages = [](const ReportItem &item) { return item.kind == ReportItem::Kind::PageOfPages; };
    return std::any_of(band.items.begin(), band.items.end(), isPageOfPages)
           || std::any_of(band.children.begin(), band.children.end(), countsPages)
           || (band.continuation && countsPages(*band.continuation));
}

} // namespace

ReportDocument layoutReport(const ReportDefinition &report, const LayoutProgress &progress)
{
    if (std::none_of(report.bands.begin(), report.bands.end(), countsPages))
        return Layouter(report, 0).run(progress);
    // The number of pages is known only at the end: lay the report out with a guess (one
    // page, what most such reports are), and again with the number that came out until the
    // two agree (the number's width may move a line).
    int pages = 1;
    for (int pass = 1;; ++pass) {
        ReportDocument document = Layouter(report, pages).run(progress);
        if (document.pages.size() == pages || pass == 4)
            return document;
        pages = int(document.pages.size());
    }
}

} // namespace ursa
