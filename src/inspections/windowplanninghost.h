#pragma once

#include "inspections/formprubehplanovani.h"
#include "inspections/planning.h"

#include <QPointer>

class QWidget;

namespace ursa {

// The planning run's front end in the program's windows: the progress window while the
// run works and the start dialog TFormVolbaVychoziKontroly for systems without a chain.
// When a completed run could not plan some systems, the progress window stays open with
// their list until the user closes it.
class WindowPlanningHost : public PlanningHost
{
public:
    WindowPlanningHost(Session &session, QWidget *parent);
    ~WindowPlanningHost() override;

    std::optional<ChainStart> chooseChainStart(const PlannedSystem &system, const QDate &today) override;
    void runStarted(int systemCount) override;
    void systemPlanned(const PlannedSystem &system, const SystemResult &result) override;
    void runFinished(bool completed) override;

    // The progress window while the run works; null after it.
    TFormPrubehPlanovani *progressWindow() const { return m_progress; }

private:
    Session &m_session;
    QWidget *m_parent;
    QPointer<TFormPrubehPlanovani> m_progress;
};

// A planning run with windows, up to today + DOPREDU (see the engine's runPlanning).
PlanningOutcome runPlanning(Session &session, QWidget *parent);
int SpustitPlanovani(Session &session, QWidget *parent);

} // namespace ursa
