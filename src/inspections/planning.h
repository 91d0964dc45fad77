#pragma once

#include "inspections/planningreason.h"
#include "platform/db/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace ursa {

class Session;
class InspectionInsert;

namespace db {
class DbError;
class RepeatedSavepoint;
class Statement;
class Transaction;
} // namespace db

// An installed system that automatic planning works on (a SYSOBJ row with DISABLED 0
// and PLANOVAT 1).
struct PlannedSystem
{
    int key = 0;
    int perKontrol = 0; // inspection period, a count of units; 0: none
    int perRevizi = 0;  // every perRevizi-th inspection of the chain is a revision; 0: none
    int jednotky = 0;   // unit of the period (JEDNOTKY key)
    Money cena;         // price copied into every generated row
};

// Where the chain of a system without automatic inspections starts, as the user chose it
// in the start dialog.
struct ChainStart
{
    enum class Kind {
        UseRow,  // continue after an existing inspection: its date and counter
        UseDate, // insert a first automatic inspection on the date, counter 0
    };
    Kind kind = Kind::UseDate;
    QDate date;
    int counter = 0;
};

// A row a run inserts (key 0 in a preview, which inserts nothing) and how it came to it.
struct GeneratedInspection
{
    int key = 0;
    QDate datum;
    int typ = 0;
    int kontCnt = 0;
    PlanningStep step;

    QString reason() const { return planningReason(step, datum, typ, kontCnt); }
};

struct SystemResult
{
    enum class Outcome {
        Planned,    // the chain was continued (possibly by no rows)
        NoPeriod,   // PERREVIZI is 0, or PERKONTROL and JEDNOTKY do not advance a date
        Cancelled,  // the start dialog was cancelled: nothing written, asked again next run
        NotPlanned, // an insert was refused: the system's rows of this run were undone and its
                    // message shown; the next run continues the system from its last row
    };
    Outcome outcome = Outcome::Planned;
    QList<GeneratedInspection> rows;
};

// What a planning run asks of the window or tool that started it: the start dialog for a
// system without a chain, and the progress display.
class PlanningHost
{
public:
    virtual ~PlanningHost() = default;

    // The start dialog; nullopt when the user cancels it (the system is skipped).
    virtual std::optional<ChainStart> chooseChainStart(const PlannedSystem &system, const QDate &today) = 0;
    virtual void runStarted(int systemCount) { Q_UNUSED(systemCount) }
    virtual void systemPlanned(const PlannedSystem &system, const SystemResult &result)
    {
        Q_UNUSED(system)
        Q_UNUSED(result)
    }
    // Called once at the end of every run that called runStarted, also one that failed or
    // was interrupted (then completed is false and PLAN_DO unchanged; what was kept is
    // said in the run's message), before the failure is shown.
    virtual void runFinished(bool completed) { Q_UNUSED(completed) }
};

// Thrown by NaplanovatSystem when an insert failed; the insert's message was shown.
class InsertRefused : public std::exception
{};

// Whether a database failure ends a planning run at once instead of leaving one system
// unplanned: the database file cannot be written (a full disk) or the connection is gone,
// so every further system would fail the same way.
bool endsPlanningRun(const db::DbError &error);

// A host that hands everything to another one; a host derived from it changes one part.
class ForwardingPlanningHost : public PlanningHost
{
public:
    explicit ForwardingPlanningHost(PlanningHost &host)
        : m_host(host)
    {}

    std::optional<ChainStart> chooseChainStart(const PlannedSystem &system, const QDate &today) override
    {
        return m_host.chooseChainStart(system, today);
    }
    void runStarted(int systemCount) override { m_host.runStarted(systemCount); }
    void systemPlanned(const PlannedSystem &system, const SystemResult &result) override
    {
        m_host.systemPlanned(system, result);
    }
    void runFinished(bool completed) override { m_host.runFinished(completed); }

protected:
    PlanningHost &m_host;
};

// A host that remembers the start dialog's answers: a run after a preview that asked them
// gets the same answers without asking again (a system the preview did not meet is asked
// then).
class RememberedChainStarts : public ForwardingPlanningHost
{
public:
    using ForwardingPlanningHost::ForwardingPlanningHost;

    std::optional<ChainStart> chooseChainStart(const PlannedSystem &system, const QDate &today) override;

private:
    QList<std::pair<int, std::optional<ChainStart>>> m_answers;
};

// The state of one planning run: its statements, prepared once, and its front end. A
// preview run decides every row as a run does but inserts none of them. With
// moveOffHolidays (URSACFG.SVATKY) a planned date on a Czech public holiday moves to the
// next day that is neither a weekend day nor a holiday; without it only weekends move.
class PlanningRun
{
public:
    enum class Mode { Write, Preview };
    PlanningRun(Session &session, PlanningHost &host, const QDate &today, bool moveOffHolidays,
                Mode mode = Mode::Write);
    ~PlanningRun();
    PlanningRun(const PlanningRun &) = delete;
    PlanningRun &operator=(const PlanningRun &) = delete;

