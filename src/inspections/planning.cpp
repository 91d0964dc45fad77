#include "inspections/planning.h"

#include "app/databasework.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/czechholidays.h"
#include "data/dates.h"
#include "inspections/inspectionrecord.h"
#include "inspections/planningconfig.h"
#include "platform/db/dberror.h"
#include "platform/db/savepoint.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/terminationsignals.h"

#include <algorithm>
#include <optional>

namespace ursa {

namespace {

// Thrown when another run holds the planning lock beyond the lock timeout.
struct PlanningBusy
{};

// Thrown when a termination signal asks the program to end: the run is cancelled.
struct PlanningCancelled
{};

// The installed systems that automatic planning works on.
const QString plannedSystemsCondition = QStringLiteral("S.DISABLED = 0 and S.PLANOVAT = 1");

// The anchor among a system's rows X: the latest automatic row (type 3 or 5) with a date,
// among rows of that date the one entered last.
const QString anchorRule = QStringLiteral("(X.TYP = 3 or X.TYP = 5) and X.DATUM is not null "
                                          "order by X.DATUM desc, X.MAININDEX desc");

void stopWhenAsked()
{
    if (TerminationSignals::requested())
        throw PlanningCancelled();
}

// Serialises planning runs: the URSACFG row stays locked until the run's transaction ends.
// A run that finishes within the lock timeout lets this one go on (read committed then sees
// its rows); a lock still held after the timeout means another run is working.
void lockPlanning(db::Transaction &transaction)
{
    try {
        db::Statement lock(transaction, QStringLiteral("select MAININDEX from URSACFG where MAININDEX = 1 with lock"));
        lock.execute();
        const bool found = lock.hasRow();
        lock.close();
        // Without the configuration row the horizon could be neither read nor stored.
        if (!found)
            throw db::DbError(QStringLiteral("V databázi chybí konfigurace plánování (URSACFG, MAININDEX 1)."));
    } catch (const db::DbError &error) {
        // A lock held beyond the timeout is another run: said as such, not as a server error.
        if (isPlanningBusy(error))
            throw PlanningBusy();
        throw;
    }
}

QList<PlannedSystem> readPlannedSystems(db::Transaction &transaction)
{
    db::Statement cursor(
        transaction, QStringLiteral("select S.MAININDEX, S.PERKONTROL, S.PERREVIZI, S.JEDNOTKY, S.CENA from SYSOBJ S "
                                    "where ")
                         + plannedSystemsCondition + QStringLiteral(" order by S.MAININDEX"));
    QList<PlannedSystem> systems;
    for (cursor.execute(); cursor.hasRow(); cursor.next())
        systems.append({cursor.integer(0), cursor.integer(1), cursor.integer(2), cursor.integer(3), cursor.money(4)});
    cursor.close();
    return systems;
}

// Whether the system can be planned: an inspection period of at least one unit of a known
// kind (anything else never moves a date forward), and a revision period.
bool hasPeriod(const PlannedSystem &system)
{
    return system.perKontrol > 0 && system.perRevizi != 0 && system.jednotky >= UnitDays
           && system.jednotky <= UnitYears;
}

// The date a step of the chain gives before the weekend rule (addPeriod without moving a
// Saturday or Sunday), for the reason of the row; the row's date itself is addPeriod's.
QDate withoutWeekendRule(int count, int unit, const QDate &date)
{
    switch (unit) {
    case UnitDays:
        return date.addDays(count);
    case UnitWeeks:
        return date.addDays(7LL * count);
    case UnitMonths:
        return addMonths(count, date);
    case UnitYears:
        return addYears(count, date);
    default:
        return date;
    }
}

// Tells the host that the run ended, however it ends.
class HostRun
{
public:
    HostRun(PlanningHost &host, int systemCount)
        : m_host(host)
    {
        m_host.runStarted(systemCount);
    }
    ~HostRun() { m_host.runFinished(m_completed); }
    HostRun(const HostRun &) = delete;
    HostRun &operator=(const HostRun &) = delete;

