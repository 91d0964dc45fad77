// ursa-report: the program's printed reports as PDF files, without windows, for example
// for a weekly job that mails the plan to the technicians.
//
//   ursa-report --database PATH REPORT --pdf FILE
//   ursa-report --database PATH planned|performed|customers|history ... --xlsx FILE | --csv FILE
//
// REPORT is one of
//   planned   [--from dd.mm.yyyy] [--to dd.mm.yyyy]            planned inspections
//   performed [--from dd.mm.yyyy] [--to dd.mm.yyyy] [--prices] performed inspections
//   customers [--contract]                                     customers and their objects
//   history SYSOBJ-KEY                                         history of an installed system
//   zones SYSOBJ-KEY                                           zone table of an alarm system
//   protocol OPRAVY-KEY                                        protocol of one inspection
//   pco-notice (--date dd.mm.yyyy | --from dd.mm.yyyy --to dd.mm.yyyy) [--firm PCO-KEY]
//                                                              planned inspections of the systems
//                                                              connected to a monitoring station,
//                                                              by firm, for the station
// The dates bound the list's own date (planned date, performed date), both inclusive. The
// planned list prints with the default print options. An unknown inspection or firm key
// fails (exit 1). The PDF is written through a
// temporary file that takes its place only when it is whole; an existing file that is not
// a PDF (the database above all) is never written over. SIGTERM, SIGINT and SIGHUP stop
// the work and leave no partial file. Exit code 0 only when the PDF was written; 1 when it
// could not be made or the work was stopped, 2 on wrong use (refused output included).
//
// With --xlsx or --csv instead of --pdf (exactly one of the three) the lists planned,
// performed (its price with --prices), customers (customers, objects and installed systems
// as rows; prices with --prices) and history are written as a spreadsheet with the columns
// of the program's grids: an Excel workbook (date cells, amounts as numbers, a frozen
// header with a filter) or a CSV text (UTF-8 with a byte-order mark, ';', decimal comma).
// The file is written whole or not at all, with the same exit codes. Every output's name
// ends with its suffix (.pdf, .xlsx, .csv) and only a file of its own kind is written over
// (a PDF, a zip holding a workbook, a text): anything else is refused with exit 2.

#include "app/commandline.h"
#include "app/databaseversion.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/memorytable.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionlistloading.h"
#include "inspections/systemhistory.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/terminationsignals.h"
#include "reports/customerreport.h"
#include "reports/historyreport.h"
#include "reports/inspectionreports.h"
#include "reports/pconotice.h"
#include "reports/printing.h"
#include "reports/protocolreport.h"
#include "reports/reportdata.h"
#include "reports/reportlayout.h"
#include "reports/reportrenderer.h"
#include "reports/zonereport.h"
#include "tools/consolemessages.h"
#include "tools/qtwarningfilter.h"
#include "tools/spreadsheetcommand.h"
#include "tools/toolsession.h"

#include <QGuiApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

const ursa::ProgramUsage programUsage{
    QStringLiteral("ursa-report"),
    QStringLiteral("Použití: ursa-report --database SOUBOR SESTAVA --pdf VÝSTUP.pdf\n"
                   "  SESTAVA je jedna z:\n"
                   "    planned   [--from dd.mm.rrrr] [--to dd.mm.rrrr]           naplánované kontroly\n"
                   "    performed [--from dd.mm.rrrr] [--to dd.mm.rrrr] [--prices] provedené kontroly\n"
                   "    customers [--contract]                                     zákazníci a objekty\n"
                   "    history KLÍČ-SYSOBJ                                        historie systému\n"
                   "    zones KLÍČ-SYSOBJ                                          tabulka smyček EZS\n"
                   "    protocol KLÍČ-OPRAVY                                       protokol o kontrole\n"
                   "    pco-notice (--date dd.mm.rrrr | --from dd.mm.rrrr --to dd.mm.rrrr) [--firm KLÍČ-PCO]\n"
                   "                                                               oznámení PCO\n"
                   "  Místo --pdf VÝSTUP.pdf lze u sestav planned, performed, customers a history\n"
                   "  zadat --xlsx VÝSTUP.xlsx (sešit Excel) nebo --csv VÝSTUP.csv (oddělený středníky);\n"
                   "  customers pak přijímá i --prices.\n"
                   "  SOUBOR je cesta k databázi nebo server:/cesta/ursa.gdb.\n"
                   "       ursa-report --help | --version\n")};

int usage(const QString &problem = {})
{
    return ursa::wrongUse(problem, programUsage);
}

struct Request
{
    QString database;
    QString pdf;
    QString xlsx; // the list as a spreadsheet instead (--xlsx or --csv, not both, not with --pdf)
    QString csv;
    QString report;
    int sysobj = 0;
    int inspection = 0;
    int firm = ursa::PcoNoticeRequest::allFirms;
    bool day = false;
    QDate from;
    QDate to;
    bool prices = false;
    bool contract = false;
};

