#pragma once

#include "inspections/planning.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

namespace ursa {

class Session;

// A host that keeps what each system of a run came to, in the run's order, and hands
// everything on.
class RecordingPlanningHost : public ForwardingPlanningHost
{
public:
    using ForwardingPlanningHost::ForwardingPlanningHost;

    void systemPlanned(const PlannedSystem &system, const SystemResult &result) override;
    const QList<SystemPreview> &systems() const { return m_systems; }

private:
    QList<SystemPreview> m_systems;
};

// The systems (keys, in the run's order) whose rows the run wrote otherwise than the preview
// showed them: other dates, types or counters, more or none. A system the preview skipped for
// want of a first inspection is not among them: the run asked for that inspection.
QList<int> systemsUnlikePreview(const QList<SystemPreview> &preview, const QList<SystemPreview> &run);

// The report of a run: the rows inserted, the systems skipped (no first inspection chosen)
// and not planned (an insert refused), and the new horizon. When systems are unlike their
// preview it first says so and names each with the rows shown and written (paths: the
// systems' "customer / object / system" by key).
QString planningReportText(const QList<SystemPreview> &run, const QDate &planDo,
                           const QList<SystemPreview> &preview = {}, const QList<int> &unlike = {},
                           const QMap<int, QString> &paths = {});

// A planning run with windows that ends with its report as a notice; after a preview the
// report says where the run wrote something else than the preview showed. A run that failed or was
// interrupted has said so already and reports nothing more.
PlanningOutcome runPlanningWithReport(Session &session, PlanningHost &host, const QDate &today,
                                      const QList<SystemPreview> *preview = nullptr);

} // namespace ursa
