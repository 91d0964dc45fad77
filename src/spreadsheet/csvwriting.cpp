// The CSV writer: the form Czech spreadsheet programs open without asking: UTF-8 with a
// byte-order mark, fields separated by ';', a decimal comma, dates dd.mm.yyyy and CRLF
// line ends. A field with ';', '"' or a line break is quoted, its '"' doubled.

#include "spreadsheet/sheet.h"
#include "spreadsheet/sheetwriting.h"

#include <QIODevice>
#include <algorithm>
#include <cerrno>

namespace ursa {

namespace {

QString csvField(const QString &text)
{
    static const QString special = QStringLiteral(";\"\r\n");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); }))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

void appendLine(QByteArray &out, const QStringList &fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString &field : fields)
        quoted << csvField(field);
    out += quoted.join(QLatin1Char(';')).toUtf8();
    out += "\r\n";
}

// Writes the bytes; on failure systemError holds the system's reason.
bool writeAll(QIODevice &device, const QByteArray &bytes, int &systemError)
{
    errno = 0;
    if (device.write(bytes) == bytes.size())
        return true;
    systemError = errno;
    return false;
}

} // namespace

SheetWriting writeCsv(SheetSource &source, QIODevice &device, const SheetProgress &progress)
{
    int systemError = 0;
    const auto failed = [&device, &systemError] {
        return SheetWriting{false, writeFailureReason(systemError, device.errorString())};
    };
    const QList<SheetColumn> columns = source.columns();
    QByteArray out("\xEF\xBB\xBF");
    QStringList captions;
    for (const SheetColumn &column : columns)
        captions << column.caption;
    appendLine(out, captions);
    if (!writeAll(device, out, systemError))
        return failed();
    const qint64 rows = source.rowCount();
    qint64 written = 0;
    for (QList<SheetRow> page = source.nextRows(); !page.isEmpty(); page = source.nextRows()) {
        out.clear();
        for (const SheetRow &row : page) {
            QStringList fields;
            for (int column = 0; column < columns.size(); ++column)
                fields << cellText(row.value(column), columns.at(column).kind);
            appendLine(out, fields);
        }
        if (!writeAll(device, out, systemError))
            return failed();
        written += page.size();
        if (progress && !progress(written, rows))
            return {true, {}};
    }
    return {};
}

} // namespace ursa
