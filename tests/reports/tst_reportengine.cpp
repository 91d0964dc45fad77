// The banded layout engine: pages as data, read back as positioned text.

#include "reportsfixture.h"

#include "reports/reportdata.h"
#include "reports/reportfonts.h"
#include "reports/reportframe.h"
#include "reports/reportlayout.h"

#include "reports/reportpresenter.h"
#include "support/scriptedmessages.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QtTest>

using namespace ursa;

namespace {

// The engine's line height in millimetres, the unit every band height and item rectangle below is
// built from. Expected tops are sums such as 10 + 2 * L, so the checks follow reportLineHeight if
// it changes.
constexpr double L = reportLineHeight;

// Builds the data source that both the report and any captured lambdas (group keys, computed
// items) read. The rows are appended in the given order, which is the order the engine prints
// them.
std::shared_ptr<TextRows> rows(const QStringList &fields, const QList<QStringList> &values)
{
    auto data = std::make_shared<TextRows>(fields);
    for (const QStringList &row : values)
        data->append(row);
    return data;
}

// Where a text was placed: page (from 1) and top in millimetres from the paper's edge.
struct Where
{
    int page = 0;
    double top = 0;
    // The page must match exactly. The top is compared with qFuzzyCompare, so a placement computed
    // by the engine equals a sum like 10 + 3 * L despite floating-point rounding.
    bool operator==(const Where &other) const { return page == other.page && qFuzzyCompare(top, other.top); }
};

// Collects every run on every page whose text matches exactly, with pages numbered from 1. An
// empty list means the text was never printed. Tests use size() to count repeats and first() only
// where at least one match is expected.
QList<Where> find(const ReportDocument &document, const QString &text)
{
    QList<Where> found;
    for (int p = 0; p < document.pages.size(); ++p) {
        for (const TextRun &run : document.pages.at(p).runs) {
            if (run.text == text)
                found.append({p + 1, run.rect.top()});
        }
    }
    return found;
}

// The texts of a page from top to bottom (left to right on one line).
QStringList pageTexts(const ReportDocument &document, int page)
{
    // Works on a copy, so sorting never reorders the document's own runs. The page argument starts
    // at 1.
    QList<TextRun> runs = document.pages.at(page - 1).runs;
    // Orders runs by top and, for runs whose tops are fuzzy-equal (one printed line), by left. The
    // sort is stable, so runs at the same spot keep their layout order.
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun &a, const TextRun &b) {
        return qFuzzyCompare(a.rect.top(), b.rect.top()) ? a.rect.left() < b.rect.left() : a.rect.top() < b.rect.top();
    });
    QStringList texts;
    for (const TextRun &run : runs)
        texts << run.text;
    return texts;
}

// The lowest point body bands may reach: paper height minus the bottom margin minus the summed
// heights of all PageFooter bands. Body runs must end above it, and the page number prints 1 mm
// below it.
double bodyBottom(const ReportDefinition &report)
{
    double footer = 0;
    for (const ReportBand &band : report.bands) {
        if (band.kind == BandKind::PageFooter)
            footer += band.height;
    }
    return report.pageSize.height() - report.margins.bottom() - footer;
}

// Rows "R1" ... "Rn", each with a note long enough to wrap into several lines.
ReportDefinition longListReport(int count)
{
    // Row i's note repeats "poznI " 20 + i % 7 times. For example, row 3 gets 23 repetitions and
    // row 7 gets 20, so notes wrap into differing numbers of lines and rows get different heights.
    QList<QStringList> values;
    for (int i = 1; i <= count; ++i)
        values << QStringList{QStringLiteral("R%1").arg(i), QStringLiteral("pozn%1 ").arg(i).repeated(20 + i % 7)};
    ReportDefinition report = standardReport(QStringLiteral("Seznam"));
    report.data = rows({"NAME", "NOTE"}, values);
    report.addBand(BandKind::Title, 10).add(ReportItem::label("Titulek", {0, 0, 190, 8}, {16, true}));
    report.addBand(BandKind::ColumnHeader, L).add(ReportItem::label("Hlavička", {0, 0, 190, L}, {10, true}));
    // Two lines high: the name on the first line and the 60 mm wide note on the second. The note
    // wraps, so the band stretches to fit it.
    ReportBand &detail = report.addBand(BandKind::Detail, 2 * L);
    detail.add(ReportItem::field("NAME", {0, 0, 30, L}));
    detail.add(ReportItem::field("NOTE", {30, L, 60, L}));
    return report;
}

