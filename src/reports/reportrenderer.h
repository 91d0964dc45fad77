#pragma once

#include "reports/reportdocument.h"

#include <QSaveFile>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPainter;

namespace ursa {

// Paints the pages of a laid-out document onto a printer or a PDF writer whose page is
// the document's paper with no margins of its own (the runs carry the margins). Between
// pages it asks the progress function whether to go on (false stops after that page).
// Returns false when the device could not be painted on.
bool renderDocument(const ReportDocument &document, QPagedPaintDevice &device,
                    const std::function<bool(int page, int pages)> &progress = {});

// Sets the device's page to the document's paper: A4 portrait, the whole sheet.
void preparePageLayout(const ReportDocument &document, QPagedPaintDevice &device);

// A PDF file written safely: the pages go into a temporary file beside it, which takes the
// file's place only when the whole document is in it. Until then a file at the path stays
// as it was; a PDF that is not finished (an error, a full disk, a stop) leaves no trace.
class PdfFile
{
public:
    explicit PdfFile(const QString &path);

    // Makes the temporary file; false (with the reason in error()) when it cannot be made.
    bool open();
    // Writes the document and puts the file in place; false with the reason in error().
    // The progress function is asked after every page and once more before the file
    // takes its place; false stops and keeps the old file.
    bool write(const ReportDocument &document, const std::function<bool(int page, int pages)> &progress = {});
    QString error() const { return m_error; }

private:
    bool fail(const QString &reason);
    // Why the writing failed, in Czech where the system's error is a common one.
    QString writeFailure() const;

    QSaveFile m_file;
    QString m_error;
    int m_systemError = 0; // errno of the first write that failed
};

// Writes the document as a PDF file through PdfFile; false, with the reason in *error,
// when the file could not be written whole.
bool writePdf(const ReportDocument &document, const QString &path, QString *error = nullptr);

// Why a report must not be written to this path, or empty when it may: the path is a
// folder, the database's own file (compared by real path, also through links), a name
// without the suffix .pdf, or an existing file that is not a PDF. A PDF is replaced.
QString pdfOutputRefusal(const QString &path, const QString &database = {});

} // namespace ursa
