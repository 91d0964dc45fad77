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

QList<int> HeadlessPlanningHost::systemsWith(SystemResult::Outcome outcome) const
{
    QList<int> keys;
    for (const Entry &entry : m_entries) {
        if (entry.result.outcome == outcome)
            keys.append(entry.sysobj);
    }
    return keys;
}

void HeadlessPlanningHost::writeSystems(db::Transaction &transaction, QTextStream &out, SystemResult::Outcome outcome,
                                        const QString &heading) const
{
    const QList<int> systems = systemsWith(outcome);
    if (systems.isEmpty())
        return;
    out << heading << Qt::endl;
    for (int sysobj : systems)
        out << "  " << describeSystem(transaction, sysobj).path() << Qt::endl;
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

    writeSystems(transaction, out, SystemResult::Outcome::Cancelled,
                 QStringLiteral("Přeskočeno, systém nemá výchozí kontrolu (zvolte ji při plánování v programu Ursa):"));
    writeSystems(transaction, out, SystemResult::Outcome::NotPlanned,
                 QStringLiteral("Nenaplánováno, databáze odmítla uložit kontrolu "
                                "(po odstranění příčiny je doplní příští plánování):"));
    out << "Kontroly naplánovány do: " << dateText(readPlanningConfig(transaction).planDo) << Qt::endl;
}

} // namespace ursa
