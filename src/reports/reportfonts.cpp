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

// The Qt font of a report font, its metrics at printer resolution and the widths of the
// short texts measured in it so far, made once per report font.
struct Measure
{
    explicit Measure(const ReportFont &reportFont)
        : font(reportQFont(reportFont))
        , metrics(font, measureDevice())
        , lineSpacing(metrics.lineSpacing())
    {}

    // The width of a line in pixels. A report prints the same short texts over and over
    // (captions such as "Telefon:", the footer's lines, common values), so their widths are
    // kept; long texts are nearly always new and are measured each time.
    double width(const QString &text) const
    {
        constexpr qsizetype shortText = 24;
        constexpr qsizetype keptWidths = 4096;
        if (text.isEmpty())
            return 0;
        if (text.size() > shortText)
            return metrics.horizontalAdvance(text);
        const auto known = widths.constFind(text);
        if (known != widths.constEnd())
            return *known;
        const double measured = metrics.horizontalAdvance(text);
        if (widths.size() >= keptWidths)
            widths.clear();
        widths.insert(text, measured);
        return measured;
    }

    QFont font;
    QFontMetricsF metrics;
    double lineSpacing;
    mutable QHash<QString, double> widths;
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
    const double width = toPixels(widthMm);
    QStringList lines;
    const auto wrapParagraph = [&](const QString &paragraph) {
        if (m.width(paragraph) <= width) {
            lines << paragraph;
            return;
        }
        QTextLayout layout(paragraph, m.font, measureDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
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

double textWidthMm(const QString &text, const ReportFont &font)
{
    return toMm(measure(font).width(text));
}

QString elideText(const QString &text, const ReportFont &font, double widthMm)
{
    const QString line = hasLineBreak(text) ? QString(text).replace(lineBreak(), QStringLiteral(" ")) : text;
    const Measure &m = measure(font);
    const double width = toPixels(widthMm);
    if (m.width(line) <= width)
        return line;
    return m.metrics.elidedText(line, Qt::ElideRight, width);
}

} // namespace ursa
