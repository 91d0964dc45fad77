/*
 * Runs planning through a host that records what each system came to, then builds and shows a
 * Czech report of the run. runPlanningWithReport wraps the caller's host in a
 * RecordingPlanningHost and runs planning. Only after a completed run does it compare the recorded
 * systems with the optional preview through systemsUnlikePreview. It then reads the new horizon
 * and the paths of at most ten differing systems in one reading transaction and hands everything
 * to planningReportText. The notice carries a warning icon when any system differs, else an
 * information icon.
 */
#include "inspections/planningreport.h"

#include "app/databasework.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/dates.h"
#include "inspections/planningconfig.h"
#include "inspections/systemdescription.h"

#include <QStringList>
#include <algorithm>

namespace ursa {

namespace {

// At most this many systems are named in a report; the rest are counted.
constexpr int namedSystems = 10;

// A linear search by system key in which the first match wins. The returned pointer points into
// the list, so it is valid only while that list is unchanged.
const SystemPreview *findSystem(const QList<SystemPreview> &systems, int key)
{
    const auto found = std::find_if(systems.cbegin(), systems.cend(),
                                    [key](const SystemPreview &system) { return system.system.key == key; });
    return found == systems.cend() ? nullptr : &*found;
}

// Rows match only in the same order and count, comparing date, type and counter alone. Two empty
// lists compare equal.
bool sameRows(const QList<GeneratedInspection> &shown, const QList<GeneratedInspection> &written)
{
    return std::equal(shown.cbegin(), shown.cend(), written.cbegin(), written.cend(),
                      [](const GeneratedInspection &a, const GeneratedInspection &b) {
                          return a.datum == b.datum && a.typ == b.typ && a.kontCnt == b.kontCnt;
                      });
}

// A system absent from a list counts as zero rows, so the report prints "0" for the side that has
// no entry.
int rowsOf(const SystemPreview *system)
{
    return system ? int(system->result.rows.size()) : 0;
}

int countWith(const QList<SystemPreview> &systems, SystemResult::Outcome outcome)
{
    return int(std::count_if(systems.cbegin(), systems.cend(),
                             [outcome](const SystemPreview &system) { return system.result.outcome == outcome; }));
}

} // namespace

void RecordingPlanningHost::systemPlanned(const PlannedSystem &system, const SystemResult &result)
{
    // Recorded before forwarding, so m_systems keeps the order in which the run reported its
    // systems.
    m_systems.append({system, result});
    ForwardingPlanningHost::systemPlanned(system, result);
}

QList<int> systemsUnlikePreview(const QList<SystemPreview> &preview, const QList<SystemPreview> &run)
{
    QList<int> unlike;
    const auto compare = [&](int key) {
        const SystemPreview *shown = findSystem(preview, key);
        // A system the preview cancelled for want of a first inspection is left out, since the run
        // may have written the inspection the user asked for.
        if (shown && shown->result.outcome == SystemResult::Outcome::Cancelled)
            return;
        const SystemPreview *written = findSystem(run, key);
        // A system missing from one side is compared as having no rows. A system present only in
        // the run with rows, or only in the preview with rows, therefore counts as unlike.
        const QList<GeneratedInspection> none;
        if (!sameRows(shown ? shown->result.rows : none, written ? written->result.rows : none)
            && !unlike.contains(key))
            unlike.append(key);
    };
    // Run keys go first, so the result follows the run's order. The preview loop then adds keys
    // the run never reported, and the contains check keeps each key once.
    for (const SystemPreview &system : run)
        compare(system.system.key);
    for (const SystemPreview &system : preview)
        compare(system.system.key);
    return unlike;
}

QString planningReportText(const QList<SystemPreview> &run, const QDate &planDo, const QList<SystemPreview> &preview,
                           const QList<int> &unlike, const QMap<int, QString> &paths)
{
    QStringList lines;
    if (!unlike.isEmpty()) {
        lines << QStringLiteral("Plánování vložilo jiné kontroly, než ukázal náhled: mezitím plánovala jiná "
                                "pracovní stanice nebo se změnily údaje systémů. Jinak než v náhledu:");
        // Only the first ten keys are named. For example, 13 unlike systems give ten lines and
        // then "… a dalších systémů: 3".
        for (int i = 0; i < std::min(int(unlike.size()), namedSystems); ++i) {
            const int key = unlike.at(i);
            // A key without a path, as when the caller passed none, is printed as its bare number.
            lines << QStringLiteral("  %1: v náhledu %2, vloženo %3")
                         .arg(paths.value(key, QString::number(key)))
                         .arg(rowsOf(findSystem(preview, key)))
                         .arg(rowsOf(findSystem(run, key)));
        }
        if (unlike.size() > namedSystems)
            lines << QStringLiteral("  … a dalších systémů: %1").arg(unlike.size() - namedSystems);
        lines << QString();
    }
    int rows = 0;
    int systems = 0;
    for (const SystemPreview &system : run) {
        rows += int(system.result.rows.size());
        // Counts only systems that got at least one row, not every system the run went through.
        systems += system.result.rows.isEmpty() ? 0 : 1;
    }
    lines << QStringLiteral("Automatické plánování kontrol skončilo.");
    lines << QStringLiteral("Vloženo kontrol: %1 (systémů: %2).").arg(rows).arg(systems);
    // A count of zero is false, so a line is only written for a nonzero count.
    if (const int skipped = countWith(run, SystemResult::Outcome::Cancelled))
        lines << QStringLiteral("Přeskočeno systémů bez zvolené výchozí kontroly: %1.").arg(skipped);
    if (const int refused = countWith(run, SystemResult::Outcome::NotPlanned))
        lines << QStringLiteral("Nenaplánováno systémů (databáze odmítla uložit kontrolu): %1.").arg(refused);
    lines << QStringLiteral("Kontroly naplánovány do: %1.").arg(dateText(planDo));
    return lines.join(QLatin1Char('\n'));
}

PlanningOutcome runPlanningWithReport(Session &session, PlanningHost &host, const QDate &today,
                                      const QList<SystemPreview> *preview)
{
    RecordingPlanningHost recording(host);
    const PlanningOutcome outcome = runPlanning(session, recording, today);
    // A failed or interrupted run returns here without any report.
    if (outcome != PlanningOutcome::Completed)
        return outcome;
    const QList<int> unlike = preview ? systemsUnlikePreview(*preview, recording.systems()) : QList<int>();
    QDate planDo;
    QMap<int, QString> paths;
    // If this reading fails, no notice is shown, but the run's outcome is still returned.
    const bool read = runReading(session, [&](db::Transaction &transaction) {
        planDo = readPlanningConfig(transaction).planDo;
        SystemDescriber describer(transaction);
        // One describer, with one prepared statement, serves every named key. Only the ten named
        // systems get a path, which matches the limit in planningReportText.
        for (int i = 0; i < std::min(int(unlike.size()), namedSystems); ++i)
            paths.insert(unlike.at(i), describer.describe(unlike.at(i)).path());
    });
    if (read) {
        session.messages().notice(
            planningReportText(recording.systems(), planDo, preview ? *preview : QList<SystemPreview>(), unlike, paths),
            QStringLiteral("Automatické plánování kontrol"),
            unlike.isEmpty() ? Messages::Icon::Information : Messages::Icon::Warning);
    }
    return outcome;
}

} // namespace ursa