    void complete() { m_completed = true; }

private:
    PlanningHost &m_host;
    bool m_completed = false;
};

} // namespace

PlanningRun::PlanningRun(Session &session, PlanningHost &host, const QDate &today, bool moveOffHolidays, Mode mode)
    : m_session(session)
    , m_host(host)
    , m_today(today)
    , m_moveOffHolidays(moveOffHolidays)
    , m_insert(mode == Mode::Write ? std::make_unique<InspectionInsert>(session) : nullptr)
{}

PlanningRun::~PlanningRun() = default;

std::optional<PlanningRun::Anchor> PlanningRun::findAnchor(int sysobj)
{
    if (!m_anchors)
        readAnchors();
    if (const auto found = m_anchors->constFind(sysobj); found != m_anchors->cend())
        return *found;
    // A system that was not marked for planning when the anchors were read.
    if (!m_anchorQuery) {
        m_anchorQuery = std::make_unique<db::Statement>(
            m_session.tMain(),
            QStringLiteral("select first 1 X.DATUM, X.KONT_CNT from OPRAVY X where X.SYSOBJ = ? and ") + anchorRule);
    }
    m_anchorQuery->bind(0, sysobj);
    m_anchorQuery->execute();
    std::optional<Anchor> anchor;
    if (m_anchorQuery->hasRow())
        anchor = Anchor{m_anchorQuery->date(0), m_anchorQuery->integer(1)};
    m_anchorQuery->close();
    return anchor;
}

void PlanningRun::readAnchors()
{
    // The key of each system's anchor first, then its row: one query instead of one for
    // each system.
    db::Statement cursor(m_session.tMain(),
                         QStringLiteral("select A.SYSOBJ, O.DATUM, O.KONT_CNT from (select S.MAININDEX SYSOBJ, "
                                        "(select first 1 X.MAININDEX from OPRAVY X where X.SYSOBJ = S.MAININDEX and ")
                             + anchorRule + QStringLiteral(") ANCHOR from SYSOBJ S where ") + plannedSystemsCondition
                             + QStringLiteral(") A left join OPRAVY O on O.MAININDEX = A.ANCHOR"));
    QHash<int, std::optional<Anchor>> anchors;
    for (cursor.execute(); cursor.hasRow(); cursor.next()) {
        std::optional<Anchor> anchor;
        if (!cursor.isNull(1))
            anchor = Anchor{cursor.date(1), cursor.integer(2)};
        anchors.insert(cursor.integer(0), anchor);
    }
    cursor.close();
    m_anchors = std::move(anchors);
}

void PlanningRun::write(const PlannedSystem &system, SystemResult &result)
{
    NovaKontrola inspection;
    inspection.sysobj = system.key;
    inspection.pracovnik = 0;
    inspection.autogener = true;
    inspection.cena = system.cena;
    inspection.hotovo = false;
    constexpr qsizetype statementRows = InspectionInsert::maxRowsPerStatement;
    for (qsizetype first = 0; first < result.rows.size(); first += statementRows) {
        QList<NovaKontrola> rows;
        for (qsizetype row = first; row < std::min(first + statementRows, result.rows.size()); ++row) {
            inspection.datum = result.rows.at(row).datum;
            inspection.typ = result.rows.at(row).typ;
            inspection.kont_cnt = result.rows.at(row).kontCnt;
            rows.append(inspection);
        }
        QList<int> keys;
        try {
            keys = m_insert->insertRows(rows);
        } catch (const db::DbError &error) {
            // A refused insert leaves this system unplanned and the run goes on with the
            // others; a failure that every further system would meet ends the run.
            if (endsPlanningRun(error))
                throw;
            m_insert->showFailure(error);
            throw InsertRefused();
        }
        for (qsizetype row = 0; row < keys.size(); ++row)
            result.rows[first + row].key = keys.at(row);
    }
    // The chain's dates ascend past the old anchor: its last new row is the anchor now.
    if (m_anchors && !result.rows.isEmpty())
        m_anchors->insert(system.key, Anchor{result.rows.last().datum, result.rows.last().kontCnt});
}

int PlanningRun::decide(const PlannedSystem &system, const QDate &horizon, SystemResult &result)
{
    result = {};
    if (!hasPeriod(system)) {
        result.outcome = SystemResult::Outcome::NoPeriod;
        return -1;
    }

    QDate datum;
    int counter = 0;
    if (const std::optional<Anchor> anchor = findAnchor(system.key)) {
        datum = anchor->datum;
        counter = anchor->kontCnt;
    } else {
        const std::optional<ChainStart> start = m_host.chooseChainStart(system, m_today);
        // A signal closes the start dialog as if cancelled; it is no answer for this system.
        stopWhenAsked();
        if (!start || !start->date.isValid()) {
            result.outcome = SystemResult::Outcome::Cancelled;
            return 0;
        }
        datum = start->date;
        counter = start->counter;
        if (start->kind == ChainStart::Kind::UseDate) {
            result.rows.append({0, datum, TypeAutomaticInspection, 0, {}});
            counter = 1;
        }
    }

    for (;;) {
        const PlanningStep step{datum, system.perKontrol, system.jednotky,
                                withoutWeekendRule(system.perKontrol, system.jednotky, datum), m_moveOffHolidays};
        datum = addPeriod(system.perKontrol, system.jednotky, datum);
        if (m_moveOffHolidays)
            datum = nextWorkingDay(datum);
        if (datum >= horizon)
            break;
        ++counter;
        const int typ = counter % system.perRevizi == 0 ? TypeAutomaticRevision : TypeAutomaticInspection;
        result.rows.append({0, datum, typ, counter, step});
    }
    return 0;
}

int PlanningRun::NaplanovatSystem(const PlannedSystem &system, const QDate &horizon, SystemResult *resultOut)
{
    SystemResult local;
    SystemResult &result = resultOut ? *resultOut : local;
    const int status = decide(system, horizon, result);
    if (m_insert)
        write(system, result);
    return status;
}

SystemResult PlanningRun::planSystem(const PlannedSystem &system, const QDate &horizon)
{
    SystemResult result;
    decide(system, horizon, result);
    if (!m_insert || result.rows.isEmpty())
        return result;
    // One statement stores its rows all or none by itself; several need a savepoint.
    const bool severalStatements = result.rows.size() > InspectionInsert::maxRowsPerStatement;
    if (severalStatements) {
        if (!m_savepoint)
            m_savepoint = std::make_unique<db::RepeatedSavepoint>(m_session.tMain(), "URSA_SYSTEM");
        // Any other failure ends the whole run, which undoes everything the run did.
        m_savepoint->set();
    }
    try {
        write(system, result);
    } catch (const InsertRefused &) {
        // Skipping only the refused date would leave a gap in the chain; undoing the whole
        // system lets the next run continue it from its last row.
        if (severalStatements) {
            m_savepoint->rollback();
            m_savepoint->release();
        }
        return {SystemResult::Outcome::NotPlanned, {}};
    } catch (const db::DbError &error) {
        if (severalStatements && endsPlanningRun(error)) {
            // The systems before this one may still be kept; this one's rows must go.
            try {
                m_savepoint->rollback();
                m_savepoint->release();
            } catch (const db::DbError &) {
                // The database cannot undo it any more; then nothing of the run is kept.
            }
        }
        throw;
    }
    if (severalStatements)
        m_savepoint->release();
    return result;
}

std::optional<ChainStart> RememberedChainStarts::chooseChainStart(const PlannedSystem &system, const QDate &today)
{
    for (const auto &answer : std::as_const(m_answers)) {
        if (answer.first == system.key)
            return answer.second;
    }
    const std::optional<ChainStart> answer = m_host.chooseChainStart(system, today);
    m_answers.append({system.key, answer});
    return answer;
}

bool endsPlanningRun(const db::DbError &error)
{
    return error.isIoError() || error.isConnectionLoss();
}

QString planningInterruptedText(int systemsKept, int systemCount, int rowsKept, bool kept)
{
    const QString start = QStringLiteral("Automatické plánování kontrol bylo přerušeno chybou databáze.");
    const QString horizon = QStringLiteral("Datum, do kterého jsou kontroly naplánovány, se nezměnilo; "
                                           "příští plánování bude pokračovat u každého systému od jeho poslední "
                                           "kontroly.");
    if (!kept)
        return start + QStringLiteral(" Nic z tohoto plánování se neuložilo. ") + horizon;
    return start
           + QStringLiteral(" Naplánované systémy: %1 z %2 (nových kontrol: %3), ty zůstaly uloženy. ")
                 .arg(systemsKept)
                 .arg(systemCount)
                 .arg(rowsKept)
           + horizon;
}

QString planningBusyText()
{
    return QStringLiteral("Automatické plánování kontrol právě probíhá na jiné pracovní stanici. "
                          "Zkuste to prosím znovu, až skončí.");
}

bool isPlanningBusy(const db::DbError &error)
{
    // The server reports a lock wait that timed out as an update conflict ("deadlock").
    return error.isLockConflict();
}

PlanningOutcome runPlanning(Session &session, PlanningHost &host, const QDate &today)
{
    db::Transaction &transaction = session.tMain();
    std::optional<db::DbError> interruption;
    int systemCount = 0;
    int systemsKept = 0;
    int rowsKept = 0;
    bool kept = false;
    try {
        db::WorkScope run(transaction, "URSA_PLANOVANI");
        lockPlanning(transaction);
        const PlanningConfig config = readPlanningConfig(transaction);
        const QDate horizon = planningHorizon(today, config.dopredu);
        const QList<PlannedSystem> systems = readPlannedSystems(transaction);
        systemCount = int(systems.size());
        HostRun hostRun(host, systemCount);
        PlanningRun planning(session, host, today, config.svatky);
        for (const PlannedSystem &system : systems) {
            stopWhenAsked();
            SystemResult result;
            try {
                result = planning.planSystem(system, horizon);
            } catch (const db::DbError &error) {
                // The run stops here and keeps the systems planned before this one.
                if (!endsPlanningRun(error))
                    throw;
                interruption = error;
                break;
            }
            host.systemPlanned(system, result);
            ++systemsKept;
            rowsKept += int(result.rows.size());
        }
        stopWhenAsked();
        if (interruption) {
            // What was planned before the failure is kept when the database still takes it.
            try {
                run.commit();
                kept = true;
            } catch (const db::DbError &) {
                kept = false; // the run's one message says that nothing was kept
            }
        } else {
            // A run with an earlier today (or a smaller DOPREDU) leaves the stored horizon.
            db::Statement::run(transaction,
                               QStringLiteral("update URSACFG set PLAN_DO = ? where MAININDEX = 1 "
                                              "and (PLAN_DO is null or PLAN_DO < ?)"),
                               {horizon, horizon});
            run.commit();
            hostRun.complete();
            return PlanningOutcome::Completed;
        }
    } catch (const db::DbError &error) {
        // The run keeps its own scope (the scope above, not runWork): it ends in one of
        // four outcomes, keeps what it planned before an interruption and says so once.
        session.showError(error);
        return PlanningOutcome::Failed;
    } catch (const PlanningBusy &) {
        session.messages().notice(planningBusyText(), QStringLiteral("Ursa"), Messages::Icon::Warning);
        return PlanningOutcome::Failed;
    } catch (const PlanningCancelled &) {
        return PlanningOutcome::Cancelled;
    }
    // One message for the whole run, with the codes of the failure (a lost connection is
    // then said as such and the session attaches again).
    session.showError(db::DbError(planningInterruptedText(systemsKept, systemCount, rowsKept, kept)
                                      + QStringLiteral("\n\n") + interruption->message(),
                                  interruption->sqlCode(), interruption->gdsCode()));
    return kept ? PlanningOutcome::Interrupted : PlanningOutcome::Failed;
}

std::optional<QList<SystemPreview>> previewPlanning(Session &session, PlanningHost &host, const QDate &today)
{
    std::optional<QList<SystemPreview>> preview;
    try {
        runReading(session, [&](db::Transaction &transaction) {
            const PlanningConfig config = readPlanningConfig(transaction);
            const QDate horizon = planningHorizon(today, config.dopredu);
            const QList<PlannedSystem> systems = readPlannedSystems(transaction);
            HostRun hostRun(host, int(systems.size()));
            PlanningRun planning(session, host, today, config.svatky, PlanningRun::Mode::Preview);
            QList<SystemPreview> systemPreviews;
            for (const PlannedSystem &system : systems) {
                stopWhenAsked();
                SystemPreview entry{system, {}};
                planning.NaplanovatSystem(system, horizon, &entry.result);
                host.systemPlanned(system, entry.result);
                systemPreviews.append(entry);
            }
            stopWhenAsked();
            hostRun.complete();
            preview = systemPreviews;
        });
    } catch (const PlanningCancelled &) {
        return std::nullopt; // the program is ending; nothing to show
    }
    return preview;
}

int SpustitPlanovani(Session &session, PlanningHost &host, const QDate &today)
{
    return runPlanning(session, host, today) == PlanningOutcome::Completed ? 0 : -1;
}

PlanningCheck checkPlanningHorizon(Session &session, const QDate &today)
{
    const PlanningConfig config = readPlanningConfig(session.tMain());
    PlanningCheck check;
    check.planDo = config.planDo;
    check.horizon = planningHorizon(today, config.dopredu);
    check.warn = !config.planDo.isValid() || config.planDo < check.horizon;
    return check;
}

void correctPlanningFlag(Session &session)
{
    try {
        db::TransactionScope scope(session.tMain());
        db::Statement::run(session.tMain(), QStringLiteral("update \"SYSOBJ\" set \"PLANOVAT\" = 0 "
                                                           "where \"PLANOVAT\" <> 0 and \"PERKONTROL\" = 0"));
        scope.commit();
    } catch (const db::DbError &) {
        // Ignored, never shown: the correction runs again at the next start.
    }
}

} // namespace ursa
