#pragma once

#include "reports/reportdocument.h"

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

// Writes the document as a PDF file; false when the file could not be written.
bool writePdf(const ReportDocument &document, const QString &path);

} // namespace ursa
