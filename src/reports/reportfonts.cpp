#include "reports/reportfonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>
#include <memory>
#include <utility>
#include <vector>

namespace ursa {

namespace {

constexpr double measureDpi = 1200;

// Text is measured at printer resolution, whatever the screen's.
QPaintDevice *measureDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(measureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double toMm(double pixels)
{
    return pixels / measureDpi * 25.4;
}

double toPixels(double mm)
{
    return mm / 25.4 * measureDpi;
}

} // namespace

QFont reportQFont(const ReportFont &font)
{
    QFont qfont;
    qfont.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    qfont.setPointSizeF(font.pointSize);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setKerning(true);
    return qfont;
}

namespace {

// The Qt font of a report font and its metrics at printer resolution, made once.
struct Measure
{
    explicit Measure(const ReportFont &reportFont)
        : font(reportQFont(reportFont))
        , metrics(font, measureDevice())
        , lineSpacing(metrics.lineSpacing())
    {}

    QFont font;
    QFontMetricsF metrics;
    double lineSpacing;
};

// A report uses a handful of fonts: a short list compared field by field is the quickest way
// to find one, without building a key for every measurement.
const Measure &measure(const ReportFont &font)
{
    static std::vector<std::pair<ReportFont, std::unique_ptr<const Measure>>> made;
    for (const auto &[reportFont, measure] : made) {
        if (reportFont == font)
            return *measure;
    }
    made.emplace_back(font, std::make_unique<const Measure>(font));
    return *made.back().second;
}

bool hasLineBreak(const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return true;
    }
    return false;
}

const QRegularExpression &lineBreak()
{
    static const QRegularExpression expression(QStringLiteral("\r\n|\r|\n"));
    return expression;
}

// The lines of the text no wider than the width; `width` measures one line in printer pixels.
template <typename Width>
QStringList wrapLines(const Measure &m, const QString &text, double widthMm, const Width &width)
{
    const double room = toPixels(widthMm);
    QStringList lines;
    const auto wrapParagraph = [&](const QString &paragraph) {
        if (width(paragraph) <= room) {
            lines << paragraph;
            return;
        }
        QTextLayout layout(paragraph, m.font, measureDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            QString part = paragraph.mid(line.textStart(), line.textLength());
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines << std::move(part);
        }
        layout.endLayout();
    };
    if (!hasLineBreak(text)) {
        wrapParagraph(text);
        return lines;
    }
    for (const QString &paragraph : text.split(lineBreak()))
        wrapParagraph(paragraph);
    return lines;
}

template <typename Width>
QString elideLine(const Measure &m, const QString &text, double widthMm, const Width &width)
{
    const QString line = hasLineBreak(text) ? QString(text).replace(lineBreak(), QStringLiteral(" ")) : text;
    const double room = toPixels(widthMm);
    if (width(line) <= room)
        return line;
    return m.metrics.elidedText(line, Qt::ElideRight, room);
}

// The width of a line in printer pixels, kept in `widths` when the text is short: texts of up
// to 24 characters are the ones that repeat (captions, names, phone numbers); longer ones
// (addresses, contact lines) hardly ever do. The widths of a long report are forgotten now and
// then, so that they never take much memory; the frequent texts come back at once.
double rememberedWidth(const Measure &m, QHash<QString, double> &widths, const QString &text)
{
    constexpr qsizetype shortText = 24;
    constexpr qsizetype keptWidths = 16384;
    if (text.isEmpty())
        return 0;
    if (text.size() > shortText)
        return m.metrics.horizontalAdvance(text);
    const auto known = widths.constFind(text);
    if (known != widths.constEnd())
        return *known;
    const double measured = m.metrics.horizontalAdvance(text);
    if (widths.size() >= keptWidths)
        widths.clear();
    widths.insert(text, measured);
    return measured;
}

} // namespace

const QFontMetricsF &reportFontMetrics(const ReportFont &font)
{
    return measure(font).metrics;
}

double lineSpacingMm(const ReportFont &font)
{
    return toMm(measure(font).lineSpacing);
}

QStringList wrapText(const QString &text, const ReportFont &font, double widthMm)
{
    const Measure &m = measure(font);
    return wrapLines(m, text, widthMm, [&m](const QString &line) { return m.metrics.horizontalAdvance(line); });
}

double textWidthMm(const QString &text, const ReportFont &font)
{
    return toMm(measure(font).metrics.horizontalAdvance(text));
}

QString elideText(const QString &text, const ReportFont &font, double widthMm)
{
    const Measure &m = measure(font);
    return elideLine(m, text, widthMm, [&m](const QString &line) { return m.metrics.horizontalAdvance(line); });
}

QHash<QString, double> &TextMeasure::widthsIn(const ReportFont &font)
{
    for (auto &[reportFont, widths] : m_widths) {
        if (reportFont == font)
            return widths;
    }
    return m_widths.emplace_back(font, QHash<QString, double>()).second;
}

double TextMeasure::textWidthMm(const QString &text, const ReportFont &font)
{
    const Measure &m = measure(font);
    return toMm(rememberedWidth(m, widthsIn(font), text));
}

QStringList TextMeasure::wrapText(const QString &text, const ReportFont &font, double widthMm)
{
    const Measure &m = measure(font);
    QHash<QString, double> &widths = widthsIn(font);
    return wrapLines(m, text, widthMm, [&](const QString &line) { return rememberedWidth(m, widths, line); });
}

QString TextMeasure::elideText(const QString &text, const ReportFont &font, double widthMm)
{
    const Measure &m = measure(font);
    QHash<QString, double> &widths = widthsIn(font);
    return elideLine(m, text, widthMm, [&](const QString &line) { return rememberedWidth(m, widths, line); });
}

} // namespace ursa
