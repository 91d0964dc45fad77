/*
 * Shows a planning run in windows: runPlanning hands a WindowPlanningHost to the engine's
 * runPlanning with today's date, and the engine then calls runStarted, chooseChainStart and
 * systemPlanned for each system, and runFinished at the end. The host holds one progress window at
 * a time through a guarded pointer, and runFinished either deletes it or leaves it open as the
 * run's report.
 */
#include "inspections/windowplanninghost.h"

#include "app/session.h"
#include "inspections/formprubehplanovani.h"
#include "inspections/formvolbavychozikontroly.h"
#include "inspections/systemdescription.h"

namespace ursa {

WindowPlanningHost::WindowPlanningHost(Session &session, QWidget *parent)
    : m_session(session)
    , m_parent(parent)
{}

WindowPlanningHost::~WindowPlanningHost()
{
    // A window handed over as the report was set to null at runFinished, and a closed one clears
    // the guarded pointer, so neither is deleted here.
    delete m_progress;
}

std::optional<ChainStart> WindowPlanningHost::chooseChainStart(const PlannedSystem &system, const QDate &today)
{
    TFormVolbaVychoziKontroly dialog(m_session, system.key, today, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

void WindowPlanningHost::runStarted(int systemCount)
{
    delete m_progress;
    m_progress = new TFormPrubehPlanovani(m_parent);
    m_progress->setMaximum(systemCount);
    m_progress->show();
    m_progress->repaint();
}

void WindowPlanningHost::systemPlanned(const PlannedSystem &system, const SystemResult &result)
{
    // Calls made before runStarted, or after the window was closed, find a null pointer and change
    // nothing.
    if (!m_progress)
        return;
    if (result.outcome == SystemResult::Outcome::NotPlanned)
        m_progress->addNotPlanned(describeSystem(m_session.tMain(), system.key).path());
    m_progress->stepIt();
}

void WindowPlanningHost::runFinished(bool completed)
{
    if (!m_progress)
        return;
    if (completed && m_progress->hasNotPlanned()) {
        // The window lives on as the run's report and deletes itself when closed.
        m_progress->showFinished();
        m_progress = nullptr;
        return;
    }
    delete m_progress;
}

PlanningOutcome runPlanning(Session &session, QWidget *parent)
{
    WindowPlanningHost host(session, parent);
    return runPlanning(session, host, QDate::currentDate());
}

int SpustitPlanovani(Session &session, QWidget *parent)
{
    // Returns 0 only for a completed run and -1 for any other outcome.
    return runPlanning(session, parent) == PlanningOutcome::Completed ? 0 : -1;
}

} // namespace ursa
