/*
 * Collects what the planning run reports for each system, in the order reported, and writes it
 * afterwards as a readable report, a tab-separated preview or just the skipped systems. The report
 * and the skipped list read system paths and the plan's end date from the session's main
 * transaction; the preview needs no database.
 */
#include "tools/headlessplanninghost.h"

#include "app/session.h"
#include "data/dates.h"
#include "inspections/inspectionrecord.h"
#include "inspections/planningconfig.h"
#include "inspections/systemdescription.h"
#include "platform/db/transaction.h"

#include <QTextStream>

namespace ursa {

namespace {

QString skippedHeading()
{
    return QStringLiteral("Přeskočeno, systém nemá výchozí kontrolu (zvolte ji při plánování v programu Ursa):");
}

} // namespace

std::optional<ChainStart> HeadlessPlanningHost::chooseChainStart(const PlannedSystem &, const QDate &)
{
    // With no user to ask, a chain start is never chosen here.
    return std::nullopt;
}

void HeadlessPlanningHost::systemPlanned(const PlannedSystem &system, const SystemResult &result)
{
    // Appended in report order; a system reported twice appears twice.
    m_entries.append({system.key, result});
}

QList<int> HeadlessPlanningHost::systemsWith(SystemResult::Outcome outcome) const
{
    QList<int> keys;
    for (const Entry &entry : m_entries) {
        // Keeps the order of m_entries, so the lists follow the planning order.
        if (entry.result.outcome == outcome)
            keys.append(entry.sysobj);
    }
    return keys;
}

void HeadlessPlanningHost::writeSystems(SystemDescriber &describer, QTextStream &out, SystemResult::Outcome outcome,
                                        const QString &heading) const
{
    const QList<int> systems = systemsWith(outcome);
    // When no system has the outcome, even the heading is left out.
    if (systems.isEmpty())
        return;
    out << heading << '\n';
    for (int sysobj : systems)
        out << "  " << describer.describe(sysobj).path() << '\n';
}

void HeadlessPlanningHost::writeReport(Session &session, QTextStream &out) const
{
    // One transaction and one prepared statement for the whole report: a run over tens of
    // thousands of systems must not commit (a synchronous write) per line.
    db::Transaction &transaction = session.tMain();
    db::TransactionScope scope(transaction);
    SystemDescriber describer(transaction);
    int total = 0;
    for (const Entry &entry : m_entries) {
        // Systems that got no rows appear neither in the list nor in the total.
        if (entry.result.rows.isEmpty())
            continue;
        total += int(entry.result.rows.size());
        out << describer.describe(entry.sysobj).path() << ": " << entry.result.rows.size() << '\n';
        for (const GeneratedInspection &row : entry.result.rows) {
            // "revize" padded with two spaces matches the eight letters of "kontrola", so the
            // counts line up.
            out << "  " << dateText(row.datum) << "  "
                << (row.typ == TypeAutomaticRevision ? QStringLiteral("revize  ") : QStringLiteral("kontrola")) << "  "
                << row.kontCnt << '\n';
        }
    }
    out << "Vygenerováno kontrol: " << total << '\n';

    writeSystems(describer, out, SystemResult::Outcome::Cancelled, skippedHeading());
    writeSystems(describer, out, SystemResult::Outcome::NotPlanned,
                 QStringLiteral("Nenaplánováno, databáze odmítla uložit kontrolu "
                                "(po odstranění příčiny je doplní příští plánování):"));
    // Set elsewhere only when the run reached its end; otherwise the report says the rest waits
    // for the next planning.
    if (!m_completed)
        out << "Plánování skončilo předčasně; zbylé systémy naplánuje příští plánování." << '\n';
    out << "Kontroly naplánovány do: " << dateText(readPlanningConfig(transaction).planDo) << Qt::endl;
    scope.commit();
}

void HeadlessPlanningHost::writePreviewRows(QTextStream &out) const
{
    for (const Entry &entry : m_entries) {
        for (const GeneratedInspection &row : entry.result.rows) {
            // One line per generated row with the type as its number and the system's key instead
            // of its path, so nothing is read from the database.
            out << entry.sysobj << '\t' << dateText(row.datum) << '\t' << row.typ << '\t' << row.kontCnt << '\t'
                << row.reason() << '\n';
        }
    }
    out.flush();
}

void HeadlessPlanningHost::writeSkipped(Session &session, QTextStream &out) const
{
    // Checked before the transaction, so with nothing skipped the database is not touched.
    if (systemsWith(SystemResult::Outcome::Cancelled).isEmpty())
        return;
    db::Transaction &transaction = session.tMain();
    db::TransactionScope scope(transaction);
    SystemDescriber describer(transaction);
    writeSystems(describer, out, SystemResult::Outcome::Cancelled, skippedHeading());
    scope.commit();
    out.flush();
}

} // namespace ursa
