#pragma once

#include "app/login.h"
#include "inspections/planning.h"
#include "shell/startupdialogs.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

// Start-up dialogs answered from a script: login attempts (name and password, or a
// cancel), the answer to the planning warning, and chain starts that are all cancelled.
class ScriptedStartup : public ursa::StartupDialogs, public ursa::LoginPrompt, public ursa::PlanningHost
{
public:
    // Queues one login attempt; a null name cancels the dialog.
    void login(const QString &name, const QString &password) { m_attempts.append({name, password}); }
    void cancelLogin() { m_attempts.append({QString(), QString()}); }
    void answerPlanning(bool yes) { m_planningAnswer = yes; }
    // Runs while the login dialog is open, before each answer (another workstation
    // starting meanwhile, say).
    void whileLoginIsOpen(std::function<void()> action) { m_whileLoginOpen = std::move(action); }

    int loginsAsked() const { return m_loginsAsked; }
    int planningWarnings() const { return m_planningWarnings; }
    QString prefilledName() const { return m_prefilled; }

    ursa::LoginPrompt &loginPrompt(const QString &lastLogin) override;
    void loginFinished() override {}
    bool confirmPlanning(const ursa::PlanningCheck &check) override;
    ursa::PlanningHost &planningHost() override { return *this; }

    bool ask(QString &name, QString &digest) override;
    std::optional<ursa::ChainStart> chooseChainStart(const ursa::PlannedSystem &, const QDate &) override
    {
        return std::nullopt;
    }

private:
    QList<QPair<QString, QString>> m_attempts;
    bool m_planningAnswer = false;
    int m_loginsAsked = 0;
    int m_planningWarnings = 0;
    QString m_prefilled;
    std::function<void()> m_whileLoginOpen;
};
