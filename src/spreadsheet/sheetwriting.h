#pragma once

// The two writers behind writeSpreadsheet (spreadsheetfile.h); each writes the whole sheet
// to a file that the caller then puts in place.

#include "spreadsheet/spreadsheetfile.h"

#include <QString>

class QIODevice;

namespace ursa {

// How a writer ended.
struct SheetWriting
{
    bool stopped = false; // the progress stopped it
    QString error;        // why it failed, empty when written (and not stopped)
};

// Writes a workbook to the file at the path (created or truncated).
SheetWriting writeXlsx(SheetSource &source, const QString &path, const SheetProgress &progress);

// Writes a CSV text to the open device.
SheetWriting writeCsv(SheetSource &source, QIODevice &device, const SheetProgress &progress);

} // namespace ursa
