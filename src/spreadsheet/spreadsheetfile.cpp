#include "spreadsheet/spreadsheetfile.h"

#include "platform/outputfiles.h"
#include "platform/outputrefusal.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/sheetwriting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace ursa {

namespace {

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint64 le64(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint64>(bytes.constData() + at);
}

// Whether a zip archive's central directory names the entry. The directory is found from
// the end record at the archive's end (through the ZIP64 locator in a large archive); a
// file that is no zip archive has no end record.
bool zipHoldsEntry(QIODevice &file, const QByteArray &entry)
{
    constexpr qint64 endRecordSize = 22;
    constexpr qint64 longestComment = 0xFFFF;
    constexpr quint64 longestDirectory = 64 * 1024 * 1024;
    const qint64 size = file.size();
    const qint64 tailStart = std::max<qint64>(0, size - endRecordSize - longestComment);
    if (size < endRecordSize || !file.seek(tailStart))
        return false;
    const QByteArray tail = file.read(size - tailStart);
    const qsizetype end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (end < 0 || end + endRecordSize > tail.size())
        return false;
    quint64 directorySize = le32(tail, end + 12);
    quint64 directoryOffset = le32(tail, end + 16);
    if (directorySize == 0xFFFFFFFF || directoryOffset == 0xFFFFFFFF) {
        const qsizetype locator = end - 20;
        if (locator < 0 || tail.mid(locator, 4) != QByteArrayLiteral("PK\x06\x07")
            || !file.seek(qint64(le64(tail, locator + 8))))
            return false;
        const QByteArray record = file.read(56);
        if (record.size() < 56 || !record.startsWith(QByteArrayLiteral("PK\x06\x06")))
            return false;
        directorySize = le64(record, 40);
        directoryOffset = le64(record, 48);
    }
    if (directorySize > longestDirectory || directoryOffset + directorySize > quint64(size)
        || !file.seek(qint64(directoryOffset)))
        return false;
    const QByteArray directory = file.read(qint64(directorySize));
    constexpr qsizetype headerSize = 46;
    for (qsizetype at = 0;
         at + headerSize <= directory.size() && directory.mid(at, 4) == QByteArrayLiteral("PK\x01\x02");) {
        const qsizetype nameLength = le16(directory, at + 28);
        if (directory.mid(at + headerSize, nameLength) == entry)
            return true;
        at += headerSize + nameLength + le16(directory, at + 30) + le16(directory, at + 32);
    }
    return false;
}

// Whether an existing file may be replaced by a file of the format: a workbook is a zip
// archive holding a workbook part (a Word document or any other zip is not), a CSV is text,
// with no zero byte in its beginning. An empty file holds nothing to lose.
bool isOfFormat(QIODevice &file, SpreadsheetFormat format)
{
    if (file.size() == 0)
        return true;
    if (format == SpreadsheetFormat::Xlsx)
        return zipHoldsEntry(file, QByteArrayLiteral("xl/workbook.xml"));
    return !file.read(64 * 1024).contains('\0');
}

QString formatName(SpreadsheetFormat format)
{
    return format == SpreadsheetFormat::Xlsx ? QStringLiteral("sešit XLSX") : QStringLiteral("soubor CSV");
}

QString formatSuffix(SpreadsheetFormat format)
{
    return format == SpreadsheetFormat::Xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv");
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
                         {formatName(format), formatName(format), QStringLiteral("export"), formatSuffix(format),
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
            .arg(path, fileErrorReason(errno, temporary.errorString()));
    SheetWriting writing;
    if (format == SpreadsheetFormat::Csv) {
        writing = writeCsv(source, temporary, progress);
        // The last buffered bytes are written here, where a failure is seen.
        if (!writing.stopped && writing.error.isEmpty()) {
            errno = 0;
            if (!temporary.flush())
                writing.error = fileErrorReason(errno, temporary.errorString());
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
    // The temporary file is the user's alone until it takes the file's place.
    temporary.setPermissions(outputFilePermissions(path));
    // rename() replaces the target in one step; QFile::rename would not replace it.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return QStringLiteral("Soubor %1 nelze zapsat: %2").arg(path, fileErrorReason(errno, {}));
    temporary.setAutoRemove(false);
    return {};
}

} // namespace ursa
