/*
 * Connects the "Export…" buttons to the spreadsheet writers. exportSpreadsheet asks for a path
 * through a replaceable chooser, then checks the path's suffix and whether the file may be
 * replaced. Inside runReading it makes the sheet and writes it with a progress dialog whose
 * "Storno" stops the writing. The chooser is a function-local static, so setSpreadsheetFileChooser
 * affects every later export. shownColumns picks a grid's visible columns in their displayed
 * order.
 */
#include "spreadsheet/spreadsheetexport.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/messages.h"
#include "app/outputfiledialog.h"
#include "app/session.h"
#include "platform/ursaregistry.h"
#include "spreadsheet/registersheets.h"
#include "spreadsheet/sheet.h"
#include "spreadsheet/spreadsheetfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QProgressDialog>
#include <QTableView>
#include <algorithm>

namespace ursa {

namespace {

const QString xlsxFilter = QStringLiteral("Sešit Excel (*.xlsx)");
const QString csvFilter = QStringLiteral("CSV oddělený středníky (*.csv)");

QString askWithDialog(QWidget *parent, const QString &suggestedPath)
{
    return askOutputFile(parent, QStringLiteral("Export do tabulky"), suggestedPath, {xlsxFilter, csvFilter});
}

SpreadsheetFileChooser &fileChooser()
{
    static SpreadsheetFileChooser chooser;
    return chooser;
}

} // namespace

void setSpreadsheetFileChooser(SpreadsheetFileChooser chooser)
{
    fileChooser() = std::move(chooser);
}

bool exportSpreadsheet(Session &session, QWidget *parent, const QString &suggestedName, const SheetMaker &makeSheet)
{
    const QString suggestedPath = suggestedOutputPath(suggestedName);
    // An empty std::function tests false, so the save dialog is used until a test sets a chooser.
    const QString path = fileChooser() ? fileChooser()(parent, suggestedPath) : askWithDialog(parent, suggestedPath);
    if (path.isEmpty())
        return false;
    Messages &messages = session.messages();
    const std::optional<SpreadsheetFormat> format = spreadsheetFormatOf(path);
    if (!format) {
        messages.error(QStringLiteral("Soubor %1 nemá příponu .xlsx ani .csv.").arg(path));
        return false;
    }
    // The refusal text is non-empty when the path is the database file or an existing file that is
    // not of the chosen format.
    if (const QString refusal = spreadsheetOutputRefusal(path, *format, session.database().settings().database);
        !refusal.isEmpty()) {
        messages.error(refusal);
        return false;
    }
    QString failure;
    bool stopped = false;
    // failure and stopped are set inside the reading and checked only after it returns; a false
    // result ends the export here without another message.
    const bool read = runReading(session, [&](db::Transaction &transaction) {
        const std::unique_ptr<SheetSource> sheet = makeSheet(transaction);
        QProgressDialog progress(QStringLiteral("Zapisuje se soubor %1…").arg(QDir::toNativeSeparators(path)),
                                 QStringLiteral("Storno"), 0, 1000, parent);
        progress.setWindowTitle(QStringLiteral("Export do tabulky"));
        progress.setWindowModality(Qt::WindowModal);
        // The dialog appears only after 300 ms, so a short export shows none.
        progress.setMinimumDuration(300);
        failure = writeSpreadsheet(*sheet, path, *format, [&](qint64 written, qint64 rows) {
            // Progress runs from 0 to 1000. For example, 500 of 2000 rows written gives 250; a
            // sheet reporting 0 rows stays at 0.
            progress.setValue(rows > 0 ? int(std::min<qint64>(1000, written * 1000 / rows)) : 0);
            // Processing events lets the dialog repaint and notice "Storno". Returning false then
            // stops the writer.
            QCoreApplication::processEvents();
            stopped = progress.wasCanceled();
            return !stopped;
        });
    });
    // A cancelled write leaves an interruption text in failure, but stopped is checked first, so
    // the user sees no message.
    if (!read || stopped)
        return false;
    if (!failure.isEmpty()) {
        messages.error(failure);
        return false;
    }
    rememberExportFolder(path);
    return true;
}

void exportCustomerRegister(Session &session, QWidget *parent)
{
    // Whether the price columns are written depends on the session's access level.
    const bool prices = accessRules(session.state().accessLevel).pricesShown;
    exportSpreadsheet(session, parent, QStringLiteral("Zákazníci"), [prices](db::Transaction &transaction) {
        return readCustomerRegisterSheet(transaction, false, prices);
    });
}

QList<ColumnDef> shownColumns(const QTableView &grid, const MemoryTable &table, bool prices)
{
    QList<std::pair<int, ColumnDef>> shown;
    const QList<ColumnDef> &columns = table.columns();
    for (int column = 0; column < columns.size(); ++column) {
        // Hidden grid columns are skipped; without prices, columns whose field is of type Money
        // are skipped too.
        if (grid.isColumnHidden(column))
            continue;
        if (!prices && table.fields().at(table.fieldIndex(columns.at(column).field)).type == FieldType::Money)
            continue;
        // visualIndex gives a column's displayed position after the user has moved header
        // sections. For example, visual indexes 1, 2 and 0 for columns 0, 1 and 2 give the order
        // 2, 0, 1.
        shown.append({grid.horizontalHeader()->visualIndex(column), columns.at(column)});
    }
    std::sort(shown.begin(), shown.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<ColumnDef> ordered;
    for (const auto &[position, column] : shown)
        ordered << column;
    return ordered;
}

} // namespace ursa
