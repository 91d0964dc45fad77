#include "reports/reportrenderer.h"

#include "platform/outputfiles.h"
#include "platform/outputrefusal.h"
#include "reports/reportfonts.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>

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

namespace {

// The PDF writer's device: it passes every write on to the file and keeps the system's
// error number of the first write that fails (a full disk), which the file's own error
// text no longer tells once it has refused the writes after it.
class ErrorKeepingDevice : public QIODevice
{
public:
    ErrorKeepingDevice(QIODevice &target, int &systemError)
        : m_target(target)
        , m_systemError(systemError)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        errno = 0;
        const qint64 written = m_target.write(data, length);
        if (written != length && m_systemError == 0)
            m_systemError = errno;
        return written;
    }

private:
    QIODevice &m_target;
    int &m_systemError;
};

} // namespace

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
        return fail(QStringLiteral("Soubor %1 nelze vytvořit: %2").arg(m_file.fileName(), fileErrorReason(m_file)));
    // The same permissions as every other output (the temporary file passes them on).
    m_file.setPermissions(outputFilePermissions(m_file.fileName()));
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
    m_systemError = 0;
    {
        ErrorKeepingDevice device(m_file, m_systemError);
        QPdfWriter writer(&device);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Ursa"));
        preparePageLayout(document, writer);
        if (!renderDocument(document, writer, step) && !stopped)
            return fail(m_systemError == 0 && m_file.error() == QFileDevice::NoError
                            ? QStringLiteral("Soubor %1 nelze zapsat.").arg(m_file.fileName())
                            : QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_file.fileName(), writeFailure()));
    }
    // The last word before the file takes its place.
    if (stopped || !step(int(document.pages.size()), int(document.pages.size())))
        return fail(QStringLiteral("Zápis souboru %1 byl přerušen.").arg(m_file.fileName()));
    // The last buffered bytes are written here, where a failure is seen: commit() would
    // flush them while closing and put a cut-off file in place without a word.
    errno = 0;
    if (!m_file.flush() && m_systemError == 0)
        m_systemError = errno;
    if (m_systemError != 0 || m_file.error() != QFileDevice::NoError || !m_file.commit())
        return fail(QStringLiteral("Soubor %1 nelze zapsat: %2").arg(m_file.fileName(), writeFailure()));
    return true;
}

QString PdfFile::writeFailure() const
{
    return m_systemError != 0 ? fileErrorReason(m_systemError, {}) : fileErrorReason(m_file);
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
                          QStringLiteral("pdf"), [](QIODevice &file) { return file.read(5).startsWith("%PDF-"); }});
}

} // namespace ursa
