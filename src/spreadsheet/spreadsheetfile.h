#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace ursa {

class SheetSource;

enum class SpreadsheetFormat {
    Xlsx, // an Excel workbook
    Csv,  // UTF-8 with a byte-order mark, ';' between fields, decimal comma, CRLF lines
};

// The format a file name asks for by its suffix (.xlsx, .csv, any case), or nullopt.
std::optional<SpreadsheetFormat> spreadsheetFormatOf(const QString &path);

// Why a spreadsheet must not be written to this path, or empty when it may: the path is
// a folder, the database's own file (compared by real path, also through links), or an
// existing file that is not of the format (a workbook is a zip archive, a CSV a text
// without zero bytes). A file of the format is replaced.
QString spreadsheetOutputRefusal(const QString &path, SpreadsheetFormat format, const QString &database = {});

// Asked after every page of rows with the rows written and the rows of the source;
// false stops the writing.
using SheetProgress = std::function<bool(qint64 written, qint64 rows)>;

// Writes the sheet to the path, through a temporary file in the path's folder that takes
// the path's place only when it is whole: on any failure and when the progress stops it,
// no file is left and the file at the path stays as it was. Empty when written, else the
// reason in Czech. A db::DbError of the source passes through (no file left either).
QString writeSpreadsheet(SheetSource &source, const QString &path, SpreadsheetFormat format,
                         const SheetProgress &progress = {});

} // namespace ursa
