#include "reports/reportrenderer.h"

#include "platform/outputrefusal.h"
#include "reports/reportfonts.h"

#include <QFile>
#include <QFileInfo>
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

PdfFile::PdfFile(const QString &path)
    : m_file(path)
{}

bool PdfFile::fail(const QString &reason)
{
    m_error = reason;
    // The temporary file goes at once; the file at the path stays as it was.
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
    return false;
}

bool PdfFile::open()
{
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("Soubor %1 nelze vytvořit: %2").arg(m_file.fileName(), m_file.errorString()));
    return true;
}

bool PdfFile::write(const ReportDocument &document, const std::function<bool(int page, int pages)> &progress)
{
    if (!m_file.isOpen() && !open())
        return false;
    bool stopped = false;
    const auto step = [&](int page, int pages) {
        stopped = progress && !progress(page, pages);
        return !stopped;
    };
    {
        QPdfWriter writer(&m_file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Ursa"));
        preparePageLayout(document, writer);
        if (!renderDocument(document, writer, step) && !stopped)
            return fail(QStringLiteral("Soubor %1 nelze zapsat.").arg(m_file.fileName()));
    }
    // The last word before the file takes its place.
    if (stopped || !step(int(document.pages.size()), int(document.pages.size())))
        return fail(QStringLiteral("Zápis souboru %1 byl přerušen.").arg(m_file.fileName()));
    // The last buffered bytes are written here, where a failure is seen: commit() would
    // flush them while closing and put a cut-off file in place without a word.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError || !m_file.commit())
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_file.fileName(), m_file.errorString()));
    return true;
}

bool writePdf(const ReportDocument &document, const QString &path, QString *error)
{
    PdfFile file(path);
    if (file.write(document))
        return true;
    if (error)
        *error = file.error();
    return false;
}

QString pdfOutputRefusal(const QString &path, const QString &database)
{
    return outputRefusal(path, database,
                         {QStringLiteral("soubor PDF"), QStringLiteral("PDF"), QStringLiteral("sestava"),
                          [](QIODevice &file) { return file.read(5).startsWith("%PDF-"); }});
}

} // namespace ursa