// The request, or what is wrong with the arguments (in *problem, naming the argument).
std::optional<Request> parse(const QStringList &arguments, QString *problem)
{
    Request request;
    const auto wrong = [problem](const QString &text) {
        *problem = text;
        return std::nullopt;
    };
    static const QStringList reports = {"planned", "performed", "customers", "history",
                                        "zones",   "protocol",  "pco-notice"};
    static const QStringList spreadsheetReports = {"planned", "performed", "customers", "history"};
    static const QStringList valueOptions = {"--database", "--pdf", "--xlsx", "--csv",
                                             "--from",     "--to",  "--date", "--firm"};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (valueOptions.contains(argument)) {
            if (i + 1 >= arguments.size())
                return wrong(QStringLiteral("Volba %1 potřebuje hodnotu.").arg(argument));
            const QString value = arguments.at(++i);
            if (argument == QLatin1String("--database")) {
                request.database = value;
            } else if (argument == QLatin1String("--pdf")) {
                request.pdf = value;
            } else if (argument == QLatin1String("--xlsx") || argument == QLatin1String("--csv")) {
                (argument == QLatin1String("--xlsx") ? request.xlsx : request.csv) = value;
            } else if (argument == QLatin1String("--firm")) {
                bool number = false;
                request.firm = value.toInt(&number);
                if (!number || request.firm < 0)
                    return wrong(QStringLiteral("Volba --firm potřebuje klíč firmy PCO (číslo), ne „%1“.").arg(value));
            } else {
                const QDate date = ursa::parseDateText(value);
                if (!date.isValid())
                    return wrong(
                        QStringLiteral("Neplatné datum u volby %1: %2 (má být dd.mm.rrrr).").arg(argument, value));
                if (argument == QLatin1String("--date")) {
                    request.day = true;
                    request.from = request.to = date;
                } else {
                    (argument == QLatin1String("--from") ? request.from : request.to) = date;
                }
            }
        } else if (argument == QLatin1String("--prices")) {
            request.prices = true;
        } else if (argument == QLatin1String("--contract")) {
            request.contract = true;
        } else if (argument.startsWith(QLatin1String("--"))) {
            return wrong(QStringLiteral("Neznámá volba: %1").arg(argument));
        } else if (!request.report.isEmpty()) {
            return wrong(QStringLiteral("Nadbytečný argument: %1").arg(argument));
        } else if (!reports.contains(argument)) {
            return wrong(QStringLiteral("Neznámá sestava: %1").arg(argument));
        } else {
            request.report = argument;
            if (request.report == QLatin1String("protocol")) {
                bool number = false;
                const QString key = i + 1 < arguments.size() ? arguments.at(++i) : QString();
                request.inspection = key.toInt(&number);
                if (!number)
                    return wrong(QStringLiteral("Sestava protocol potřebuje klíč kontroly (číslo), ne „%1“.").arg(key));
            }
            if (request.report == QLatin1String("history") || request.report == QLatin1String("zones")) {
                bool number = false;
                const QString key = i + 1 < arguments.size() ? arguments.at(++i) : QString();
                request.sysobj = key.toInt(&number);
                if (!number)
                    return wrong(QStringLiteral("Sestava %1 potřebuje klíč instalovaného systému (číslo), ne „%2“.")
                                     .arg(request.report, key));
            }
        }
    }
    const bool list = request.report == QLatin1String("planned") || request.report == QLatin1String("performed");
    if (request.report.isEmpty())
        return wrong(QStringLiteral("Chybí sestava."));
    if (request.database.isEmpty())
        return wrong(QStringLiteral("Chybí volba --database."));
    const bool spreadsheet = !request.xlsx.isEmpty() || !request.csv.isEmpty();
    if (int(!request.pdf.isEmpty()) + int(!request.xlsx.isEmpty()) + int(!request.csv.isEmpty()) > 1)
        return wrong(QStringLiteral("Zadejte jen jednu z voleb --pdf, --xlsx a --csv."));
    if (request.pdf.isEmpty() && !spreadsheet)
        return wrong(QStringLiteral("Chybí volba --pdf (nebo --xlsx či --csv)."));
    if (spreadsheet && !spreadsheetReports.contains(request.report))
        return wrong(
            QStringLiteral("Volby --xlsx a --csv patří jen k sestavám %1.").arg(spreadsheetReports.join(", ")));
    if (request.prices && request.report != QLatin1String("performed")
        && !(spreadsheet && request.report == QLatin1String("customers")))
        return wrong(QStringLiteral("Volba --prices patří jen k sestavě performed (s --xlsx a --csv i customers)."));
    if (request.contract && request.report != QLatin1String("customers"))
        return wrong(QStringLiteral("Volba --contract patří jen k sestavě customers."));
    const bool notice = request.report == QLatin1String("pco-notice");
    if (const QString problem = ursa::pcoNoticeOptionsProblem(notice, request.day, request.from, request.to,
                                                              request.firm != ursa::PcoNoticeRequest::allFirms);
        !problem.isEmpty())
        return wrong(problem);
    if (!list && !notice && (request.from.isValid() || request.to.isValid()))
        return wrong(QStringLiteral("Volby --from a --to patří jen k sestavám planned, performed a pco-notice."));
    if (request.from.isValid() && request.to.isValid() && request.from > request.to)
        return wrong(QStringLiteral("Datum --from %1 je až po datu --to %2.")
                         .arg(ursa::dateText(request.from), ursa::dateText(request.to)));
    return request;
}

