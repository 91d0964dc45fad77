#include "reports/reportfonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>
#include <memory>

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
    QFont font;
    QFontMetricsF metrics;
};

const Measure &measure(const ReportFont &font)
{
    static QHash<QString, std::shared_ptr<const Measure>> cache;
    const QString key =
        QStringLiteral("%1/%2/%3/%4").arg(font.pointSize).arg(font.bold).arg(font.italic).arg(font.underline);
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        const QFont qfont = reportQFont(font);
        it = cache.insert(key, std::make_shared<const Measure>(Measure{qfont, QFontMetricsF(qfont, measureDevice())}));
    }
    return *it.value();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

const QRegularExpression &lineBreak()
{
    static const QRegularExpression expression(QStringLiteral("\r\n|\r|\n"));
    return expression;
}

} // namespace

double lineSpacingMm(const ReportFont &font)
{
    return toMm(measure(font).metrics.lineSpacing());
}

QStringList wrapText(const QString &text, const ReportFont &font, double widthMm)
{
    const Measure &m = measure(font);
    const double width = toPixels(widthMm);
    const QStringList paragraphs = hasLineBreak(text) ? text.split(lineBreak()) : QStringList{text};
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (m.metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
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
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

double textWidthMm(const QString &text, const ReportFont &font)
{
    return toMm(measure(font).metrics.horizontalAdvance(text));
}

QString elideText(const QString &text, const ReportFont &font, double widthMm)
{
    const QString line = hasLineBreak(text) ? QString(text).replace(lineBreak(), QStringLiteral(" ")) : text;
    const QFontMetricsF &metrics = measure(font).metrics;
    const double width = toPixels(widthMm);
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    return metrics.elidedText(line, Qt::ElideRight, width);
}

} // namespace ursa
