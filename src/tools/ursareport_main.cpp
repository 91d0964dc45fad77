// ursa-report: the program's printed reports as PDF files, without windows, for example
// for a weekly job that mails the plan to the technicians.
//
//   ursa-report --database PATH REPORT --pdf FILE
//
// REPORT is one of
//   planned   [--from dd.mm.yyyy] [--to dd.mm.yyyy]            planned inspections
//   performed [--from dd.mm.yyyy] [--to dd.mm.yyyy] [--prices] performed inspections
//   customers [--contract]                                     customers and their objects
//   history SYSOBJ-KEY                                         history of an installed system
//   zones SYSOBJ-KEY                                           zone table of an alarm system
// The dates bound the list's own date (planned date, performed date), both inclusive. The
// planned list prints with the default print options. Exit code 0 only when the PDF was
// written; 1 when it could not be made, 2 on wrong use.

#include "app/session.h"
#include "data/dates.h"
#include "data/memorytable.h"
#include "inspections/inspectionlist.h"
#include "inspections/systemhistory.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "reports/customerreport.h"
#include "reports/historyreport.h"
#include "reports/inspectionreports.h"
#include "reports/printing.h"
#include "reports/reportdata.h"
#include "reports/reportlayout.h"
#include "reports/reportrenderer.h"
#include "tools/consolemessages.h"

#include <QGuiApplication>
#include <cstdio>
#include <optional>

namespace {

int usage()
{
    std::fputs("Použití: ursa-report --database SOUBOR SESTAVA --pdf VÝSTUP.pdf\n"
               "  SESTAVA je jedna z:\n"
               "    planned   [--from dd.mm.rrrr] [--to dd.mm.rrrr]           naplánované kontroly\n"
               "    performed [--from dd.mm.rrrr] [--to dd.mm.rrrr] [--prices] provedené kontroly\n"
               "    customers [--contract]                                     zákazníci a objekty\n"
               "    history KLÍČ-SYSOBJ                                        historie systému\n"
               "    zones KLÍČ-SYSOBJ                                          tabulka smyček EZS\n"
               "  SOUBOR je cesta k databázi nebo server:/cesta/ursa.gdb.\n",
               stderr);
    return 2;
}

struct Request
{
    QString database;
    QString pdf;
    QString report;
    int sysobj = 0;
    QDate from;
    QDate to;
    bool prices = false;
    bool contract = false;
};

std::optional<Request> parse(const QStringList &arguments)
{
    Request request;
    const auto date = [](const QString &text) { return ursa::parseDateText(text); };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--prices")) {
            request.prices = true;
        } else if (argument == QLatin1String("--contract")) {
            request.contract = true;
        } else if (argument == QLatin1String("--database") && hasValue) {
            request.database = arguments.at(++i);
        } else if (argument == QLatin1String("--pdf") && hasValue) {
            request.pdf = arguments.at(++i);
        } else if (argument == QLatin1String("--from") && hasValue) {
            if (!(request.from = date(arguments.at(++i))).isValid())
                return std::nullopt;
        } else if (argument == QLatin1String("--to") && hasValue) {
            if (!(request.to = date(arguments.at(++i))).isValid())
                return std::nullopt;
        } else if (!argument.startsWith(QLatin1String("--")) && request.report.isEmpty()) {
            request.report = argument;
            if (request.report == QLatin1String("history") || request.report == QLatin1String("zones")) {
                bool number = false;
                request.sysobj = hasValue ? arguments.at(++i).toInt(&number) : 0;
                if (!number)
                    return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    static const QStringList reports = {"planned", "performed", "customers", "history", "zones"};
    const bool list = request.report == QLatin1String("planned") || request.report == QLatin1String("performed");
    if (request.database.isEmpty() || request.pdf.isEmpty() || !reports.contains(request.report))
        return std::nullopt;
    if (request.prices && request.report != QLatin1String("performed"))
        return std::nullopt;
    if (request.contract && request.report != QLatin1String("customers"))
        return std::nullopt;
    if (!list && (request.from.isValid() || request.to.isValid()))
        return std::nullopt;
    return request;
}

bool systemExists(ursa::Session &session, int sysobj)
{
    ursa::db::TransactionScope scope(session.tMain());
    ursa::db::Statement query(session.tMain(), QStringLiteral("select count(*) from SYSOBJ where MAININDEX = ?"));
    query.bind(0, sysobj);
    query.execute();
    const bool exists = query.integer(0) > 0;
    query.close();
    scope.commit();
    return exists;
}

ursa::ReportDefinition inspectionReport(ursa::Session &session, const Request &request, ursa::MemoryTable &table)
{
    using ursa::InspectionListMode;
    const InspectionListMode mode =
        request.report == QLatin1String("planned") ? InspectionListMode::Planned : InspectionListMode::Performed;
    ursa::FiltrKontrol filter = ursa::FiltrKontrol::unfiltered(mode);
    filter.dateFrom = request.from;
    filter.dateTo = request.to;
    const ursa::InspectionQuery query = ursa::SestavitDotazKontrol(filter);
    table.reload(session.tMain(), query.sql, 0, query.values);
    auto rows = std::make_shared<ursa::MemoryTableRows>(table);
    if (mode == InspectionListMode::Planned)
        return ursa::plannedInspectionsReport(rows, ursa::PlannedPrintOptions{});
    return ursa::performedInspectionsReport(rows, request.prices);
}

} // namespace

int main(int argc, char *argv[])
{
    // The tool never shows a window; it needs the GUI library only for fonts and the PDF.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::optional<Request> request = parse(app.arguments().mid(1));
    if (!request)
        return usage();

    ursa::ConsoleMessages messages;
    ursa::Session session(messages);
    ursa::MemoryTable table(ursa::inspectionListFields());
    try {
        session.open({request->database, {}, {}});
        ursa::ReportDefinition report;
        if (request->report == QLatin1String("customers")) {
            ursa::CustomerListSelection selection;
            selection.kind = request->contract ? ursa::CustomerListSelection::Kind::ContractOnly
                                               : ursa::CustomerListSelection::Kind::All;
            report = ursa::customerListReport(ursa::readCustomerListRows(session.tMain(), selection));
        } else if (request->report == QLatin1String("history") || request->report == QLatin1String("zones")) {
            if (!systemExists(session, request->sysobj)) {
                messages.error(QStringLiteral("Instalovaný systém %1 neexistuje.").arg(request->sysobj));
                return 1;
            }
            report = request->report == QLatin1String("history")
                ? ursa::systemHistoryReport(ursa::systemHistoryLines(session.tMain(), request->sysobj))
                : ursa::prepareZoneTableReport(session, request->sysobj, QDate::currentDate());
        } else {
            report = inspectionReport(session, *request, table);
        }
        const ursa::ReportDocument document = ursa::layoutReport(report);
        if (!ursa::writePdf(document, request->pdf)) {
            messages.error(QStringLiteral("Soubor %1 nelze zapsat.").arg(request->pdf));
            return 1;
        }
    } catch (const ursa::db::DbError &error) {
        messages.error(error.message());
        return 1;
    }
    return 0;
}