// The spreadsheet the request asks for (--xlsx or --csv), or nullopt for a PDF.
std::optional<ursa::SpreadsheetRequest> spreadsheetRequest(const Request &request)
{
    if (request.xlsx.isEmpty() && request.csv.isEmpty())
        return std::nullopt;
    return ursa::SpreadsheetRequest{request.report,
                                    request.xlsx.isEmpty() ? request.csv : request.xlsx,
                                    !request.xlsx.isEmpty(),
                                    request.from,
                                    request.to,
                                    request.prices,
                                    request.contract,
                                    request.sysobj};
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
    // The report reads the rows a page at a time as it lays them out: a history of any
    // length prints without a copy of it in memory. A failed read ends the report.
    table.setKeys(
        ursa::readInspectionKeys(session.tMain(), filter),
        [&session, &table](const QList<int> &keys) { return ursa::readInspectionRows(session.tMain(), table, keys); },
        0, false);
    auto rows = std::make_shared<ursa::MemoryTableRows>(table);
    if (mode == InspectionListMode::Planned)
        return ursa::plannedInspectionsReport(rows, ursa::PlannedPrintOptions{});
    return ursa::performedInspectionsReport(rows, request.prices);
}

} // namespace

int main(int argc, char *argv[])
{
    ursa::installToolWarningFilter();
    // The tool never shows a window; it needs the GUI library only for fonts and the PDF.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (const std::optional<int> answered = ursa::answerHelpOrVersion(app.arguments().mid(1), programUsage))
        return *answered;
    QString problem;
    const std::optional<Request> request = parse(app.arguments().mid(1), &problem);
    if (!request)
        return usage(problem);
    ursa::ConsoleMessages messages;
    const std::optional<ursa::SpreadsheetRequest> sheet = spreadsheetRequest(*request);
    // Nothing is touched when the output is refused.
    if (const QString refusal = sheet ? ursa::spreadsheetRequestRefusal(*sheet, request->database)
                                      : ursa::pdfOutputRefusal(request->pdf, request->database);
        !refusal.isEmpty()) {
        messages.error(refusal);
        return 2;
    }

    ursa::Session session(messages);
    ursa::MemoryTable table(ursa::inspectionListFields());
    if (!ursa::openToolSession(session, request->database))
        return 1;
    try {
        if (!ursa::requireDatabaseVersion(session))
            return 1;
        // After the first attach, whose engine installs handlers of its own: a signal stops
        // the work at the next row or page.
        ursa::TerminationSignals termination;
        bool stopped = false;
        QObject::connect(&termination, &ursa::TerminationSignals::received, [&stopped] { stopped = true; });
        // A signal held back by whoever started the tool (blocked) comes now, to these handlers.
        sigset_t held;
        sigemptyset(&held);
        for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&held, signalNumber);
        pthread_sigmask(SIG_UNBLOCK, &held, nullptr);
        const auto goOn = [&stopped](int, int) {
            QCoreApplication::processEvents();
            return !stopped;
        };
        if (sheet)
            return ursa::writeReportSpreadsheet(session, messages, *sheet, [&goOn] { return goOn(0, 0); });
        // The temporary file is made before the work, so that an output that cannot be
        // written fails at once.
        ursa::PdfFile pdf(request->pdf);
        if (!pdf.open()) {
            messages.error(pdf.error());
            return 1;
        }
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
            if (request->report == QLatin1String("zones")) {
                if (const QString refusal = ursa::zoneTableRefusal(session.tMain(), request->sysobj);
                    !refusal.isEmpty()) {
                    messages.error(refusal);
                    return 1;
                }
            }
            report = request->report == QLatin1String("history")
                         ? ursa::systemHistoryReport(ursa::systemHistoryLines(session.tMain(), request->sysobj))
                         : ursa::prepareZoneTableReport(session, request->sysobj, QDate::currentDate());
        } else if (request->report == QLatin1String("protocol") || request->report == QLatin1String("pco-notice")) {
            const QString refusal =
                request->report == QLatin1String("protocol")
                    ? ursa::readProtocolReport(session.tMain(), request->inspection, report)
                    : ursa::readPcoNoticeReport(session.tMain(), {request->from, request->to, request->firm}, report);
            if (!refusal.isEmpty()) {
                messages.error(refusal);
                return 1;
            }
        } else {
            report = inspectionReport(session, *request, table);
        }
        const ursa::ReportDocument document = ursa::layoutReport(report, goOn);
        if (!pdf.write(document, goOn)) {
            messages.error(stopped ? QStringLiteral("Přerušeno, soubor %1 nebyl zapsán.").arg(request->pdf)
                                   : pdf.error());
            return 1;
        }
    } catch (const ursa::LayoutCancelled &) {
        messages.error(QStringLiteral("Přerušeno, soubor %1 nebyl zapsán.").arg(request->pdf));
        return 1;
    } catch (const ursa::db::DbError &error) {
        messages.error(error.message());
        return 1;
    }
    return 0;
}
