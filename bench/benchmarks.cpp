// ursa-bench: one of Ursa's main jobs on a generated database, timed against the plain
// queries or inserts that fetch or write the same rows with a prepared statement.
//
//   ursa-bench JOB DATABASE
//
// JOB is tree, planned, planned-filtered, performed, planned-first-screen, performed-first-screen,
// search, report or planning (planning changes
// the database: give it a copy). Prints one line: job, seconds, baseline seconds, ratio,
// peak RSS in MB of this process.

#include "app/session.h"
#include "customers/customertree.h"
#include "customers/registersearch.h"
#include "data/memorytable.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionlisttab.h"
#include "inspections/planning.h"
#include "platform/db/dberror.h"
#include "platform/db/money.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "reports/customerreport.h"
#include "reports/reportdocument.h"
#include "reports/reportlayout.h"
#include "tools/consolemessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

using namespace ursa;

namespace {

double seconds(const std::function<void()> &job)
{
    QElapsedTimer clock;
    clock.start();
    job();
    return clock.nsecsElapsed() / 1e9;
}

// Fetches every row and column of a query, as the least any copy of it must do.
qint64 fetchAll(db::Transaction &t, const QString &sql, const QVariantList &values = {})
{
    db::Statement q(t, sql);
    q.bindAll(values);
    qint64 cells = 0;
    for (q.execute(); q.hasRow(); q.next()) {
        for (int column = 0; column < q.columnCount(); ++column)
            cells += q.isNull(column) ? 0 : q.text(column).size();
    }
    q.close();
    return cells;
}

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct Timing
{
    double program = 0;
    double baseline = 0;
};

Timing treeLoad(Session &session)
{
    db::Transaction &t = session.tMain();
    Timing timing;
    timing.baseline = seconds([&] {
        t.start();
        fetchAll(t, QStringLiteral("select MAININDEX, NAZEV, ENABLED from ZAKAZNIC order by NAZEV"));
        fetchAll(t, QStringLiteral("select ZAKAZNIK, NAZEV, MAININDEX, ENABLED, SMLOUVA from OBJEKTY order by NAZEV"));
        fetchAll(t, QStringLiteral("select SO.OBJEKT, SO.MAININDEX, SO.DISABLED, SO.PLANOVAT, S.NAZEV from SYSOBJ SO, "
                                   "SYSTEMY S where S.MAININDEX = SO.SYSTEM order by S.NAZEV"));
        t.commit();
    });
    QTreeWidget tree;
    timing.program = seconds([&] {
        t.start();
        loadCustomerTree(&tree, t, [] {});
        t.commit();
    });
    return timing;
}

FiltrKontrol benchFilter(InspectionListMode mode, bool filtered)
{
    FiltrKontrol filter = FiltrKontrol::unfiltered(mode);
    if (filtered) {
        filter.zone = 1;
        filter.technician = 0;
    }
    return filter;
}

// Lets the list's thread deliver the keys of the whole list.
void waitForWholeList(InspectionListTab &tab)
{
    while (tab.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// The whole list: the program's reload until every key is read, against the database
// sorting the keys of the same rows (the least the list's order needs).
Timing listReload(Session &session, InspectionListMode mode, bool filtered)
{
    const FiltrKontrol filter = benchFilter(mode, filtered);
    const InspectionQuery keys = inspectionKeyQuery(filter);
    db::Transaction &t = session.tMain();
    Timing timing;
    timing.baseline = seconds([&] {
        t.start();
        fetchAll(t, keys.sql, keys.values);
        t.commit();
    });
    InspectionListTab tab(session, mode);
    tab.setFilter(filter);
    timing.program = seconds([&] {
        tab.ObnovitSeznamKontrol(0);
        waitForWholeList(tab);
    });
    return timing;
}

// Until the list shows its last rows (where it opens), against the database reading the
// same rows: their keys from the first shown row's date on and the shown rows' columns.
Timing listFirstScreen(Session &session, InspectionListMode mode)
{
    const FiltrKontrol filter = FiltrKontrol::unfiltered(mode);
    InspectionListTab tab(session, mode);
    tab.setFilter(filter);
    Timing timing;
    timing.program = seconds([&] { tab.ObnovitSeznamKontrol(0); });
    const MemoryTable &list = *tab.table();
    const QString dateField =
        mode == InspectionListMode::Performed ? QStringLiteral("DATUMP") : QStringLiteral("DATUM");
    const QDate from = list.isEmpty() ? QDate() : list.value(0, dateField).toDate();
    QVariantList shown;
    for (int row = std::max(0, list.size() - 50); row < list.size(); ++row)
        shown << list.keyOf(row);
    waitForWholeList(tab);
    const InspectionQuery keys = inspectionKeyQuery(filter, from);
    db::Transaction &t = session.tMain();
    timing.baseline = seconds([&] {
        t.start();
        fetchAll(t, keys.sql, keys.values);
        fetchAll(t, inspectionRowsSql(shown.size()), shown);
        t.commit();
    });
    return timing;
}

Timing search(Session &session)
{
    db::Transaction &t = session.tMain();
    Timing timing;
    timing.baseline = seconds([&] {
        t.start();
        fetchAll(t, QStringLiteral("select * from ZAKAZNIC"));
        fetchAll(t, QStringLiteral("select * from OBJEKTY"));
        t.commit();
    });
    SearchInput input;
    input.text = QStringLiteral("čermák");
    timing.program = seconds([&] { searchRegister(t, input); });
    return timing;
}

// Plans about two years ahead, then inserts the same rows again, as plain
// prepared inserts in one transaction, and undoes them.
class CountingHost : public PlanningHost
{
public:
    std::optional<ChainStart> chooseChainStart(const PlannedSystem &, const QDate &) override { return std::nullopt; }
    void runStarted(int) override {}
    void systemPlanned(const PlannedSystem &system, const SystemResult &result) override
    {
        for (const GeneratedInspection &row : result.rows)
            rows.append({system.key, row});
    }
    void runFinished(bool) override {}

    QList<std::pair<int, GeneratedInspection>> rows;
};

Timing planning(Session &session)
{
    db::Transaction &t = session.tMain();
    t.start();
    db::Statement::run(t, QStringLiteral("update URSACFG set DOPREDU = 720 where MAININDEX = 1"));
    t.commit();
    CountingHost host;
    Timing timing;
    timing.program = seconds([&] { SpustitPlanovani(session, host, QDate::currentDate()); });
    timing.baseline = seconds([&] {
        t.start();
        db::Statement insert(t, QStringLiteral("insert into OPRAVY (SYSOBJ, DATUM, PRACOVNIK, TYP, CENA, AUTOGENER, "
                                               "KONT_CNT, SLOUCITS, HOTOVO, DATUMP, POZN) values (?, ?, 0, ?, ?, 1, ?, "
                                               "0, 0, null, null)"));
        for (const auto &[sysobj, row] : host.rows) {
            insert.bindAll({sysobj, row.datum, row.typ, QVariant::fromValue(Money::fromCrowns(1200)), row.kontCnt});
            insert.execute();
        }
        insert.close();
        t.commit();
    });
    QTextStream(stderr) << "planning: " << host.rows.size() << " rows" << Qt::endl;
    return timing;
}

// The customer list report for all customers laid out into pages; the baseline is the
// report's query alone. Prints the pages per second on the error output.
Timing customerReport(Session &session)
{
    db::Transaction &t = session.tMain();
    Timing timing;
    timing.baseline = seconds([&] {
        t.start();
        readCustomerListRows(t, CustomerListSelection{});
        t.commit();
    });
    int pages = 0;
    timing.program = seconds([&] {
        t.start();
        const auto rows = readCustomerListRows(t, CustomerListSelection{});
        t.commit();
        pages = int(layoutReport(customerListReport(rows)).pages.size());
    });
    QTextStream(stderr) << "report: " << pages << " pages, " << QString::number(pages / timing.program, 'f', 0)
                        << " pages/s" << Qt::endl;
    return timing;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("Použití: ursa-bench tree|planned|planned-filtered|performed|planned-first-screen|"
                   "performed-first-screen|search|planning|report DATABÁZE\n",
                   stderr);
        return 2;
    }
    const QString job = args.at(1);
    ConsoleMessages messages;
    Session session(messages);
    Timing timing;
    try {
        session.open({args.at(2), {}, {}});
        if (job == QLatin1String("tree"))
            timing = treeLoad(session);
        else if (job == QLatin1String("planned"))
            timing = listReload(session, InspectionListMode::Planned, false);
        else if (job == QLatin1String("planned-filtered"))
            timing = listReload(session, InspectionListMode::Planned, true);
        else if (job == QLatin1String("performed"))
            timing = listReload(session, InspectionListMode::Performed, false);
        else if (job == QLatin1String("performed-first-screen"))
            timing = listFirstScreen(session, InspectionListMode::Performed);
        else if (job == QLatin1String("planned-first-screen"))
            timing = listFirstScreen(session, InspectionListMode::Planned);
        else if (job == QLatin1String("search"))
            timing = search(session);
        else if (job == QLatin1String("planning"))
            timing = planning(session);
        else if (job == QLatin1String("report"))
            timing = customerReport(session);
        else
            return 2;
        session.close();
    } catch (const db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << job << ' ' << QString::number(timing.program, 'f', 3) << ' '
                        << QString::number(timing.baseline, 'f', 3) << ' '
                        << QString::number(timing.program / std::max(timing.baseline, 1e-6), 'f', 2) << ' '
                        << QString::number(peakRssMb(), 'f', 0) << Qt::endl;
    return 0;
}
