/*
 * Carries out each print: gathers data inside a database read or through the session's main
 * transaction, builds a report definition and hands it to the presenter. runPrint wraps
 * preparation and presentation, so any std::exception becomes one error notice, and it shows a
 * wait cursor only while the report is prepared. Inspection-list prints go through printRows,
 * which asks the planned list for its options and the performed list about prices.
 */
#include "reports/printing.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "platform/db/transaction.h"
#include "reports/formvolbypritisku.h"
#include "reports/historyreport.h"
#include "reports/inspectionreports.h"
#include "reports/protocolreport.h"
#include "reports/reportdata.h"
#include "reports/zonereport.h"

#include <QGuiApplication>
#include <exception>
#include <memory>

namespace ursa {

namespace {

// The hourglass while a report's data are prepared.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
        m_active = false;
    }

private:
    bool m_active = true;
};

// Runs the preparation and the presentation of a report; any failure ends the print with
// the notice (the preparation's own transaction scopes have rolled back by then).
template <typename Prepare>
void runPrint(Session &session, QWidget *parent, ReportPresenter &presenter, Prepare prepare)
{
    try {
        WaitCursor cursor;
        const ReportDefinition report = prepare();
        // The cursor returns before presenting, so the preview opens with the normal cursor.
        cursor.restore();
        presenter.present(report, parent, session.messages());
    } catch (const std::exception &) {
        session.messages().notice(QStringLiteral("Při tisku došlo k chybě."), {}, Messages::Icon::Error);
    }
}

void printRows(Session &session, std::shared_ptr<const ReportData> rows, InspectionListMode mode, QWidget *parent,
               ReportPresenter &presenter)
{
    if (mode == InspectionListMode::Planned) {
        TFormVolbyPriTisku dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        const PlannedPrintOptions options = dialog.options();
        runPrint(session, parent, presenter, [&] { return plannedInspectionsReport(rows, options); });
        return;
    }
    bool prices = false;
    // The price question is asked only where the access level shows prices; at every other level
    // prices stays false.
    if (accessRules(session.state().accessLevel).pricesShown)
        prices = session.messages().question(QStringLiteral("Tisknout včetně cen za kontroly?"), {})
                 == Messages::Answer::Yes;
    runPrint(session, parent, presenter, [&] { return performedInspectionsReport(rows, prices); });
}

} // namespace

void printInspectionList(Session &session, const MemoryTable &list, InspectionListMode mode, QWidget *parent,
                         ReportPresenter &presenter)
{
    if (list.isEmpty())
        return;
    printRows(session, std::make_shared<MemoryTableRows>(list), mode, parent, presenter);
}

void printSelectedInspections(Session &session, const MemoryTable &list, const QList<int> &rows,
                              InspectionListMode mode, QWidget *parent, ReportPresenter &presenter)
{
    if (list.isEmpty() || rows.isEmpty())
        return;
    // The print table: the selected rows in list order, for this print only.
    printRows(session, std::make_shared<MemoryTableRows>(list, rows), mode, parent, presenter);
}

void printCustomerList(Session &session, const CustomerListSelection &selection, QWidget *parent,
                       ReportPresenter &presenter)
{
    // An empty selection ends only the selected-customers print; the other kinds read their rows
    // regardless.
    if (selection.kind == CustomerListSelection::Kind::Selected && selection.customerKeys.isEmpty())
        return;
    runPrint(session, parent, presenter,
             [&] { return customerListReport(readCustomerListRows(session.tMain(), selection)); });
}

void printSystemHistory(Session &session, const QStringList &lines, QWidget *parent, ReportPresenter &presenter)
{
    runPrint(session, parent, presenter, [&] { return systemHistoryReport(lines); });
}

void printInspectionProtocol(Session &session, int inspectionKey, QWidget *parent, ReportPresenter &presenter)
{
    // The outer optional is empty when the read did not complete, and then nothing more happens;
    // the inner one is empty when no inspection has that key.
    const std::optional<std::optional<ProtocolData>> data =
        readValue(session, [inspectionKey](db::Transaction &transaction) {
            return readProtocolData(transaction, inspectionKey);
        });
    if (!data)
        return;
    if (!*data) {
        reportMissingRecord(session.messages());
        return;
    }
    runPrint(session, parent, presenter, [&] { return inspectionProtocolReport(**data); });
}

void printPcoNotice(Session &session, const PcoNoticeRequest &request, QWidget *parent, ReportPresenter &presenter)
{
    const std::optional<PcoNoticeData> data =
        readValue(session, [&request](db::Transaction &transaction) { return readPcoNotice(transaction, request); });
    if (data)
        runPrint(session, parent, presenter, [&] { return pcoNoticeReport(*data); });
}

ReportDefinition prepareZoneTableReport(Session &session, int sysobj, const QDate &today)
{
    const ZoneReportData data = readZoneReportData(session.tMain(), sysobj, today);
    // The element cells are read while the zones print, each in a transaction of its own.
    auto own = std::make_shared<db::Transaction>(session.database());
    return zoneTableReport(data, [own](int zoneKey) { return zoneElementLines(*own, zoneKey); });
}

void printZoneTable(Session &session, int sysobj, QWidget *parent, ReportPresenter &presenter)
{
    // Today is taken at print time and passed on for the zone data.
    runPrint(session, parent, presenter, [&] { return prepareZoneTableReport(session, sysobj, QDate::currentDate()); });
}

} // namespace ursa
