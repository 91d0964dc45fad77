#include "reports/reportrenderer.h"

#include "reports/reportfonts.h"

#include <QFile>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace ursa {

void preparePageLayout(const ReportDocument &document, QPagedPaintDevice &device)
{
    const QPageSize size(document.pageSize, QPageSize::Millimeter);
    device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

bool renderDocument(const ReportDocument &document, QPagedPaintDevice &device,
                    const std::function<bool(int page, int pages)> &progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the paper's corner; runs are placed in millimetres from it.
    const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double scaleX = device.logicalDpiX() / 25.4;
    const double scaleY = device.logicalDpiY() / 25.4;
    for (int p = 0; p < document.pages.size(); ++p) {
        if (p > 0 && !device.newPage())
            return false;
        for (const TextRun &run : document.pages.at(p).runs) {
            painter.setFont(reportQFont(run.font));
            const QRectF rect(run.rect.left() * scaleX - paintRect.left(), run.rect.top() * scaleY - paintRect.top(),
                              run.rect.width() * scaleX, run.rect.height() * scaleY);
            painter.drawText(rect, int(run.alignment | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip), run.text);
        }
        if (progress && !progress(p + 1, int(document.pages.size())))
            break;
    }
    return painter.end();
}

bool writePdf(const ReportDocument &document, const QString &path)
{
    {
        QPdfWriter writer(path);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Ursa"));
        preparePageLayout(document, writer);
        if (!renderDocument(document, writer))
            return false;
    }
    QFile file(path);
    return file.exists() && file.size() > 0;
}

} // namespace ursa
