/*
 * Turns a report request into a spreadsheet file. The report name picks the row source: the
 * customer register, one system's history, or the planned or performed inspection list read page
 * by page through a memory table. writeSpreadsheet then writes the file in the chosen format. The
 * refusal check uses the same format choice, so both agree on xlsx versus csv.
 */
#include "tools/spreadsheetcommand.h"

#include "app/messages.h"
#include "app/session.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionlistloading.h"
#include "inspections/systemhistory.h"
#include "platform/db/statementhelpers.h"
#include "spreadsheet/memorytablesheet.h"
#include "spreadsheet/registersheets.h"
#include "spreadsheet/spreadsheetfile.h"

#include <memory>

namespace ursa {

namespace {

SpreadsheetFormat formatOf(const SpreadsheetRequest &request)
{
    return request.xlsx ? SpreadsheetFormat::Xlsx : SpreadsheetFormat::Csv;
}

} // namespace

QString spreadsheetRequestRefusal(const SpreadsheetRequest &request, const QString &database)
{
    return spreadsheetOutputRefusal(request.path, formatOf(request), database);
}

int writeReportSpreadsheet(Session &session, Messages &messages, const SpreadsheetRequest &request,
                           const std::function<bool()> &goOn)
{
    db::Transaction &transaction = session.tMain();
    // The list's table lives as long as its sheet, which reads it a page at a time.
    MemoryTable table(inspectionListFields());
    std::unique_ptr<SheetSource> sheet;
    if (request.report == QLatin1String("customers")) {
        sheet = readCustomerRegisterSheet(transaction, request.contract, request.prices);
    } else if (request.report == QLatin1String("history")) {
        // The existence check runs in its own read scope, committed before the history is read, so
        // an unknown key ends with a message and exit code 1 before any file is attempted.
        const bool found = [&] {
            db::ReadScope reading(transaction);
            const bool exists =
                db::exists(reading, QStringLiteral("select MAININDEX from SYSOBJ where MAININDEX = ?"), request.sysobj);
            reading.commit();
            return exists;
        }();
        if (!found) {
            messages.error(QStringLiteral("Instalovaný systém %1 neexistuje.").arg(request.sysobj));
            return 1;
        }
        sheet = readSystemHistorySheet(transaction, request.sysobj);
    } else {
        // Any report name other than customers and history takes the list path; only "planned"
        // gives the planned list, every other name the performed one.
        const InspectionListMode mode =
            request.report == QLatin1String("planned") ? InspectionListMode::Planned : InspectionListMode::Performed;
        FiltrKontrol filter = FiltrKontrol::unfiltered(mode);
        filter.dateFrom = request.from;
        filter.dateTo = request.to;
        // Only the keys are read now; the callback fills the rows for a page of keys when the
        // sheet asks for them.
        table.setKeys(
            readInspectionKeys(transaction, filter),
            [&transaction, &table](const QList<int> &keys) { return readInspectionRows(transaction, table, keys); }, 0,
            false);
        sheet = std::make_unique<MemoryTableSheet>(table, inspectionListColumns(mode, request.prices));
    }
    // The progress counts are ignored; goOn alone decides whether writing continues after each
    // page.
    const QString failure =
        writeSpreadsheet(*sheet, request.path, formatOf(request), [&goOn](qint64, qint64) { return goOn(); });
    if (!failure.isEmpty()) {
        messages.error(failure);
        return 1;
    }
    return 0;
}

} // namespace ursa
