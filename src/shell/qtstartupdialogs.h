#pragma once

#include "shell/startupdialogs.h"

#include <memory>

class QWidget;

namespace ursa {

class Session;
class TFormLogin;
class TFormPlanovani;
class WindowPlanningHost;

// The real windows of the start-up: the login dialog, the long-lived planning
// warning window and the planning run's progress window and start dialog.
class QtStartupDialogs : public StartupDialogs
{
public:
    explicit QtStartupDialogs(Session &session);
    ~QtStartupDialogs() override;

    void setParentWindow(QWidget *parent) { m_parent = parent; }

    LoginPrompt &loginPrompt(const QString &lastLogin) override;
    void loginFinished() override;
    bool confirmPlanning(const PlanningCheck &check) override;
    PlanningChoice choosePlanning(const PlanningCheck &check) override;
    PlanningHost &planningHost() override;

private:
    Session &m_session;
    QWidget *m_parent = nullptr;
    std::unique_ptr<TFormLogin> m_login;
    std::unique_ptr<TFormPlanovani> m_planningWarning;
    std::unique_ptr<WindowPlanningHost> m_planningHost;
};

} // namespace ursa
