#include "tools/headlessplanninghost.h"

#include "app/session.h"
#include "data/dates.h"
#include "inspections/inspectionrecord.h"
#include "inspections/planningconfig.h"
#include "inspections/systemdescription.h"

#include <QTextStream>

namespace ursa {

std::optional<ChainStart> HeadlessPlanningHost::chooseChainStart(const PlannedSystem &, const QDate &)
{
    return std::nullopt;
}

void HeadlessPlanningHost::systemPlanned(const PlannedSystem &system, const SystemResult &result)
{
    m_entries.append({system.key, result});
}

QList<int> HeadlessPlanningHost::skippedSystems() const
{
    QList<int> keys;
    for (const Entry &entry : m_entries) {
        if (entry.result.outcome == SystemResult::Outcome::Cancelled)
            keys.append(entry.sysobj);
    }
    return keys;
}

void HeadlessPlanningHost::writeReport(Session &session, QTextStream &out) const
{
    db::Transaction &transaction = session.tMain();
    int total = 0;
    for (const Entry &entry : m_entries) {
        if (entry.result.rows.isEmpty())
            continue;
        total += int(entry.result.rows.size());
        out << describeSystem(transaction, entry.sysobj).path() << ": " << entry.result.rows.size() << Qt::endl;
        for (const GeneratedInspection &row : entry.result.rows) {
            out << "  " << dateText(row.datum) << "  "
                << (row.typ == TypeAutomaticRevision ? QStringLiteral("revize  ") : QStringLiteral("kontrola"))
                << "  " << row.kontCnt << Qt::endl;
        }
    }
    out << "Vygenerováno kontrol: " << total << Qt::endl;

    const QList<int> skipped = skippedSystems();
    if (!skipped.isEmpty()) {
        out << "Přeskočeno, systém nemá výchozí kontrolu (zvolte ji při plánování v programu Ursa):" << Qt::endl;
        for (int sysobj : skipped)
            out << "  " << describeSystem(transaction, sysobj).path() << Qt::endl;
    }
    out << "Kontroly naplánovány do: " << dateText(readPlanningConfig(transaction).planDo) << Qt::endl;
}

} // namespace ursa
