/*
 * Gives the start-up sequence real windows. The login dialog exists only between loginPrompt and
 * loginFinished. One planning warning window, made with the object, answers both confirmPlanning
 * and choosePlanning, and the planning host is made on its first request. New windows take the
 * widget given to setParentWindow, so it must be set before loginPrompt or planningHost.
 */
#include "shell/qtstartupdialogs.h"

#include "app/formlogin.h"
#include "inspections/formplanovani.h"
#include "inspections/formprubehplanovani.h"
#include "inspections/windowplanninghost.h"

namespace ursa {

QtStartupDialogs::QtStartupDialogs(Session &session)
    : m_session(session)
    , m_planningWarning(std::make_unique<TFormPlanovani>())
{}

QtStartupDialogs::~QtStartupDialogs() = default;

LoginPrompt &QtStartupDialogs::loginPrompt(const QString &lastLogin)
{
    // Each call replaces any earlier login dialog.
    m_login = std::make_unique<TFormLogin>(lastLogin, m_parent);
    return *m_login;
}

void QtStartupDialogs::loginFinished()
{
    m_login.reset();
}

bool QtStartupDialogs::confirmPlanning(const PlanningCheck &check)
{
    return m_planningWarning->ask(check);
}

PlanningChoice QtStartupDialogs::choosePlanning(const PlanningCheck &check)
{
    return m_planningWarning->choose(check);
}

PlanningHost &QtStartupDialogs::planningHost()
{
    if (!m_planningHost)
        m_planningHost = std::make_unique<WindowPlanningHost>(m_session, m_parent);
    return *m_planningHost;
}

} // namespace ursa
