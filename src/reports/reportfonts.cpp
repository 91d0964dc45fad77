#include "reports/reportfonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>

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

double lineSpacingMm(const ReportFont &font)
{
    static QHash<QString, double> cache;
    const QString key = QStringLiteral("%1/%2/%3").arg(font.pointSize).arg(font.bold).arg(font.italic);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    const double spacing = toMm(QFontMetricsF(reportQFont(font), measureDevice()).lineSpacing());
    cache.insert(key, spacing);
    return spacing;
}

QStringList wrapText(const QString &text, const ReportFont &font, double widthMm)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QFont qfont = reportQFont(font);
    const QFontMetricsF metrics(qfont, measureDevice());
    const double width = toPixels(widthMm);
    QStringList lines;
    for (const QString &paragraph : text.split(lineBreak)) {
        if (metrics.horizontalAdvance(paragraph) <= width) {
            lines << paragraph;
            continue;
        }
        QTextLayout layout(paragraph, qfont, measureDevice());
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
    return toMm(QFontMetricsF(reportQFont(font), measureDevice()).horizontalAdvance(text));
}

QString elideText(const QString &text, const ReportFont &font, double widthMm)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QString line = QString(text).replace(lineBreak, QStringLiteral(" "));
    const QFontMetricsF metrics(reportQFont(font), measureDevice());
    const double width = toPixels(widthMm);
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    return metrics.elidedText(line, Qt::ElideRight, width);
}

} // namespace ursa
