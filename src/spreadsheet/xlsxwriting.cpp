// The workbook writer: libxlsxwriter in its constant-memory mode, which writes each row
// out as soon as the next one starts, so a list of any length needs no more memory than a
// page of it. Rows therefore go strictly in order; the column widths, the frozen header
// and the filter are settings of the sheet that the library writes when it closes.

#include "platform/db/money.h"
#include "platform/outputfiles.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/sheetwriting.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>
#include <xlsxwriter.h>

namespace ursa {

namespace {

// The longest text a cell holds.
constexpr int cellTextLimit = 32767;
// Column widths in characters: at least room for a short caption, at most a readable
// part of a long note.
constexpr int narrowestColumn = 6;
constexpr int widestColumn = 60;

// A workbook that is given up (stopped, or failed before closing) is freed without
// writing a file.
struct WorkbookFree
{
    void operator()(lxw_workbook *workbook) const { lxw_workbook_free(workbook); }
};
using Workbook = std::unique_ptr<lxw_workbook, WorkbookFree>;

class XlsxSheet
{
public:
    XlsxSheet(lxw_workbook *workbook, QList<SheetColumn> columns)
        : m_sheet(workbook_add_worksheet(workbook, "List1"))
        , m_columns(std::move(columns))
        , m_widths(m_columns.size(), narrowestColumn)
    {
        m_header = workbook_add_format(workbook);
        format_set_bold(m_header);
        m_date = workbook_add_format(workbook);
        format_set_num_format(m_date, "dd.mm.yyyy");
        m_money = workbook_add_format(workbook);
        format_set_num_format(m_money, "#,##0.00");
    }

    bool isValid() const { return m_sheet && m_header && m_date && m_money; }
    lxw_row_t lastRow() const { return m_row; }

    // The title rows (their captions bold), an empty row, and the header row below them.
    lxw_error writeHeader(const QList<QStringList> &titles)
    {
        for (const QStringList &title : titles) {
            for (int column = 0; column < title.size(); ++column) {
                if (const lxw_error error = writeText(column, title.at(column), column == 0 ? m_header : nullptr))
                    return error;
            }
            ++m_row;
        }
        if (!titles.isEmpty())
            ++m_row;
        m_headerRow = m_row;
        for (int column = 0; column < m_columns.size(); ++column) {
            const QString &caption = m_columns.at(column).caption;
            if (const lxw_error error = writeText(column, caption, m_header))
                return error;
            // Bold captions are a little wider; the filter's button takes two more.
            widen(column, int(caption.size()) + 4);
        }
        return LXW_NO_ERROR;
    }

    lxw_error writeRow(const SheetRow &row)
    {
        ++m_row;
        for (int column = 0; column < m_columns.size() && column < row.size(); ++column) {
            const QVariant &value = row.at(column);
            if (isEmptyCell(value))
                continue;
            if (const lxw_error error = writeCell(column, value))
                return error;
        }
        return LXW_NO_ERROR;
    }

    // The settings that need the whole sheet: widths from the header and the data, the
    // frozen header row and the filter over every row.
    lxw_error finish()
    {
        for (int column = 0; column < m_columns.size(); ++column) {
            const double width = std::min(m_widths.at(column), widestColumn) + 1;
            if (const lxw_error error = worksheet_set_column(m_sheet, column, column, width, nullptr))
                return error;
        }
        worksheet_freeze_panes(m_sheet, m_headerRow + 1, 0);
        if (m_columns.isEmpty())
            return LXW_NO_ERROR;
        return worksheet_autofilter(m_sheet, m_headerRow, 0, m_row, lxw_col_t(m_columns.size() - 1));
    }

private:
    lxw_error writeCell(int column, const QVariant &value)
    {
        switch (m_columns.at(column).kind) {
        case CellKind::Date: {
            const QDate date = value.toDate();
            lxw_datetime cell{date.year(), date.month(), date.day(), 0, 0, 0.0};
            widen(column, 10);
            return worksheet_write_datetime(m_sheet, m_row, lxw_col_t(column), &cell, m_date);
        }
        case CellKind::Money: {
            const Money amount = value.value<Money>();
            widen(column, int(amount.toCzechString().size()));
            return worksheet_write_number(m_sheet, m_row, lxw_col_t(column), double(amount.halere()) / 100.0, m_money);
        }
        case CellKind::Integer: {
            const qlonglong number = value.toLongLong();
            widen(column, int(QString::number(number).size()));
            return worksheet_write_number(m_sheet, m_row, lxw_col_t(column), double(number), nullptr);
        }
        case CellKind::Text:
            break;
        }
        const QString text = value.toString();
        if (text.isEmpty())
            return LXW_NO_ERROR;
        widen(column, int(text.size()));
        return writeText(column, text, nullptr);
    }