// Groups "Zákazník NN" of 1 to 4 rows "Objekt NN/M": a heading of six lines (name and
// contact) kept together, rows of five lines kept together. With the heading kept with
// its first row, a page on which a group goes on repeats its name with "(pokračování)".
ReportDefinition groupedReport(bool keepHeadings)
{
    QList<QStringList> values;
    // Group g gets 1 + (g * 7) % 4 rows: g = 1 gives 4, g = 2 gives 3, g = 3 gives 2 and g = 4
    // gives 1, repeating. Names are padded to two digits, so "Zákazník 07".mid(9) is "07" and
    // matches "Objekt 07/1".
    for (int g = 1; g <= 30; ++g) {
        for (int o = 1; o <= 1 + (g * 7) % 4; ++o)
            values << QStringList{QStringLiteral("Zákazník %1").arg(g, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("Objekt %1/%2").arg(g, 2, 10, QLatin1Char('0')).arg(o)};
    }
    auto data = rows({"G", "O"}, values);
    ReportDefinition report = standardReport("Skupiny");
    report.data = data;
    // The heading is three lines plus a three-line child: six lines kept on one page by
    // keepTogether. keepWithNext decides whether the heading may be left at the bottom of a page
    // without its first row.
    ReportBand &group = report.addBand(BandKind::GroupHeader, 3 * L);
    group.keepTogether = true;
    group.keepWithNext = keepHeadings;
    // A heading prints whenever this key changes from one row to the next, not once per distinct
    // value, as groupHeaderOnEveryChangeOfItsValue shows.
    group.groupKey = [data](int row) { return data->text(row, "G"); };
    group.add(ReportItem::field("G", {0, 0, 190, L}, {10, true, false, true}));
    group.addChild(3 * L).add(ReportItem::label("Kontakt", {0, 0, 40, L}));
    if (keepHeadings) {
        // The continuation band prints at the top of a page on which a group's rows go on. Its
        // computed item takes the row's G value and appends " (pokračování)".
        group.addContinuation(L).add(
            ReportItem::computed([data](int row) { return data->text(row, "G") + " (pokračování)"; }, {0, 0, 190, L},
                                 {10, true, false, true}));
    }
    // Two lines plus a three-line child makes five lines per row, kept together. "Adresa" is the
    // last text of every row, which the heading test uses to recognise a page ending inside a row.
    ReportBand &detail = report.addBand(BandKind::Detail, 2 * L);
    detail.keepTogether = true;
    detail.add(ReportItem::field("O", {0, 0, 40, L}));
    detail.addChild(3 * L).add(ReportItem::label("Adresa", {0, 0, 40, L}));
    return report;
}

// The body texts of a page (without the footer), from the top.
QStringList bodyTexts(const ReportDocument &document, int page)
{
    // Drops the last three texts, which are the standard footer's page number, the created-by line
    // and the web address. So it only fits reports built on standardReport.
    QStringList texts = pageTexts(document, page);
    return texts.mid(0, texts.size() - 3);
}

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void stretchingItemsWrapAndPushTheLinesBelowDown()
    {
        ReportDefinition report;
        ReportBand &band = report.addBand(BandKind::Detail, 3 * L);
        band.add(ReportItem::label("první", {0, 0, 40, L}));
        band.add(ReportItem::label(QStringLiteral("slovo ").repeated(30), {0, L, 40, L}));
        band.add(ReportItem::label("vedle", {50, L, 40, L}));
        band.add(ReportItem::label("pod", {0, 2 * L, 40, L}));
        report.addBand(BandKind::Detail, L).add(ReportItem::label("další pás", {0, 0, 40, L}));
        // The report has no page setup, and the expected tops start at 10, where this default
        // layout places the first band.
        const ReportDocument document = layoutReport(report);

        // Uses the engine's own wrapping in the default font at 40 mm, so the test follows the
        // real line count instead of fixing one. At least four lines are required so the growth is
        // clearly visible.
        const QStringList wrapped = wrapText(QStringLiteral("slovo ").repeated(30), {}, 40);
        QVERIFY2(wrapped.size() >= 4, qPrintable(wrapped.join('|')));
        QVERIFY(find(document, wrapped.first()).size() >= 1);
        // Every wrapped line after the first adds one line spacing. For example, five lines push
        // everything below down by 4 * lineSpacingMm.
        const double growth = (wrapped.size() - 1) * lineSpacingMm({});
        // The item beside the stretching one stays; the one below moves down by the growth.
        QCOMPARE(find(document, "vedle").first().top, 10 + L);
        QVERIFY(qAbs(find(document, "pod").first().top - (10 + 2 * L + growth)) < 0.001);
        QVERIFY(qAbs(find(document, "další pás").first().top - (10 + 3 * L + growth)) < 0.001);
        // A paragraph that fits keeps its blanks, one that does not breaks at words.
        QCOMPARE(wrapText("a  b ", {}, 40), QStringList{"a  b "});
        // Explicit line breaks are kept, and the empty paragraph between them becomes an empty
        // line.
        QCOMPARE(wrapText("a\n\nb", {}, 40), (QStringList{"a", "", "b"}));
    }

    void aValueWiderThanItsCellStaysInsideIt_data()
    {
        // Each row places a value wider than its cell (checked at the start of the test). left and
        // width are millimetres from the left margin, and the flags pick centring or one-line
        // eliding.
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("address of three long lines in a value column")
            << "Obchodní a administrativní centrum Vlněna, budova C Přízova 1078/3 nebo vchod z ulice "
               "Křenová 602 00 Brno-střed"
            << 42.3 << 147.7 << false << false;
        QTest::newRow("contact line ending in a GSM number")
            << "Ing. Jaroslava Nováková-Dvořáková, vedoucí správy budovy a technického úseku 543 210 987 602 123 456"
            << 46.6 << 143.4 << false << false;
        QTest::newRow("block name in a narrow centred column") << "Kancelář" << 27.5 << 10.9 << true << false;
        QTest::newRow("word wider than its cell") << "Elektroinstalace" << 27.5 << 10.9 << false << false;
        QTest::newRow("one-line item") << "www.velmi-dlouha-adresa-vyrobce-programu.example.cz" << 140.0 << 50.0
                                       << false << true;
    }

    void aValueWiderThanItsCellStaysInsideIt()
    {
        QFETCH(QString, value);
        QFETCH(double, left);
        QFETCH(double, width);
        QFETCH(bool, centred);
        QFETCH(bool, oneLine);
        // Without this guard, a font in which the value fits would let the test pass without
        // exercising wrapping or eliding.
        QVERIFY2(textWidthMm(value, {}) > width, "the value must be wider than its cell");
        ReportDefinition report;
        ReportBand &band = report.addBand(BandKind::Detail, 2 * L);
        // "vlevo" sits beside the value and "pod" sits under it. The value's growth must move
        // "pod" and the next band down but leave "vlevo" in place.
        band.add(ReportItem::label("vlevo", {0, 0, 19, L}));
        ReportItem &item = band.add(ReportItem::label(value, {left, 0, width, L}));
        if (centred)
            item.aligned(Qt::AlignHCenter);
        if (oneLine)
            item.oneLine();
        band.add(ReportItem::label("pod", {0, L, 19, L}));
        report.addBand(BandKind::Detail, L).add(ReportItem::label("další pás", {0, 0, 40, L}));
        const ReportDocument document = layoutReport(report);

        const QStringList overflowing = reports::overflowingRuns(document);
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join('\n')));
        QList<TextRun> parts;
        for (const TextRun &run : document.pages.first().runs) {
            // Picks the value's runs by their left edge: the 10 mm left margin plus the cell's
            // left. Wrapped lines of a left-aligned value all start there.
            if (qAbs(run.rect.left() - 10 - left) < 0.01)
                parts << run;
        }
        const double spacing = lineSpacingMm({});
        // A one-line item becomes a single run ending in an ellipsis (U+2026), whose text before
        // the ellipsis is a prefix of the value. The band does not grow, so "pod" stays at 10 + L.
        if (oneLine) {
            QCOMPARE(parts.size(), 1);
            QVERIFY2(parts.first().text.endsWith(QChar(0x2026)), qPrintable(parts.first().text));
            QVERIFY(value.startsWith(parts.first().text.chopped(1)));
            QCOMPARE(find(document, "pod").first().top, 10 + L);
            return;
        }
        // Every character in order, line under line in the cell; the lines below move down.
        QVERIFY(parts.size() >= 2);
        QString joined;
        for (int i = 0; i < parts.size(); ++i) {
            // Line i of the value sits i line spacings below the band's top, so no line is skipped
            // or overlapped.
            QVERIFY(qAbs(parts.at(i).rect.top() - (10 + i * spacing)) < 0.001);
            joined += parts.at(i).text;
        }
        // Blanks are removed before comparing because a break between words may drop the blank.
        // Every other character must be present in order, even where a single word is broken
        // inside the narrow cell.
        QCOMPARE(joined.remove(' '), QString(value).remove(' '));
        // Both the line under the value and the next band move down by one spacing per extra line.
        // For example, three parts shift them by 2 * spacing.
        QVERIFY(qAbs(find(document, "pod").first().top - (10 + L + (parts.size() - 1) * spacing)) < 0.001);
        QVERIFY(qAbs(find(document, "další pás").first().top - (10 + 2 * L + (parts.size() - 1) * spacing)) < 0.001);
        QCOMPARE(find(document, "vlevo").first().top, 10.0);
    }

    // A layout's measure remembers widths per font: the same text in another size or weight is
    // measured in that font, whichever of the two was measured first, and every answer is the
    // one of the plain functions.
    void aRememberedWidthBelongsToItsFont_data()
    {
        // Each row pairs the same text in two fonts that differ only in size or only in weight, in
        // both orders of measuring.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("firstSize");
        QTest::addColumn<bool>("firstBold");
        QTest::addColumn<double>("secondSize");
        QTest::addColumn<bool>("secondBold");
        QTest::newRow("bold after regular") << "Telefon:" << 10.0 << false << 10.0 << true;
        QTest::newRow("regular after bold") << "Email:" << 10.0 << true << 10.0 << false;
        QTest::newRow("12 point after 10 point") << "Adresa:" << 10.0 << false << 12.0 << false;
        QTest::newRow("8 point after 10 point") << "Kontaktní osoba:" << 10.0 << false << 8.0 << false;
        QTest::newRow("long text, bold after regular")
            << "Obchodní a administrativní centrum Vlněna" << 10.0 << false << 10.0 << true;
    }

    void aRememberedWidthBelongsToItsFont()
    {
        QFETCH(QString, text);
        QFETCH(double, firstSize);
        QFETCH(bool, firstBold);
        QFETCH(double, secondSize);
        QFETCH(bool, secondBold);
        const ReportFont first{firstSize, firstBold};
        const ReportFont second{secondSize, secondBold};
        // The width measured afresh in the report's font at printer resolution.
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(1200 / 0.0254));
        device.setDotsPerMeterY(qRound(1200 / 0.0254));
        const auto fresh = [&](const ReportFont &font) {
            // Converts the advance from device pixels to millimetres: divide by 1200 dots per
            // inch, then multiply by 25.4 mm per inch.
            return QFontMetricsF(reportQFont(font), &device).horizontalAdvance(text) / 1200 * 25.4;
        };
        const double firstWidth = fresh(first);
        const double secondWidth = fresh(second);
        // If the widths were nearly equal, a width remembered for the wrong font could not be told
        // apart from the right one.
        QVERIFY2(qAbs(firstWidth - secondWidth) > 0.1, "the two fonts must give the text different widths");
        TextMeasure remembering;
        // The first pass fills the measure's memory and the second reads from it. Both passes must
        // return the freshly measured width exactly, for either font measured first.
        for (int pass = 0; pass < 2; ++pass) {
            QCOMPARE(remembering.textWidthMm(text, first), firstWidth);
            QCOMPARE(remembering.textWidthMm(text, second), secondWidth);
            QCOMPARE(textWidthMm(text, first), firstWidth);
            QCOMPARE(textWidthMm(text, second), secondWidth);
        }
        // In a cell between the two widths the text fits in one font and not in the other.
        const double cell = (firstWidth + secondWidth) / 2;
        const ReportFont narrower = firstWidth < secondWidth ? first : second;
        const ReportFont wider = firstWidth < secondWidth ? second : first;
        TextMeasure wrapping;
        // When the text fits, elideText returns it unchanged and wrapText returns it as one line.
        // A width remembered from the wider font would break both.
        QCOMPARE(wrapping.elideText(text, narrower, cell), text);
        QCOMPARE(wrapping.wrapText(text, narrower, cell), QStringList{text});
        // In the wider font the text is cut and ends in an ellipsis. The cut must match the plain
        // elideText, so remembering never changes a result.
        const QString cut = wrapping.elideText(text, wider, cell);
        QVERIFY2(cut.endsWith(QChar(0x2026)), qPrintable(cut));
        QCOMPARE(cut, elideText(text, wider, cell));
        const QStringList lines = wrapping.wrapText(text, wider, cell);
        QVERIFY2(lines.size() >= 2, qPrintable(lines.join('|')));
        QCOMPARE(lines, wrapText(text, wider, cell));
        QCOMPARE(elideText(text, narrower, cell), text);
    }

    void aHeadingStaysWithItsFirstRowAndRepeatsWhereItsRowsGoOn()
    {
        // Without the rules the fixture shows the fault: a page ends with a heading.
        const ReportDocument loose = layoutReport(groupedReport(false));
        // Checks every page but the last, whose body may legitimately end with anything. One body
        // ending in "Kontakt" is enough to show the layout without keepWithNext leaves a heading
        // stranded.
        bool strandedHeading = false;
        for (int p = 1; p < loose.pages.size(); ++p)
            strandedHeading = strandedHeading || bodyTexts(loose, p).constLast() == "Kontakt";
        QVERIFY(strandedHeading);

        // At least four pages are needed so that both a continued group and a fresh heading can
        // start some page.
        const ReportDocument document = layoutReport(groupedReport(true));
        QVERIFY(document.pages.size() >= 4);
        int continued = 0;
        int fresh = 0;
        // Updated only from real headings (not repeats, which end in ")"), so at a page start it
        // names the group of the last row printed before.
        QString group; // the group of the last row printed
        for (int p = 1; p <= document.pages.size(); ++p) {
            const QStringList texts = bodyTexts(document, p);
            QVERIFY(!texts.isEmpty());
            // A page never ends with a heading: something of a row comes after the last one.
            QVERIFY2(texts.constLast() == "Adresa", qPrintable(QStringLiteral("strana %1").arg(p)));
            if (p > 1) {
                if (texts.first().endsWith(" (pokračování)")) {
                    // Repeated only for the group whose rows go on here.
                    QCOMPARE(texts.first(), group + " (pokračování)");
                    // group.mid(9) is the two-digit number after "Zákazník ", so the row under a
                    // repeated name must belong to that same group.
                    QVERIFY(texts.at(1).startsWith("Objekt " + group.mid(9) + "/"));
                    ++continued;
                } else {
                    QVERIFY2(texts.first().startsWith("Zákazník "), qPrintable(texts.first()));
                    QVERIFY(texts.at(1) == "Kontakt");
                    ++fresh;
                }
            }
            for (const QString &text : texts) {
                if (text.startsWith("Zákazník ") && !text.endsWith(")"))
                    group = text;
            }
            // The name repeats only at the top of a page.
            for (int i = 1; i < texts.size(); ++i)
                QVERIFY(!texts.at(i).endsWith(" (pokračování)"));
        }
        QVERIFY(continued > 0);
        QVERIFY(fresh > 0);
        // Each heading prints once, before its first row.
        for (int g = 1; g <= 30; ++g) {
            const QString name = QStringLiteral("Zákazník %1").arg(g, 2, 10, QLatin1Char('0'));
            QCOMPARE(find(document, name).size(), 1);
            QCOMPARE(find(document, name).first().page, find(document, "Objekt " + name.mid(9) + "/1").first().page);
        }
    }

    void aBandTallerThanAnyPageStartsAtOnce_data()
    {
        QTest::addColumn<bool>("keepTogether");
        QTest::newRow("a band") << false;
        QTest::newRow("a block kept together") << true;
    }

    void aBandTallerThanAnyPageStartsAtOnce()
    {
        QFETCH(bool, keepTogether);
        // 100 memo lines, more than one page holds, so the band is taller than any page.
        QStringList lines;
        for (int i = 1; i <= 100; ++i)
            lines << QStringLiteral("řádek %1").arg(i);
        ReportDefinition report = standardReport("Dlouhý pás");
        report.addBand(BandKind::Detail, 3 * L).add(ReportItem::label("úvod", {0, 0, 40, L}));
        ReportBand &tall = report.addBand(BandKind::Detail, L);
        tall.keepTogether = keepTogether;
        // A memo in a one-line band, with a child "konec" after it. The test expects both the
        // memo's remaining lines and the child on page 2.
        tall.add(ReportItem::memo(lines, {0, 0, 190, L}));
        tall.addChild(L).add(ReportItem::label("konec", {0, 0, 40, L}));
        const ReportDocument document = layoutReport(report);
        // Right under the first band, not on a page of its own after a nearly empty one.
        QCOMPARE(find(document, "řádek 1").first(), (Where{1, 10 + 3 * L}));
        QCOMPARE(document.pages.size(), 2);
        QCOMPARE(find(document, "konec").first().page, 2);
    }

    void pageBreaksKeepBandsWholeAboveTheFooter()
    {
        // 60 rows with wrapped notes need at least three pages, so there are several page breaks
        // to check.
        const ReportDefinition report = longListReport(60);
        const ReportDocument document = layoutReport(report);
        QVERIFY(document.pages.size() >= 3);
        const double bottom = bodyBottom(report);
        int previousPage = 1;
        // Each name prints once, and its page never goes back, so rows keep data order across
        // breaks.
        for (int i = 1; i <= 60; ++i) {
            const QList<Where> name = find(document, QStringLiteral("R%1").arg(i));
            QCOMPARE(name.size(), 1);
            QVERIFY(name.first().page >= previousPage);
            previousPage = name.first().page;
        }
        for (int p = 0; p < document.pages.size(); ++p) {
            for (const TextRun &run : document.pages.at(p).runs) {
                // Italic runs (the created-by line and the web address) and the page number belong
                // to the footer, which lies below bodyBottom by design.
                if (run.font.italic || run.text.startsWith("Strana"))
                    continue;
                // The bottom of each body line (top plus one line height) stays above the footer,
                // with 0.01 mm allowed for rounding.
                QVERIFY2(run.rect.top() + L <= bottom + 0.01, qPrintable(run.text));
            }
        }
        // A band never splits: each row's wrapped note lines sit on the page of the row's name.
        for (int p = 0; p < document.pages.size(); ++p) {
            for (const TextRun &run : document.pages.at(p).runs) {
                // Every wrapped line of a note starts with "poznN" because the note only repeats
                // that word. Each line therefore names its row, and the line must be on that row's
                // page.
                const QRegularExpressionMatch match = QRegularExpression("^pozn(\\d+)\\b").match(run.text);
                if (match.hasMatch())
                    QCOMPARE(find(document, "R" + match.captured(1)).first().page, p + 1);
            }
        }
    }

    void aMemoTallerThanAPageContinuesOnTheNextPages()
    {
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("řádek %1").arg(i);
        ReportDefinition report = standardReport("Historie");
        report.addBand(BandKind::Title, 12).add(ReportItem::label("Titulek", {0, 0, 190, 8}, {16, true}));
        // A 150-line memo in a one-line band following a 12 mm title, long enough for three or
        // more pages.
        report.addBand(BandKind::Detail, L).add(ReportItem::memo(lines, {0, 0, 190, L}));
        const ReportDocument document = layoutReport(report);
        QVERIFY(document.pages.size() >= 3);
        const double bottom = bodyBottom(report);
        Where previous{1, 0};
        for (int i = 1; i <= 150; ++i) {
            const QList<Where> where = find(document, QStringLiteral("řádek %1").arg(i));
            QCOMPARE(where.size(), 1);
            // Each memo line ends above the footer area, whichever page it lands on.
            QVERIFY(where.first().top + lineSpacingMm({}) <= bottom + 0.01);
            // In order: further down the same page, or at the top of the next one.
            if (where.first().page == previous.page) {
                QVERIFY(where.first().top > previous.top);
            } else {
                QCOMPARE(where.first().page, previous.page + 1);
                // A continued memo resumes at the top margin. No title repeats there, and this
                // report has no column header to skip.
                QCOMPARE(where.first().top, report.margins.top());
            }
            previous = where.first();
        }
        QCOMPARE(find(document, "Titulek").size(), 1);
        // The first memo line sits right under the title: the 10 mm top margin plus the 12 mm
        // title band.
        QCOMPARE(find(document, "řádek 1").first().top, 22.0);
    }

    void footerAndColumnHeaderOnEveryPageTitleOnTheFirst()
    {
        const ReportDefinition report = longListReport(60);
        const ReportDocument document = layoutReport(report);
        const int pages = int(document.pages.size());
        QCOMPARE(find(document, "Titulek").size(), 1);
        QCOMPARE(find(document, "Titulek").first().page, 1);
        // The column header prints once per page, and the footer's two fixed lines do too.
        QCOMPARE(find(document, "Hlavička").size(), pages);
        QCOMPARE(find(document, createdByText()).size(), pages);
        QCOMPARE(find(document, makerWebAddress()).size(), pages);
        QCOMPARE(createdByText(), QStringLiteral("Vytvořeno programem Ursa 5.1.0."));
        for (int p = 1; p <= pages; ++p) {
            const QList<Where> number = find(document, QStringLiteral("Strana %1").arg(p));
            QCOMPARE(number.size(), 1);
            QCOMPARE(number.first().page, p);
            // The footer lines end every page: nothing is printed below "Strana".
            QCOMPARE(number.first().top, bodyBottom(report) + 1);
            const QStringList texts = pageTexts(document, p);
            QCOMPARE(texts.mid(texts.size() - 3),
                     (QStringList{QStringLiteral("Strana %1").arg(p), createdByText(), makerWebAddress()}));
            // The column header is the first text of a page after the first.
            if (p > 1)
                QCOMPARE(texts.first(), QStringLiteral("Hlavička"));
        }
        // The footer's created-by and web address lines are italic, 8 point and right-aligned.
        for (const TextRun &run : document.pages.first().runs) {
            if (run.text == createdByText() || run.text == makerWebAddress()) {
                QVERIFY(run.font.italic);
                QCOMPARE(run.font.pointSize, 8.0);
                QCOMPARE(run.alignment, Qt::AlignRight);
            }
        }
    }

    // "Strana x z y": the number of pages is known only after the layout, so the footer of
    // every page says how many there are, however many that is.
    void pageOfPagesCountsEveryPage_data()
    {
        QTest::addColumn<int>("count");
        // 5, 60 and 400 rows give one page, several pages and more than nine, so the total can
        // have two digits.
        QTest::newRow("one page") << 5;
        QTest::newRow("several pages") << 60;
        QTest::newRow("more than nine pages") << 400;
    }

    void pageOfPagesCountsEveryPage()
    {
        QFETCH(int, count);
        ReportDefinition report = longListReport(count);
        // Counts the pages with the plain footer first. The page-of-pages item must not change the
        // pagination, which the check on the next layout confirms.
        const int pages = int(layoutReport(report).pages.size());
        // Replaces the first item of the first band, which the checks below expect to be the
        // page-number line, with a centred one-line "Strana x z y" item.
        report.bands.front().items.front() =
            ReportItem::pageOfPages(QStringLiteral("Strana "), {0, 1, 190, L}).aligned(Qt::AlignHCenter).oneLine();
        const ReportDocument document = layoutReport(report);
        QCOMPARE(int(document.pages.size()), pages);
        for (int p = 1; p <= pages; ++p) {
            const QStringList texts = pageTexts(document, p);
            QCOMPARE(texts.mid(texts.size() - 3), (QStringList{QStringLiteral("Strana %1 z %2").arg(p).arg(pages),
                                                               createdByText(), makerWebAddress()}));
        }
        // The standard footer of every other report keeps its page number alone.
        QCOMPARE(find(layoutReport(longListReport(count)), QStringLiteral("Strana %1").arg(pages)).size(), 1);
    }

    // A group that starts pages of its own: each value on a new page, the first under the title.
    void aGroupStartingPagesGetsPagesOfItsOwn()
    {
        ReportDefinition report = standardReport("Skupiny");
        // Groups A, A, B, C: group A fills page 1 under the title, B gets page 2, and C gets page
        // 3 with the summary after its row.
        auto data = rows({"G", "N"}, {{"A", "1"}, {"A", "2"}, {"B", "3"}, {"C", "4"}});
        report.data = data;
        report.addBand(BandKind::Title, L).add(ReportItem::label("Titulek", {0, 0, 190, L}));
        ReportBand &group = report.addBand(BandKind::GroupHeader, L);
        group.groupKey = [data](int row) { return data->text(row, "G"); };
        group.startsPage = true;
        // keepWithNext keeps each heading on its page together with the group's first row.
        group.keepWithNext = true;
        group.add(ReportItem::field("G", {0, 0, 20, L}));
        report.addBand(BandKind::Detail, L).add(ReportItem::field("N", {5, 0, 20, L}));
        report.addBand(BandKind::Summary, L).add(ReportItem::label("Konec", {0, 0, 40, L}));
        const ReportDocument document = layoutReport(report);
        QCOMPARE(document.pages.size(), 3);
        QCOMPARE(bodyTexts(document, 1), (QStringList{"Titulek", "A", "1", "2"}));
        QCOMPARE(bodyTexts(document, 2), (QStringList{"B", "3"}));
        QCOMPARE(bodyTexts(document, 3), (QStringList{"C", "4", "Konec"}));
    }

    void anEmptyDataSetStillPrintsTitleHeaderSummaryAndFooter()
    {
        // With no rows, the title, column header, summary and footer still make exactly one page,
        // and no detail text appears.
        ReportDefinition report = longListReport(0);
        report.addBand(BandKind::Summary, L).add(ReportItem::label("Souhrn", {0, 0, 40, L}));
        const ReportDocument document = layoutReport(report);
        QCOMPARE(document.pages.size(), 1);
        QCOMPARE(pageTexts(document, 1),
                 (QStringList{"Titulek", "Hlavička", "Souhrn", "Strana 1", createdByText(), makerWebAddress()}));
    }

    void groupHeaderOnEveryChangeOfItsValue()
    {
        ReportDefinition report;
        // A comes back after B, so its heading must print again. Headings follow changes between
        // neighbouring rows, not distinct values.
        auto data = rows({"G", "N"}, {{"A", "1"}, {"A", "2"}, {"B", "3"}, {"A", "4"}, {"A", "5"}});
        report.data = data;
        ReportBand &group = report.addBand(BandKind::GroupHeader, L);
        group.groupKey = [data](int row) { return data->text(row, "G"); };
        group.add(ReportItem::field("G", {0, 0, 20, L}));
        // The expression joins the two field values with a blank, giving "A A" under the heading
        // "A".
        group.addChild(L).add(ReportItem::expression({"G", "G"}, {0, 0, 20, L}));
        report.addBand(BandKind::Detail, L).add(ReportItem::field("N", {5, 0, 20, L}));
        const ReportDocument document = layoutReport(report);
        QCOMPARE(pageTexts(document, 1), (QStringList{"A", "A A", "1", "2", "B", "B B", "3", "A", "A A", "4", "5"}));
    }

    void childBandsFollowTheirParentUnlessSwitchedOff()
    {
        ReportDefinition report;
        report.data = rows({"N"}, {{"1"}, {"2"}});
        ReportBand &detail = report.addBand(BandKind::Detail, L);
        detail.add(ReportItem::field("N", {0, 0, 20, L}));
        detail.addChild(L).add(ReportItem::label("první dítě", {0, 0, 40, L}));
        detail.addChild(L).add(ReportItem::label("druhé dítě", {0, 0, 40, L}));
        QCOMPARE(pageTexts(layoutReport(report), 1),
                 (QStringList{"1", "první dítě", "druhé dítě", "2", "první dítě", "druhé dítě"}));

        // Switches off only the first child of the detail band. The second child must still follow
        // each row.
        report.bands.front().children.front().enabled = false;
        const ReportDocument document = layoutReport(report);
        QCOMPARE(pageTexts(document, 1), (QStringList{"1", "druhé dítě", "2", "druhé dítě"}));
        // The switched-off child takes no room.
        QCOMPARE(find(document, "druhé dítě").first().top, 10 + L);
    }

    void aBlockKeptTogetherStartsANewPageWhenItDoesNotFit()
    {
        // Builds 20 rows, each a two-line band with a three-line child. keepTogether is switched
        // on or off by the argument.
        const auto report = [](bool keep) {
            ReportDefinition definition = standardReport("Bloky");
            QList<QStringList> values;
            for (int i = 1; i <= 20; ++i)
                values << QStringList{QStringLiteral("R%1").arg(i)};
            definition.data = rows({"N"}, values);
            ReportBand &detail = definition.addBand(BandKind::Detail, 2 * L);
            detail.keepTogether = keep;
            detail.add(ReportItem::field("N", {0, 0, 20, L}));
            detail.addChild(3 * L).add(ReportItem::expression({"N", "N"}, {0, 0, 40, L}));
            return layoutReport(definition);
        };
        // 5 lines a block, 60 lines a page: the 13th block would be torn after its parent band.
        const ReportDocument loose = report(false);
        // Without keeping, row 13's band still fits on page 1, but its child only fits on page 2,
        // so the block is torn.
        QCOMPARE(find(loose, "R13").first().page, 1);
        QCOMPARE(find(loose, "R13 R13").first().page, 2);
        const ReportDocument kept = report(true);
        for (int i = 1; i <= 20; ++i)
            QCOMPARE(find(kept, QStringLiteral("R%1").arg(i)).first().page,
                     find(kept, QStringLiteral("R%1 R%1").arg(i)).first().page);
        // Kept together, row 13 moves whole to page 2 and starts at its top margin of 10 mm.
        QCOMPARE(find(kept, "R13").first(), (Where{2, 10}));
    }

    void removedLinesMoveTheLinesBelowUpAndShortenTheBand()
    {
        // Four lines, each with a label in the first 19 mm and a value beside it, followed by a
        // "konec" band that shows the band's height.
        const auto band = [] {
            ReportDefinition report;
            ReportBand &detail = report.addBand(BandKind::Detail, 4 * L);
            for (int i = 0; i < 4; ++i) {
                detail.add(ReportItem::label(QStringLiteral("popisek %1").arg(i), {0, i * L, 19, L}));
                detail.add(ReportItem::label(QStringLiteral("hodnota %1").arg(i), {19, i * L, 40, L}));
            }
            report.addBand(BandKind::Detail, L).add(ReportItem::label("konec", {0, 0, 40, L}));
            return report;
        };
        ReportDefinition removed = band();
        removed.bands.front().removeLine(2 * L, L);
        removed.bands.front().removeLine(0, L);
        ReportDocument document = layoutReport(removed);
        QCOMPARE(pageTexts(document, 1), (QStringList{"popisek 1", "hodnota 1", "popisek 3", "hodnota 3", "konec"}));
        QCOMPARE(find(document, "hodnota 1").first().top, 10.0);
        QVERIFY(qAbs(find(document, "hodnota 3").first().top - (10 + L)) < 0.001);
        QVERIFY(qAbs(find(document, "konec").first().top - (10 + 2 * L)) < 0.001);

        // A disabled item alone leaves its space empty.
        ReportDefinition disabled = band();
        for (ReportItem &item : disabled.bands.front().items)
            item.enabled = !item.text.endsWith(" 0");
        document = layoutReport(disabled);
        QVERIFY(find(document, "popisek 0").isEmpty());
        QVERIFY(qAbs(find(document, "popisek 1").first().top - (10 + L)) < 0.001);
        QVERIFY(qAbs(find(document, "konec").first().top - (10 + 4 * L)) < 0.001);
    }

    void thePreviewShowsEveryPage()
    {
        const ReportDefinition report = longListReport(60);
        const int pages = int(layoutReport(report).pages.size());
        int shown = -1;
        // The zero-delay timer fires once the modal preview runs its event loop. It reads the
        // preview's page count, checks that the save-as-PDF action exists, and closes the dialog
        // so present returns.
        QTimer::singleShot(0, [&shown] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *preview = qobject_cast<QPrintPreviewDialog *>(widget); preview && preview->isVisible()) {
                    shown = preview->findChild<QPrintPreviewWidget *>()->pageCount();
                    QVERIFY(preview->findChild<QAction *>("actionUlozitPdf"));
                    preview->reject();
                }
            }
        });
        ScriptedMessages messages;
        previewPresenter().present(report, nullptr, messages);
        // Showing the preview must not produce any message.
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(shown, pages);
    }

    void savingAsPdfFromThePreview_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("saved");
        QTest::newRow("into a folder") << "sestava.pdf" << true;
        // A file in a folder that does not exist cannot be written, so saving must fail with an
        // error message.
        QTest::newRow("into a folder that is not there") << "chybí/sestava.pdf" << false;
    }

    void savingAsPdfFromThePreview()
    {
        QFETCH(QString, file);
        QFETCH(bool, saved);
        QTemporaryDir folder;
        const QString path = folder.filePath(file);
        ScriptedMessages messages;
        QStringList toldWhileOpen;
        // This outer timer fires inside the preview's loop. The inner timer is queued before the
        // action is triggered, so it runs inside the file dialog's own loop, picks the path and
        // accepts.
        QTimer::singleShot(0, [&] {
            QPrintPreviewDialog *preview = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QPrintPreviewDialog *>(widget); dialog && dialog->isVisible())
                    preview = dialog;
            }
            QVERIFY(preview);
            // "Uložit jako PDF..." asks for the file, then writes it.
            QTimer::singleShot(0, [path] {
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible()) {
                        dialog->selectFile(path);
                        QMetaObject::invokeMethod(dialog, "accept");
                    }
                }
            });
            preview->findChild<QAction *>("actionUlozitPdf")->trigger();
            // Captured while the preview is still open, to prove the error is reported at once
            // rather than when the preview closes.
            toldWhileOpen = messages.texts();
            preview->reject();
        });
        previewPresenter().present(longListReport(5), nullptr, messages);
        if (saved) {
            QCOMPARE(messages.texts(), QStringList());
            QFile pdf(path);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
            return;
        }
        // Told once, at once, naming the file; closing the preview is no error then.
        QCOMPARE(toldWhileOpen.size(), 1);
        QVERIFY2(toldWhileOpen.first().contains(path), qPrintable(toldWhileOpen.first()));
        QCOMPARE(messages.texts(), toldWhileOpen);
        QCOMPARE(messages.shown().first().icon, Messages::Icon::Error);
        QVERIFY(!QFile::exists(path));
    }

    void stoppingTheLayoutThrows()
    {
        int calls = 0;
        // The progress callback stops the layout by returning false, here after 5 of 30 rows.
        // layoutReport then throws LayoutCancelled, and the callback is not called again, which
        // the count of six confirms.
        QVERIFY_THROWS_EXCEPTION(LayoutCancelled, layoutReport(longListReport(30), [&calls](int done, int total) {
                                     ++calls;
                                     return !(total == 30 && done == 5);
                                 }));
        QCOMPARE(calls, 6);
    }
};

// QTEST_MAIN creates the QApplication that the preview dialogs, file dialogs and font metrics in
// these tests need.
QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