    // Plans one system up to the horizon (dates strictly before it): continues its chain
    // after the latest type-3-or-5 row, or asks the host where the chain starts.
    // Returns -1 when the system lacks a period, 0 otherwise (also when the start dialog
    // was cancelled). The rows are decided first and then inserted, a statement for up to
    // InspectionInsert::maxRowsPerStatement of them; a refused insert throws InsertRefused
    // after its message was shown; the rows of earlier statements are left to the caller.
    //
    // The anchors (the latest type-3-or-5 row) of all systems marked for planning are read
    // by one query at the run's first need, in tMain; a system written by the run has its
    // last new row as its anchor from then on.
    int NaplanovatSystem(const PlannedSystem &system, const QDate &horizon, SystemResult *result = nullptr);

    // NaplanovatSystem with its rows stored all or none: a refused insert undoes this
    // system's rows only and gives the outcome NotPlanned. A failure that ends the run
    // (endsPlanningRun) undoes this system's rows as far as the database still can and is
    // thrown on as DbError; so is any other failure, which ends the run as well. A chain of
    // one statement needs nothing more (a failing statement undoes itself); a longer one is
    // written inside a savepoint of tMain.
    SystemResult planSystem(const PlannedSystem &system, const QDate &horizon);

private:
    struct Anchor
    {
        QDate datum;
        int kontCnt = 0;
    };
    std::optional<Anchor> findAnchor(int sysobj);
    void readAnchors();
    int decide(const PlannedSystem &system, const QDate &horizon, SystemResult &result);
    void write(const PlannedSystem &system, SystemResult &result);

    Session &m_session;
    PlanningHost &m_host;
    QDate m_today;
    bool m_moveOffHolidays;
    // The anchor of every system marked for planning (nullopt: it has none), once read.
    std::optional<QHash<int, std::optional<Anchor>>> m_anchors;
    std::unique_ptr<db::Statement> m_anchorQuery;       // of a system not among them
    std::unique_ptr<InspectionInsert> m_insert;         // null in a preview
    std::unique_ptr<db::RepeatedSavepoint> m_savepoint; // around a chain of several statements
};

// The Czech text shown when another workstation is planning at the moment.
QString planningBusyText();
// Whether a failure on the URSACFG row is a lock still held after the lock timeout, the
// mark of another workstation's planning run.
bool isPlanningBusy(const db::DbError &error);

// One planning run over all systems marked for automatic planning, up to today + DOPREDU.
//
// Runs in tMain: when it is not active the run starts and commits it; inside a caller's
// transaction (start-up) the run neither commits nor rolls it back, and a failure undoes
// only the run's own work. Runs are serialised on the database by a lock on the URSACFG
// row: a run started while another workstation plans waits for it, or, when the other run
// does not end within the lock timeout, tells the user and writes nothing.
//
// A system whose insert is refused is not planned (see PlanningRun::planSystem); the run
// goes on with the others.
//
// A failure that ends the run at once (endsPlanningRun: a full disk, a lost connection)
// undoes the current system, keeps the systems planned before it (committed when the run
// owns the transaction) and says so once, with what was kept; PLAN_DO stays, so the next
// run continues every system from its last row. A termination signal (kill, Ctrl+C)
// cancels the run: nothing of it is kept and nothing is shown, the program is ending.
//
// PLAN_DO never moves backwards: a horizon before the stored one leaves it as it is.
//
// Whatever ends the run, tMain is left as the run found it: committed or rolled back when
// the run started it, otherwise active with the run's work kept or undone.
enum class PlanningOutcome {
    Completed,   // every system was visited and PLAN_DO stored
    Interrupted, // ended early by a failure; the systems planned before it were kept
    Failed,      // nothing of the run was kept (the message was shown)
    Cancelled,   // a termination signal cancelled it; nothing was kept
};
PlanningOutcome runPlanning(Session &session, PlanningHost &host, const QDate &today);

// One installed system of a preview with the rows a run would insert for it.
struct SystemPreview
{
    PlannedSystem system;
    SystemResult result;
};

// What runPlanning would insert now, system by system in the order of the run, decided by
// the same steps (the host is asked as the run would ask it), without writing anything:
// no inspection, no PLAN_DO, no lock. Reads in tMain (its own transaction, rolled back,
// when tMain is not active). nullopt when a database error was shown or a termination
// signal cancelled it. A preview cannot foresee an insert the database would refuse.
std::optional<QList<SystemPreview>> previewPlanning(Session &session, PlanningHost &host, const QDate &today);

// runPlanning: 0 when the run completed, -1 otherwise.
int SpustitPlanovani(Session &session, PlanningHost &host, const QDate &today);

// The message of a run that a failure ended early (systems visited and kept of all,
// rows kept); `kept` false when nothing of it could be kept.
QString planningInterruptedText(int systemsKept, int systemCount, int rowsKept, bool kept);

// The start-up check: whether the warning window is due, and what it shows.
struct PlanningCheck
{
    bool warn = false;
    QDate planDo;  // invalid: planning never ran ("nejsou")
    QDate horizon; // the horizon a run would plan up to
};

// Compares PLAN_DO with today + DOPREDU in the session's tMain (started and committed
// when not active).
PlanningCheck checkPlanningHorizon(Session &session, const QDate &today);

// The start-up correction of the planning flag: PLANOVAT := 0 for every installed system
// whose PERKONTROL is 0. Runs in tMain (started and committed when not active); a failure
// is ignored, the correction runs again at the next start.
void correctPlanningFlag(Session &session);

} // namespace ursa
