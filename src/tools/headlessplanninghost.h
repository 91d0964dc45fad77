#pragma once

#include "inspections/planning.h"

#include <QList>

class QTextStream;

namespace ursa {
class SystemDescriber;
}

namespace ursa {

// The planning run's front end without windows (ursa-plan): a system that would need the
// start dialog is skipped, and the run's results are collected for a printed report,
// which also lists the systems whose inserts the database refused.
class HeadlessPlanningHost : public PlanningHost
{
public:
    std::optional<ChainStart> chooseChainStart(const PlannedSystem &system, const QDate &today) override;
    void systemPlanned(const PlannedSystem &system, const SystemResult &result) override;
    void runFinished(bool completed) override { m_completed = completed; }

    // The keys of the systems with this outcome, in the order of the run.
    QList<int> systemsWith(SystemResult::Outcome outcome) const;

    // What the run generated per system, the skipped and the not planned systems by
    // customer, object and system name, whether the run ended early, and PLAN_DO; names
    // are read in the session's tMain.
    void writeReport(Session &session, QTextStream &out) const;

    // A preview's rows (ursa-plan --dry-run), one line each of five tab-separated fields:
    // the system's key, the date dd.mm.yyyy, the type key, KONT_CNT and the reason.
    void writePreviewRows(QTextStream &out) const;
    // The systems skipped for want of a first inspection, by name (nothing when none).
    void writeSkipped(Session &session, QTextStream &out) const;

private:
    void writeSystems(SystemDescriber &describer, QTextStream &out, SystemResult::Outcome outcome,
                      const QString &heading) const;

    struct Entry
    {
        int sysobj;
        SystemResult result;
    };
    QList<Entry> m_entries;
    bool m_completed = false;
};

} // namespace ursa
