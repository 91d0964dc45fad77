// The CSV writer: the form Czech spreadsheet programs open without asking: UTF-8 with a
// byte-order mark, fields separated by ';', a decimal comma, dates dd.mm.yyyy and CRLF
// line ends. A field with ';', '"' or a line break is quoted, its '"' doubled.
//
// A text that a spreadsheet program would read as something else (the IČO "00241121" as
// the number 241121, the phone "+420 221 982 111" as 420221982111, a postcode as a number,
// "1.2" as a date, a note starting with "=" as a formula) is written as a formula that
// gives the text, ="00241121", which Excel and LibreOffice show as the text itself.

#include "platform/outputfiles.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/sheetwriting.h"

#include <QIODevice>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

namespace ursa {

namespace {

// Whether a spreadsheet program would take the text for a number, a date, a time or a
// formula: digits with signs, blanks, dots, commas, colons, slashes, dashes, brackets or a
// percent between them, a number with an exponent, or a first character that starts a
// formula ("=", "+", "-", "@"; a tab or a carriage return before one).
bool readAsOtherThanText(const QString &text)
{
    static const QRegularExpression numberLike(
        QStringLiteral("^[\\s\\x{00A0}]*[+-]?[\\d\\s\\x{00A0}.,:/()%+-]*\\d[\\d\\s\\x{00A0}.,:/()%+-]*$"));
    static const QRegularExpression exponent(QStringLiteral("^\\s*[+-]?\\d+([.,]\\d*)?[eE][+-]?\\d+\\s*$"));
    static const QString formulaStart = QStringLiteral("=+-@\t\r");
    return (!text.isEmpty() && formulaStart.contains(text.front())) || numberLike.match(text).hasMatch()
           || exponent.match(text).hasMatch();
}

// The text as a formula that gives it: ="text". A text literal of a formula holds at most
// 255 characters in Excel, so a longer text is joined from pieces: ="…"&"…".
QString textFormula(const QString &text)
{
    constexpr qsizetype longestLiteral = 255;
    QStringList pieces;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype length = std::min(longestLiteral, text.size() - at);
        // A character outside the basic plane is not cut in two.
        if (at + length < text.size() && text.at(at + length - 1).isHighSurrogate())
            --length;
        pieces << QLatin1Char('"') + text.mid(at, length).replace(QLatin1Char('"'), QLatin1String("\"\""))
                      + QLatin1Char('"');
        at += length;
    }
    return QLatin1Char('=') + pieces.join(QLatin1Char('&'));
}

// A text cell's field: the text, or the formula that gives it where the text alone would
// be read as something else.
QString textField(const QString &text)
{
    return readAsOtherThanText(text) ? textFormula(text) : text;
}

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
        return SheetWriting{false, fileErrorReason(systemError, device.errorString())};
    };
    const QList<SheetColumn> columns = source.columns();
    QByteArray out("\xEF\xBB\xBF");
    if (const QList<QStringList> titles = source.titleRows(); !titles.isEmpty()) {
        for (const QStringList &title : titles) {
            QStringList fields;
            for (const QString &text : title)
                fields << textField(text);
            appendLine(out, fields);
        }
        appendLine(out, {});
    }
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
            for (int column = 0; column < columns.size(); ++column) {
                const CellKind kind = columns.at(column).kind;
                const QString text = cellText(row.value(column), kind);
                fields << (kind == CellKind::Text ? textField(text) : text);
            }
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
