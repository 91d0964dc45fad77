// ursa-bench: one of Ursa's main jobs on a generated database, timed against the least work
// the database needs for the same result.
//
//   ursa-bench JOB DATABASE
//
// JOB is tree, tree-accessible, tree-expand-all, planned, planned-filtered, performed,
// planned-first-screen, performed-first-screen, calendar-month, search, report or planning. The program's
// part and its baseline run several times each (5, or 3 when the program's first run takes
// over 10 s), in alternating order, so that neither always meets the warmer cache. Prints
// one line:
//
//   job runs wall wall_baseline wall_ratio cpu cpu_baseline cpu_ratio rss_MB
//
// the medians of the wall-clock and CPU seconds of both sides, the ratios of the medians and
// the peak resident memory of the process during the program's runs. CPU time is the whole process's: the database
// engine is embedded, so its threads count, and so do the program's own (the list's reading
// of the whole list). Each run's times and what the job counted go to the error output.
//
// planning works on fresh copies of DATABASE made beside it (one for each run of either
// side) and leaves DATABASE as it was. tree-accessible needs the accessibility bridge: a
// platform that has one (xcb), QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 and a D-Bus session bus
// that starts the AT-SPI bus (scripts/bench runs it so). The platform is offscreen unless
// QT_QPA_PLATFORM says otherwise.

#include "app/session.h"
#include "customers/customertree.h"
#include "customers/registersearch.h"
#include "data/memorytable.h"
#include "inspections/calendarboard.h"
#include "inspections/calendartab.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionlisttab.h"
#include "inspections/planning.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "reports/customerreport.h"
#include "reports/reportdata.h"
#include "reports/reportdefinition.h"
#include "reports/reportdocument.h"
#include "reports/reportfonts.h"
#include "reports/reportlayout.h"
#include "tools/consolemessages.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>

using namespace ursa;

