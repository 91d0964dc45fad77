#pragma once

#include "app/messages.h"

#include <QList>
#include <QStringList>

// Records every message box the program asks for and answers questions from a script.
class ScriptedMessages : public ursa::Messages
{
public:
    struct Shown
    {
        QString kind; // "notice", "question" or "error"
        QString text;
        QString title;
        Icon icon = Icon::None;
    };

    // Queues the answer for the next question; without one, questions get No.
    void answerNext(Answer answer) { m_answers.append(answer); }

    void notice(const QString &text, const QString &title, Icon icon) override;
    Answer question(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    void error(const QString &text) override;

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    bool contains(const QString &text) const { return texts().contains(text); }
    void clear() { m_shown.clear(); }

private:
    QList<Answer> m_answers;
    QList<Shown> m_shown;
};
