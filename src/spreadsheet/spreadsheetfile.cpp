#include "spreadsheet/spreadsheetfile.h"

#include "platform/outputrefusal.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/sheetwriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ursa {

namespace {

// Whether an existing file may be replaced by a file of the format: a workbook is a zip
// archive (an empty file was never written whole); a CSV is text, with no zero byte in
// its beginning.
bool isOfFormat(QIODevice &file, SpreadsheetFormat format)
{
    const QByteArray start = file.read(64 * 1024);
    if (format == SpreadsheetFormat::Xlsx)
        return start.startsWith("PK\x03\x04") || start.isEmpty();
    return !start.contains('\0');
}

} // namespace

QString writeFailureReason(int systemError, const QString &fallback)
{
    switch (systemError) {
    case 0:
        return fallback;
    case ENOSPC:
        return QStringLiteral("na disku není volné místo");
    case EDQUOT:
        return QStringLiteral("je vyčerpána kvóta disku");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění k zápisu");
    case EROFS:
        return QStringLiteral("disk je jen pro čtení");
    case EIO:
        return QStringLiteral("chyba čtení nebo zápisu na disk");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("složka neexistuje");
    default:
        return QString::fromLocal8Bit(std::strerror(systemError));
    }
}

namespace {

QString formatName(SpreadsheetFormat format)
{
    return format == SpreadsheetFormat::Xlsx ? QStringLiteral("sešit XLSX") : QStringLiteral("soubor CSV");
}

} // namespace

std::optional<SpreadsheetFormat> spreadsheetFormatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx"))
        return SpreadsheetFormat::Xlsx;
    if (suffix == QLatin1String("csv"))
        return SpreadsheetFormat::Csv;
    return std::nullopt;
}

QString spreadsheetOutputRefusal(const QString &path, SpreadsheetFormat format, const QString &database)
{
    return outputRefusal(path, database,
                         {formatName(format), formatName(format), QStringLiteral("export"),
                          [format](QIODevice &file) { return isOfFormat(file, format); }});
}

QString writeSpreadsheet(SheetSource &source, const QString &path, SpreadsheetFormat format,
                         const SheetProgress &progress)
{
    const QFileInfo target(path);
    // The temporary file lies beside the target, so that renaming it is one step on one
    // disk; it is removed on every way out but the last.
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    errno = 0;
    if (!temporary.open())
        return QStringLiteral("Soubor %1 nelze vytvořit: %2")
            .arg(path, writeFailureReason(errno, temporary.errorString()));
    SheetWriting writing;
    if (format == SpreadsheetFormat::Csv) {
        writing = writeCsv(source, temporary, progress);
        // The last buffered bytes are written here, where a failure is seen.
        if (!writing.stopped && writing.error.isEmpty()) {
            errno = 0;
            if (!temporary.flush())
                writing.error = writeFailureReason(errno, temporary.errorString());
        }
        temporary.close();
    } else {
        // The library writes the file by its name.
        temporary.close();
        writing = writeXlsx(source, temporary.fileName(), progress);
    }
    if (writing.stopped)
        return QStringLiteral("Zápis souboru %1 byl přerušen.").arg(path);
    if (!writing.error.isEmpty())
        return QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, writing.error);
    // A new file gets the permissions a file made by the user gets (the temporary one is
    // the user's alone); a replaced file keeps its own.
    const QFileDevice::Permissions permissions =
        target.exists()
            ? target.permissions()
            : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    temporary.setPermissions(permissions);
    // rename() replaces the target in one step; QFile::rename would not replace it.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    temporary.setAutoRemove(false);
    return {};
}

} // namespace ursa