namespace {

// A job that cannot be measured honestly (a message shown, the bridge missing); the
// message says why.
class JobFailed : public std::runtime_error
{
public:
    explicit JobFailed(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

void note(const QString &job, const QString &text)
{
    QTextStream(stderr) << job << ": " << text << Qt::endl;
}

// The messages of the program on the error output; a job that showed one failed somewhere,
// and its times do not count.
class BenchMessages : public ConsoleMessages
{
public:
    void notice(const QString &text, const QString &title, Icon icon) override
    {
        ++shown;
        ConsoleMessages::notice(text, title, icon);
    }
    Answer question(const QString &text, const QString &title, Buttons buttons, Icon icon) override
    {
        ++shown;
        return ConsoleMessages::question(text, title, buttons, icon);
    }
    void error(const QString &text) override
    {
        ++shown;
        ConsoleMessages::error(text);
    }

    int shown = 0;
};

// ---------------------------------------------------------------- measuring

struct Sample
{
    double wall = 0;
    double cpu = 0;
};

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

Sample measure(const std::function<void()> &work)
{
    const double cpu = processCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    work();
    return {double(clock.nsecsElapsed()) / 1e9, processCpuSeconds() - cpu};
}

// One side of a job: one run, timed by measure() inside, with any preparation untimed.
using Side = std::function<Sample()>;

struct Job
{
    Side program;
    Side baseline;
};

struct Samples
{
    QList<Sample> program;
    QList<Sample> baseline;
    double programPeakMb = 0; // the highest resident memory during a run of the program
};

// Starts the peak of the process's resident memory again from what it holds now (Linux:
// VmHWM), so that the program's peak leaves out what a baseline used before it.
void restartPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMemoryMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

Sample runProgram(const Job &job, Samples &samples)
{
    restartPeakMemory();
    const Sample sample = job.program();
    samples.programPeakMb = std::max(samples.programPeakMb, peakMemoryMb());
    return sample;
}

// Runs both sides `runs` times, the program first in even runs and the baseline first in
// odd ones. The first run is the program's, so a baseline may take what it needs of the
// program's result from it (the rows a planning run wrote, the first shown row's date).
Samples runJob(const Job &job)
{
    Samples samples;
    int runs = 5;
    for (int run = 0; run < runs; ++run) {
        if (run % 2 == 0) {
            samples.program << runProgram(job, samples);
            if (run == 0 && samples.program.first().wall > 10)
                runs = 3;
            samples.baseline << job.baseline();
        } else {
            samples.baseline << job.baseline();
            samples.program << runProgram(job, samples);
        }
    }
    return samples;
}

double median(const QList<Sample> &samples, double Sample::*part)
{
    QList<double> values;
    for (const Sample &sample : samples)
        values << sample.*part;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 == 1 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

QString secondsText(double seconds)
{
    return QString::number(seconds, 'f', 3);
}

QString ratioText(double part, double whole)
{
    return QString::number(part / std::max(whole, 1e-6), 'f', 2);
}

void printRuns(const QString &job, const Samples &samples)
{
    for (const auto &[side, list] : {std::pair{"program", &samples.program}, {"baseline", &samples.baseline}}) {
        QStringList wall, cpu;
        for (const Sample &sample : *list) {
            wall << secondsText(sample.wall);
            cpu << secondsText(sample.cpu);
        }
        QTextStream(stderr) << job << " runs, " << side << ": wall " << wall.join(QLatin1Char(' ')) << ", cpu "
                            << cpu.join(QLatin1Char(' ')) << Qt::endl;
    }
}

// Keeps what the baselines read, so that no reading is left out as unused.
qint64 readSink = 0;

// ---------------------------------------------------------------- plain reading

// How a baseline reads a column: as the program reads it, or not at all.
enum class Read { Integer, Text, Value, Skip };

// Fetches every row of a query and reads its columns as given (the columns past the list
// are not read).
qint64 fetchRows(db::Transaction &t, const QString &sql, const QList<Read> &reads, const QVariantList &values = {})
{
    db::Statement q(t, sql);
    q.bindAll(values);
    qint64 rows = 0;
    for (q.execute(); q.hasRow(); q.next()) {
        ++rows;
        for (qsizetype column = 0; column < reads.size(); ++column) {
            switch (reads.at(column)) {
            case Read::Integer:
                readSink += q.integer(int(column));
                break;
            case Read::Text:
                readSink += q.text(int(column)).size();
                break;
            case Read::Value:
                readSink += q.value(int(column)).isValid() ? 1 : 0;
                break;
            case Read::Skip:
                break;
            }
        }
    }
    q.close();
    readSink += rows;
    return rows;
}

QList<Read> repeated(Read read, int count)
{
    return QList<Read>(count, read);
}

// Runs the reading in a transaction of its own, as the program's parts do.
Sample measureReading(db::Transaction &t, const std::function<void()> &read)
{
    return measure([&] {
        t.start();
        read();
        t.commit();
    });
}

// Until the posted work of a load (layout, painting, accessibility events) is done.
void settle()
{
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- the customer tree

// The start of the tree exactly as the program reads it (no order: the tree sorts its nodes
// itself), each column read as the program reads it: the customers, which customers have
// objects (and one under contract), whether an installed system lacks its object.
void fetchTreeStart(db::Transaction &t)
{
    using R = Read;
    fetchRows(t, QStringLiteral("select mainindex,nazev,enabled from ZAKAZNIC"), {R::Integer, R::Text, R::Integer});
    fetchRows(
        t, QStringLiteral("select zakaznik, max(iif(enabled=1 and smlouva<>0, 1, 0)) from OBJEKTY group by zakaznik"),
        {R::Integer, R::Integer});
    fetchRows(t,
              QStringLiteral("select first 1 SYSOBJ.objekt from SYSOBJ join SYSTEMY on SYSTEMY.MAININDEX=SYSOBJ.SYSTEM"
                             " where not exists (select 1 from OBJEKTY where OBJEKTY.MAININDEX=SYSOBJ.OBJEKT)"),
              {R::Integer});
}

// The rest of the tree ("Rozbalit vše"): every object and every installed system with a
// catalogue system, as the program reads them.
void fetchTreeChildren(db::Transaction &t)
{
    using R = Read;
    fetchRows(t, QStringLiteral("select zakaznik,nazev,mainindex,enabled,smlouva from OBJEKTY"),
              {R::Integer, R::Text, R::Integer, R::Integer, R::Integer});
    fetchRows(t,
              QStringLiteral("select SYSOBJ.objekt as objekt, SYSOBJ.mainindex as mainindex,"
                             " SYSOBJ.disabled as disabled, SYSOBJ.planovat as planovat,"
                             " SYSTEMY.NAZEV as NAZEV from SYSOBJ join SYSTEMY on SYSTEMY.MAININDEX=SYSOBJ.SYSTEM"),
              {R::Integer, R::Integer, R::Integer, R::Integer, R::Text});
}

// Waits (up to ten seconds) until the accessibility bridge is on: it comes on once the
// AT-SPI bus has answered the program.
bool waitForAccessibility()
{
    QElapsedTimer clock;
    clock.start();
    while (!QAccessible::isActive() && clock.elapsed() < 10000) {
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
    }
    return QAccessible::isActive();
}

enum class TreeJob {
    Start,           // the tree's start into an empty, shown tree
    StartAccessible, // the same with the accessibility bridge on
    ExpandAll,       // after the start, the children of every customer
};

// The customer tree of the register (CustomerTree, shown), until the work the load posted
// (layout, painting, accessibility) is done, against the queries of the same rows.
void treeLoad(Session &session, const QString &job, TreeJob kind, const std::function<void(const Job &)> &run)
{
    CustomerTree tree(session);
    tree.resize(800, 600);
    tree.show();
    settle();
    if (kind == TreeJob::StartAccessible && !waitForAccessibility()) {
        throw JobFailed(QStringLiteral("most přístupnosti (AT-SPI) se nezapnul: je třeba platforma xcb, "
                                       "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 a sběrnice D-Bus sezení se spuštěnou "
                                       "sběrnicí AT-SPI"));
    }
    note(job, QStringLiteral("platform %1, accessibility bridge %2")
                  .arg(QGuiApplication::platformName(),
                       QAccessible::isActive() ? QStringLiteral("on") : QStringLiteral("off")));
    db::Transaction &t = session.tMain();
    const auto start = [&] {
        t.start();
        tree.load(t, {});
        t.commit();
        settle();
    };
    Side program;
    Side baseline;
    if (kind == TreeJob::ExpandAll) {
        program = [&] {
            tree.clear();
            start();
            return measure([&] {
                if (!tree.fetchAllChildren())
                    throw JobFailed(QStringLiteral("strom se nenačetl celý"));
                settle();
            });
        };
        baseline = [&] { return measureReading(t, [&] { fetchTreeChildren(t); }); };
    } else {
        program = [&] {
            // The program starts with an empty tree.
            tree.clear();
            settle();
            return measure(start);
        };
        baseline = [&] { return measureReading(t, [&] { fetchTreeStart(t); }); };
    }
    run({program, baseline});
    int children = 0;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        children += tree.topLevelItem(i)->childCount();
    note(job, QStringLiteral("%1 customers, %2 objects in the tree").arg(tree.topLevelItemCount()).arg(children));
}

// ---------------------------------------------------------------- the inspection lists

FiltrKontrol benchFilter(InspectionListMode mode, bool filtered)
{
    FiltrKontrol filter = FiltrKontrol::unfiltered(mode);
    if (filtered) {
        filter.zone = 1;
        filter.technician = 0;
    }
    return filter;
}

// Lets the list's thread deliver the keys of the whole list (the main thread sleeps).
void waitForWholeList(InspectionListTab &tab)
{
    if (!tab.isLoading())
        return;
    QEventLoop wait;
    QObject::connect(&tab, &InspectionListTab::loaded, &wait, &QEventLoop::quit);
    wait.exec();
}

// The whole list: the program's reload until every key is read, against the database
// sorting the keys of the same rows (the least the list's order needs).
Job listReload(Session &session, InspectionListTab &tab, const FiltrKontrol &filter)
{
    tab.setFilter(filter);
    return {[&tab] {
                return measure([&tab] {
                    tab.ObnovitSeznamKontrol(0);
                    waitForWholeList(tab);
                });
            },
            [&session, keys = inspectionKeyQuery(filter)] {
                db::Transaction &t = session.tMain();
                return measureReading(t, [&] { fetchRows(t, keys.sql, {Read::Integer}, keys.values); });
            }};
}

// What the first screen of a list shows: the date of its first shown row and the keys of
// the shown rows (the last 50, where the list opens).
struct FirstScreen
{
    QDate from;
    QVariantList keys;
};

constexpr int shownRows = 50;

// Until the list shows its last rows (where it opens), against the database reading the
// same rows: the keys from the first shown row's date on (in the list's order) and the
// shown rows' columns.
Job listFirstScreen(Session &session, InspectionListTab &tab, InspectionListMode mode, FirstScreen &screen)
{
    tab.setFilter(FiltrKontrol::unfiltered(mode));
    return {[&tab, &screen, mode] {
                const Sample sample = measure([&tab] { tab.ObnovitSeznamKontrol(0); });
                if (screen.keys.isEmpty()) {
                    const MemoryTable &list = *tab.table();
                    const int first = std::max(0, list.size() - shownRows);
                    const QString dateField =
                        mode == InspectionListMode::Performed ? QStringLiteral("DATUMP") : QStringLiteral("DATUM");
                    if (!list.isEmpty())
                        screen.from = list.value(first, dateField).toDate();
                    for (int row = first; row < list.size(); ++row)
                        screen.keys << list.keyOf(row);
                }
                waitForWholeList(tab);
                return sample;
            },
            [&session, &screen, mode] {
                const InspectionQuery keys = inspectionKeyQuery(FiltrKontrol::unfiltered(mode), screen.from);
                db::Transaction &t = session.tMain();
                return measureReading(t, [&] {
                    fetchRows(t, keys.sql, {Read::Integer}, keys.values);
                    fetchRows(t, inspectionRowsSql(screen.keys.size()),
                              repeated(Read::Value, int(inspectionListFields().size())), screen.keys);
                });
            }};
}

// ---------------------------------------------------------------- the calendar

// The calendar's month of today: the tab reads the month's visits and lanes and lays out a
// cell for each technician and day with the visits in it; the baseline fetches the same
// visits with the same bound dates, each column read.
Job calendarMonth(Session &session, CalendarTab &tab, qsizetype &visits)
{
    tab.setSpan(CalendarSpan::Month);
    return {[&tab, &visits] {
                const Sample sample = measure([&tab] {
                    tab.showCurrent();
                    settle();
                });
                visits = tab.board()->view().visits.size();
                return sample;
            },
            [&session] {
                const CalendarPeriod period = calendarPeriod(CalendarSpan::Month, QDate::currentDate());
                FiltrKontrol filter = FiltrKontrol::unfiltered(InspectionListMode::Planned);
                filter.dateFrom = period.first;
                filter.dateTo = period.last;
                const InspectionQuery query = calendarVisitQuery(filter);
                db::Transaction &t = session.tMain();
                return measureReading(t, [&] { fetchRows(t, query.sql, repeated(Read::Value, 10), query.values); });
            }};
}

// ---------------------------------------------------------------- search and report

// The search reads every customer and object and matches its line in the program; the
// baseline fetches the same rows in the same order with the columns the lines are made of.
Job search(Session &session, qsizetype &hits)
{
    return {[&session, &hits] {
                SearchInput input;
                input.text = QStringLiteral("čermák");
                return measure([&] { hits = searchRegister(session.tMain(), input).size(); });
            },
            [&session] {
                db::Transaction &t = session.tMain();
                return measureReading(t, [&] {
                    fetchRows(t,
                              QStringLiteral("select NAZEV, ADRESA1, ADRESA2, ADRESA3, ODPOSOBA, TEL, GSM, FAX, "
                                             "EMAIL, ICO, MAININDEX from ZAKAZNIC order by MAININDEX"),
                              repeated(Read::Text, 10));
                    fetchRows(t,
                              QStringLiteral("select NAZEV, ADRESA1, ADRESA2, ADRESA3, KONTOSOBA, TEL, GSM, FAX, "
                                             "EMAIL, MAININDEX from OBJEKTY order by MAININDEX"),
                              repeated(Read::Text, 9));
                });
            }};
}

// Measures, once each, the texts that the report prints for its rows, in the font of the item
// that prints them, on the device the layout measures with: a label (caption, title, footer
// line) once in all, a group header's fields whenever its key changes, a detail's fields on
// every row. An empty text prints nothing and is not measured. Page numbers and the lines
// that repeat a group on the next page ("(pokračování)") depend on the layout itself and are
// left out.
void measurePrintedTexts(const ReportDefinition &report)
{
    // The widths measured so far by font: a text that repeats (a caption, a frequent name)
    // is measured the first time only.
    std::vector<std::pair<ReportFont, QHash<QString, double>>> measured;
    const auto measureText = [&measured](const QString &text, const ReportFont &font) {
        if (text.isEmpty())
            return;
        auto widths = std::find_if(measured.begin(), measured.end(),
                                   [&font](const auto &fontWidths) { return fontWidths.first == font; });
        if (widths == measured.end())
            widths = measured.insert(measured.end(), {font, {}});
        if (!widths->second.contains(text))
            widths->second.insert(text, reportFontMetrics(font).horizontalAdvance(text));
    };
    const std::function<void(const ReportBand &)> measureLabels = [&](const ReportBand &band) {
        if (!band.enabled)
            return;
        for (const ReportItem &item : band.items) {
            if (item.enabled && item.kind == ReportItem::Kind::Label)
                measureText(item.text, item.font);
        }
        for (const ReportBand &child : band.children)
            measureLabels(child);
    };
    for (const ReportBand &band : report.bands)
        measureLabels(band);
    const ReportData &rows = *report.data;
    const std::function<void(const ReportBand &, int)> measureRow = [&](const ReportBand &band, int row) {
        if (!band.enabled)
            return;
        for (const ReportItem &item : band.items) {
            if (!item.enabled || item.kind != ReportItem::Kind::Expression)
                continue;
            // The fields joined by blanks, as the item prints them.
            QString text;
            for (const QString &field : item.fields) {
                if (&field != &item.fields.first())
                    text += QLatin1Char(' ');
                text += rows.text(row, field);
            }
            measureText(text, item.font);
        }
        for (const ReportBand &child : band.children)
            measureRow(child, row);
    };
    std::map<const ReportBand *, QString> groupKeys;
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (const ReportBand &band : report.bands) {
            if (band.kind == BandKind::GroupHeader) {
                const QString key = band.groupKey(row);
                const auto known = groupKeys.find(&band);
                if (known != groupKeys.end() && known->second == key)
                    continue;
                groupKeys[&band] = key;
                measureRow(band, row);
            } else if (band.kind == BandKind::Detail) {
                measureRow(band, row);
            }
        }
    }
    for (const auto &[font, widths] : measured)
        readSink += widths.size();
}

// The customer list report for all customers, read and laid out into pages. The baseline is
// the least work the same pages need: the report's rows fetched as text and held (a row's
// texts are needed where the row is placed, a group's key across rows), and each distinct
// text the report prints measured once in its item's font (measurePrintedTexts): no layout can
// place a text without knowing its width. The report's definition, made from the fetched rows,
// says which texts those are; the page numbers and the "(pokračování)" lines are left out, so
// the baseline is if anything less than the least work.
Job customerReport(Session &session, int &pages)
{
    return {[&session, &pages] {
                return measure([&] {
                    const auto rows = readCustomerListRows(session.tMain(), CustomerListSelection{});
                    pages = int(layoutReport(customerListReport(rows)).pages.size());
                });
            },
            [&session] {
                db::Transaction &t = session.tMain();
                return measure([&] {
                    t.start();
                    db::Statement q(
                        t,
                        QStringLiteral("select Z.NAZEV as NZAK, Z.ADRESA1 as ZA1, Z.ADRESA2 as ZA2, Z.ADRESA3 as ZA3, "
                                       "Z.ODPOSOBA as ZKONT, Z.TEL as ZTEL, Z.GSM as ZGSM, Z.EMAIL as ZEMAIL, "
                                       "Z.SMLOUVA as ZSMLOUVA, O.NAZEV as NOBJ, O.ADRESA1 as OA1, O.ADRESA2 as OA2, "
                                       "O.ADRESA3 as OA3, O.KONTOSOBA as OKONT, O.TEL as OTEL, O.GSM as OGSM, "
                                       "O.EMAIL as OEMAIL, O.SMLOUVA as OSMLOUVA "
                                       "from ZAKAZNIC Z left join OBJEKTY O on Z.MAININDEX = O.ZAKAZNIK "
                                       "order by Z.NAZEV, O.NAZEV"));
                    q.execute();
                    QStringList fields;
                    for (int column = 0; column < q.columnCount(); ++column)
                        fields << q.columnName(column);
                    auto rows = std::make_shared<TextRows>(fields);
                    for (; q.hasRow(); q.next()) {
                        QStringList row;
                        row.reserve(fields.size());
                        for (int column = 0; column < fields.size(); ++column)
                            row << q.text(column);
                        rows->append(std::move(row));
                    }
                    q.close();
                    t.commit();
                    measurePrintedTexts(customerListReport(rows));
                });
            }};
}

// ---------------------------------------------------------------- planning

class CountingHost : public PlanningHost
{
public:
    std::optional<ChainStart> chooseChainStart(const PlannedSystem &, const QDate &) override { return std::nullopt; }
    void systemPlanned(const PlannedSystem &, const SystemResult &result) override { rows += result.rows.size(); }

    qsizetype rows = 0;
};

// The columns a planning run writes into OPRAVY, with their types.
const std::array<std::pair<const char *, const char *>, 11> plannedColumns = {{{"SYSOBJ", "integer"},
                                                                               {"DATUM", "date"},
                                                                               {"PRACOVNIK", "integer"},
                                                                               {"TYP", "integer"},
                                                                               {"CENA", "numeric(15,2)"},
                                                                               {"AUTOGENER", "smallint"},
                                                                               {"KONT_CNT", "integer"},
                                                                               {"SLOUCITS", "integer"},
                                                                               {"HOTOVO", "smallint"},
                                                                               {"DATUMP", "date"},
                                                                               {"POZN", "varchar(2048)"}}};

QString plannedColumnList()
{
    QStringList names;
    for (const auto &[name, type] : plannedColumns)
        names << QLatin1String(name);
    return names.join(QStringLiteral(", "));
}

// What the program's run wrote: its rows (the values of plannedColumns) and the horizon.
struct PlannedRows
{
    QList<QVariantList> rows;
    QVariant planDo;
};

int lastInspectionKey(db::Transaction &t)
{
    db::Statement q(t, QStringLiteral("select coalesce(max(MAININDEX), 0) from OPRAVY"));
    q.execute();
    const int key = q.integer(0);
    q.close();
    return key;
}

// The rows after the key and the horizon, read from the database that the session has open.
PlannedRows readPlannedRows(db::Transaction &t, int afterKey)
{
    PlannedRows written;
    t.start();
    db::Statement rows(
        t, QStringLiteral("select %1 from OPRAVY where MAININDEX > ? order by MAININDEX").arg(plannedColumnList()));
    rows.bind(0, afterKey);
    for (rows.execute(); rows.hasRow(); rows.next()) {
        QVariantList row;
        for (int column = 0; column < int(plannedColumns.size()); ++column)
            row << rows.value(column);
        written.rows << row;
    }
    rows.close();
    db::Statement planDo(t, QStringLiteral("select PLAN_DO from URSACFG where MAININDEX = 1"));
    planDo.execute();
    written.planDo = planDo.value(0);
    planDo.close();
    t.commit();
    return written;
}

// Inserts rows with EXECUTE BLOCKs of up to `blockRows` rows: one prepared block executed
// for each full batch, one more for the rest. A column that has one value in every row is
// one parameter of the block, the others one parameter per row.
class BlockInsert
{
public:
    BlockInsert(const QList<QVariantList> &rows, int blockRows)
        : m_rows(rows)
        , m_blockRows(blockRows)
    {
        for (int column = 0; column < int(plannedColumns.size()); ++column) {
            const bool same = std::all_of(rows.cbegin(), rows.cend(), [&](const QVariantList &row) {
                return row.at(column) == rows.first().at(column);
            });
            (same ? m_shared : m_perRow) << column;
        }
    }

    // The text of a block of `count` rows (also to check it against the server's limit).
    QString sql(qsizetype count) const
    {
        QStringList parameters;
        for (const int column : m_shared)
            parameters << QStringLiteral("c%1 %2 = ?").arg(column).arg(QLatin1String(plannedColumns[column].second));
        for (qsizetype row = 0; row < count; ++row) {
            for (const int column : m_perRow)
                parameters << QStringLiteral("r%1_%2 %3 = ?")
                                  .arg(row)
                                  .arg(column)
                                  .arg(QLatin1String(plannedColumns[column].second));
        }
        QStringList inserts;
        for (qsizetype row = 0; row < count; ++row) {
            QStringList values;
            for (int column = 0; column < int(plannedColumns.size()); ++column)
                values << (m_shared.contains(column) ? QStringLiteral(":c%1").arg(column)
                                                     : QStringLiteral(":r%1_%2").arg(row).arg(column));
            inserts << QStringLiteral("insert into OPRAVY (%1) values (%2);")
                           .arg(plannedColumnList(), values.join(QLatin1Char(',')));
        }
        return QStringLiteral("execute block (%1) as begin\n%2\nend")
            .arg(parameters.join(QLatin1Char(',')), inserts.join(QLatin1Char('\n')));
    }

    void run(db::Transaction &t) const
    {
        const qsizetype full = m_rows.size() / m_blockRows;
        const qsizetype rest = m_rows.size() % m_blockRows;
        if (full > 0) {
            db::Statement block(t, sql(m_blockRows));
            for (qsizetype batch = 0; batch < full; ++batch)
                execute(block, batch * m_blockRows, m_blockRows);
            block.close();
        }
        if (rest > 0) {
            db::Statement block(t, sql(rest));
            execute(block, full * m_blockRows, rest);
            block.close();
        }
    }

private:
    void execute(db::Statement &block, qsizetype first, qsizetype count) const
    {
        QVariantList values;
        for (const int column : m_shared)
            values << m_rows.first().at(column);
        for (qsizetype row = first; row < first + count; ++row) {
            for (const int column : m_perRow)
                values << m_rows.at(row).at(column);
        }
        block.bindAll(values);
        block.execute();
    }

    const QList<QVariantList> &m_rows;
    int m_blockRows;
    QList<int> m_shared;
    QList<int> m_perRow;
};

// Rows in one block: the server compiles a block into one request, which may use at most
// 255 table contexts (one for each insert) and 64 KB of text.
constexpr int rowsPerBlock = 200;

// A copy of the database beside it (the engine keeps one lock folder per process), removed
// with this object.
class DatabaseCopy
{
public:
    DatabaseCopy() = default;
    DatabaseCopy(const DatabaseCopy &) = delete;
    DatabaseCopy &operator=(const DatabaseCopy &) = delete;
    ~DatabaseCopy() { remove(); }

    // A fresh copy, flushed to disk, so that the writing of the copy does not run into the
    // timed part.
    void make(const QString &database, const QString &name)
    {
        remove();
        m_path = QFileInfo(database).absoluteDir().filePath(name);
        QFile::remove(m_path);
        if (!QFile::copy(database, m_path))
            throw JobFailed(QStringLiteral("kopii databáze %1 nelze vytvořit").arg(m_path));
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR);
        const bool flushed = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!flushed)
            throw JobFailed(QStringLiteral("kopii databáze %1 nelze zapsat na disk").arg(m_path));
    }
    void remove()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
        m_path.clear();
    }
    // Takes the other copy over under another name (the session must have closed it).
    void take(DatabaseCopy &other, const QString &name)
    {
        remove();
        const QString path = QFileInfo(other.m_path).absoluteDir().filePath(name);
        QFile::remove(path);
        if (!QFile::rename(other.m_path, path))
            throw JobFailed(QStringLiteral("kopii databáze %1 nelze přejmenovat").arg(other.m_path));
        other.m_path.clear();
        m_path = path;
    }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// The database copy that the program's first run wrote into, and where its rows start.
struct ProgramWrote
{
    DatabaseCopy copy;
    int afterKey = 0;
};

// A planning run two years ahead on a fresh copy, against the same rows and horizon written
// into another fresh copy with EXECUTE BLOCKs in one transaction. The baseline's rows are the
// ones the program's first run wrote, read from its copy before each baseline run (so that
// the program's runs do not hold them).
Job planning(Session &session, const QString &database, ProgramWrote &wrote, qsizetype &planned)
{
    // Opens a fresh copy with the horizon two years ahead; returns the last inspection key.
    const auto open = [&session, database](DatabaseCopy &copy, const QString &name) {
        copy.make(database, name);
        session.open({copy.path(), {}, {}});
        db::Transaction &t = session.tMain();
        t.start();
        db::Statement::run(t, QStringLiteral("update URSACFG set DOPREDU = 720 where MAININDEX = 1"));
        const int afterKey = lastInspectionKey(t);
        t.commit();
        return afterKey;
    };
    return {[&session, &wrote, &planned, open] {
                DatabaseCopy copy;
                const int afterKey = open(copy, QStringLiteral("planning-program.gdb"));
                CountingHost host;
                int result = -1;
                const Sample sample = measure([&] { result = SpustitPlanovani(session, host, QDate::currentDate()); });
                session.close();
                if (result != 0)
                    throw JobFailed(QStringLiteral("plánování neproběhlo celé"));
                planned = host.rows;
                if (wrote.copy.path().isEmpty()) {
                    wrote.copy.take(copy, QStringLiteral("planning-written.gdb"));
                    wrote.afterKey = afterKey;
                }
                return sample;
            },
            [&session, &wrote, open] {
                session.open({wrote.copy.path(), {}, {}});
                const PlannedRows written = readPlannedRows(session.tMain(), wrote.afterKey);
                session.close();
                DatabaseCopy copy;
                const int afterKey = open(copy, QStringLiteral("planning-baseline.gdb"));
                if (afterKey != wrote.afterKey)
                    throw JobFailed(QStringLiteral("kopie databáze se liší"));
                db::Transaction &t = session.tMain();
                const BlockInsert insert(written.rows, rowsPerBlock);
                const Sample sample = measure([&] {
                    t.start();
                    insert.run(t);
                    db::Statement::run(t, QStringLiteral("update URSACFG set PLAN_DO = ? where MAININDEX = 1"),
                                       {written.planDo});
                    t.commit();
                });
                t.start();
                const int lastKey = lastInspectionKey(t);
                t.commit();
                session.close();
                if (lastKey - afterKey != written.rows.size())
                    throw JobFailed(QStringLiteral("základ nezapsal tytéž řádky"));
                return sample;
            }};
}

// ---------------------------------------------------------------- the jobs

const QStringList jobNames = {QStringLiteral("tree"),
                              QStringLiteral("tree-accessible"),
                              QStringLiteral("tree-expand-all"),
                              QStringLiteral("planned"),
                              QStringLiteral("planned-filtered"),
                              QStringLiteral("performed"),
                              QStringLiteral("planned-first-screen"),
                              QStringLiteral("performed-first-screen"),
                              QStringLiteral("calendar-month"),
                              QStringLiteral("search"),
                              QStringLiteral("report"),
                              QStringLiteral("planning")};

// Runs the job and returns its samples; what it counted goes to the error output.
Samples runNamedJob(const QString &name, Session &session, const QString &database)
{
    Samples samples;
    const auto run = [&samples](const Job &job) { samples = runJob(job); };
    if (name == QLatin1String("planning")) {
        ProgramWrote wrote;
        qsizetype planned = 0;
        run(planning(session, database, wrote, planned));
        note(name, QStringLiteral("%1 rows planned, the baseline inserts them in blocks of %2")
                       .arg(planned)
                       .arg(rowsPerBlock));
        return samples;
    }
    session.open({database, {}, {}});
    const std::map<QString, TreeJob> trees = {{QStringLiteral("tree"), TreeJob::Start},
                                              {QStringLiteral("tree-accessible"), TreeJob::StartAccessible},
                                              {QStringLiteral("tree-expand-all"), TreeJob::ExpandAll}};
    if (trees.contains(name)) {
        treeLoad(session, name, trees.at(name), run);
    } else if (name == QLatin1String("calendar-month")) {
        session.state().accessLevel = 1;
        CalendarTab tab(session);
        qsizetype visits = 0;
        run(calendarMonth(session, tab, visits));
        note(name, QStringLiteral("%1 visits in the month").arg(visits));
    } else if (name == QLatin1String("search")) {
        qsizetype hits = 0;
        run(search(session, hits));
        note(name, QStringLiteral("%1 hits").arg(hits));
    } else if (name == QLatin1String("report")) {
        int pages = 0;
        run(customerReport(session, pages));
        note(name, QStringLiteral("%1 pages, %2 pages/s")
                       .arg(pages)
                       .arg(pages / std::max(median(samples.program, &Sample::wall), 1e-6), 0, 'f', 0));
    } else {
        const std::map<QString, std::pair<InspectionListMode, int>> lists = {
            {QStringLiteral("planned"), {InspectionListMode::Planned, 0}},
            {QStringLiteral("planned-filtered"), {InspectionListMode::Planned, 1}},
            {QStringLiteral("performed"), {InspectionListMode::Performed, 0}},
            {QStringLiteral("planned-first-screen"), {InspectionListMode::Planned, 2}},
            {QStringLiteral("performed-first-screen"), {InspectionListMode::Performed, 2}}};
        const auto [mode, kind] = lists.at(name);
        InspectionListTab tab(session, mode);
        if (kind == 2) {
            FirstScreen screen;
            run(listFirstScreen(session, tab, mode, screen));
            note(
                name,
                QStringLiteral("%1 rows shown from %2").arg(screen.keys.size()).arg(screen.from.toString(Qt::ISODate)));
        } else {
            run(listReload(session, tab, benchFilter(mode, kind == 1)));
        }
        note(name, QStringLiteral("%1 rows in the list").arg(tab.table()->size()));
    }
    session.close();
    return samples;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || !jobNames.contains(args.at(1))) {
        QTextStream(stderr) << "Použití: ursa-bench " << jobNames.join(QLatin1Char('|')) << " DATABÁZE" << Qt::endl;
        return 2;
    }
    const QString job = args.at(1);
    BenchMessages messages;
    Session session(messages);
    Samples samples;
    try {
        samples = runNamedJob(job, session, args.at(2));
        if (messages.shown > 0)
            throw JobFailed(QStringLiteral("program ohlásil chybu, časy neplatí"));
    } catch (const db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    } catch (const JobFailed &failure) {
        QTextStream(stderr) << job << ": " << QString::fromUtf8(failure.what()) << Qt::endl;
        return 1;
    }
    printRuns(job, samples);
    const auto wall = [&](const QList<Sample> &list) { return median(list, &Sample::wall); };
    const auto cpu = [&](const QList<Sample> &list) { return median(list, &Sample::cpu); };
    QTextStream(stdout) << job << ' ' << samples.program.size() << ' ' << secondsText(wall(samples.program)) << ' '
                        << secondsText(wall(samples.baseline)) << ' '
                        << ratioText(wall(samples.program), wall(samples.baseline)) << ' '
                        << secondsText(cpu(samples.program)) << ' ' << secondsText(cpu(samples.baseline)) << ' '
                        << ratioText(cpu(samples.program), cpu(samples.baseline)) << ' '
                        << QString::number(samples.programPeakMb, 'f', 0) << Qt::endl;
    return 0;
}
