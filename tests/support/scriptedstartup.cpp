/*
 * Stands in for the start-up dialogs: it counts login prompts and planning warnings, remembers the
 * prefilled name and hands out queued login attempts in order.
 */
#include "scriptedstartup.h"

#include "app/passworddigest.h"

ursa::LoginPrompt &ScriptedStartup::loginPrompt(const QString &lastLogin)
{
    m_prefilled = lastLogin;
    return *this;
}

bool ScriptedStartup::confirmPlanning(const ursa::PlanningCheck &)
{
    ++m_planningWarnings;
    return m_planningAnswer;
}

bool ScriptedStartup::ask(QString &name, QString &digest)
{
    ++m_loginsAsked;
    if (m_whileLoginOpen)
        m_whileLoginOpen();
    if (m_attempts.isEmpty())
        return false;
    const auto attempt = m_attempts.takeFirst();
    // A null name queued by cancelLogin counts as a cancel, just as an empty queue does.
    if (attempt.first.isNull())
        return false;
    name = attempt.first;
    digest = ursa::passwordDigest(attempt.second);
    return true;
}