    lxw_error writeText(int column, const QString &text, lxw_format *format)
    {
        const QByteArray utf8 = text.left(cellTextLimit).toUtf8();
        return worksheet_write_string(m_sheet, m_row, lxw_col_t(column), utf8.constData(), format);
    }

    void widen(int column, int characters) { m_widths[column] = std::max(m_widths[column], characters); }

    lxw_worksheet *m_sheet;
    lxw_format *m_header = nullptr;
    lxw_format *m_date = nullptr;
    lxw_format *m_money = nullptr;
    QList<SheetColumn> m_columns;
    std::vector<int> m_widths;
    lxw_row_t m_headerRow = 0;
    lxw_row_t m_row = 0;
};

// The library prints an English "[ERROR]" line of its own to the C stream stderr beside the
// code it returns (version 1.1 has no hook for its messages); the program says the reason
// itself, in Czech, from that code and errno. While one of the library's calls that may
// print runs, the C stream stderr points at /dev/null: only the library's fprintf(stderr)
// goes there, the file descriptor 2 that everything else writes to stays as it is.
class LibraryMessagesHeld
{
public:
    LibraryMessagesHeld()
        : m_saved(stderr)
        , m_held(std::fopen("/dev/null", "w"))
    {
        if (m_held)
            stderr = m_held;
    }
    ~LibraryMessagesHeld()
    {
        if (!m_held)
            return;
        stderr = m_saved;
        std::fclose(m_held);
    }
    LibraryMessagesHeld(const LibraryMessagesHeld &) = delete;
    LibraryMessagesHeld &operator=(const LibraryMessagesHeld &) = delete;

private:
    FILE *m_saved;
    FILE *m_held;
};

// The reason of a library error, told by the system's error number where it has one (the
// library's own texts are English).
QString libraryError(lxw_error error, int systemError = 0)
{
    if (error == LXW_ERROR_MEMORY_MALLOC_FAILED)
        return QStringLiteral("nedostatek paměti");
    return fileErrorReason(systemError, QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

SheetWriting writeXlsx(SheetSource &source, const QString &path, const SheetProgress &progress)
{
    const QByteArray fileName = QFile::encodeName(path);
    // The rows wait in a temporary file of the library until the workbook closes: beside the
    // workbook, on the disk that must hold it anyway (removed as soon as it is made).
    QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = folder.data();
    errno = 0;
    std::optional<LibraryMessagesHeld> held(std::in_place);
    Workbook workbook(workbook_new_opt(fileName.constData(), &options));
    if (!workbook)
        return {false, fileErrorReason(errno, QStringLiteral("sešit nelze založit"))};
    // The worksheet's temporary file is made here.
    XlsxSheet sheet(workbook.get(), source.columns());
    if (!sheet.isValid())
        return {false, fileErrorReason(errno, QStringLiteral("sešit nelze založit"))};
    held.reset();
    if (const lxw_error error = sheet.writeHeader(source.titleRows()))
        return {false, libraryError(error)};
    const qint64 rows = source.rowCount();
    qint64 written = 0;
    for (QList<SheetRow> page = source.nextRows(); !page.isEmpty(); page = source.nextRows()) {
        for (const SheetRow &row : page) {
            if (const lxw_error error = sheet.writeRow(row)) {
                if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
                    return {false,
                            QStringLiteral("seznam má víc řádků, než list sešitu pojme (%1)").arg(LXW_ROW_MAX - 1)};
                return {false, libraryError(error)};
            }
        }
        written += page.size();
        if (progress && !progress(written, rows))
            return {true, {}};
    }
    if (const lxw_error error = sheet.finish())
        return {false, libraryError(error)};
    // Closing writes the file and frees the workbook, whatever it returns.
    errno = 0;
    held.emplace();
    if (const lxw_error error = workbook_close(workbook.release()))
        return {false, libraryError(error, errno)};
    return {};
}

} // namespace ursa
