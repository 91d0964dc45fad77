/*
 * Each override appends what it was asked to show to m_shown, tagged with its kind, so tests can
 * count, read or clear the record; a question also takes the next queued answer.
 */
#include "scriptedmessages.h"

void ScriptedMessages::notice(const QString &text, const QString &title, Icon icon)
{
    m_shown.append({QStringLiteral("notice"), text, title, icon});
}

ursa::Messages::Answer ScriptedMessages::question(const QString &text, const QString &title, Buttons, Icon icon)
{
    m_shown.append({QStringLiteral("question"), text, title, icon});
    // An empty script answers No, so an unscripted question never confirms anything.
    return m_answers.isEmpty() ? Answer::No : m_answers.takeFirst();
}

void ScriptedMessages::error(const QString &text)
{
    m_shown.append({QStringLiteral("error"), text, QString(), Icon::Error});
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const Shown &s : m_shown)
        result << s.text;
    return result;
}
