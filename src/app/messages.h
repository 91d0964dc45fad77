#pragma once

#include <QString>

class QWidget;

namespace ursa {

// Every message box of the program goes through this interface: the windows get
// the Qt implementation, tests a scripted one that records and answers.
class Messages
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Ok, Yes, No, Cancel };
    enum class Buttons { Ok, YesNo, YesNoCancel };

    virtual ~Messages() = default;

    // A notice with an OK button.
    virtual void notice(const QString &text, const QString &title = {}, Icon icon = Icon::None) = 0;
    // A question; closing the box counts as the last choice (No or Cancel).
    virtual Answer question(const QString &text, const QString &title = {}, Buttons buttons = Buttons::YesNo,
                            Icon icon = Icon::Question) = 0;
    // The standard error box for a failure's own message.
    virtual void error(const QString &text) = 0;
};

// Message boxes parented to a window.
class QtMessages : public Messages
{
public:
    explicit QtMessages(QWidget *parent = nullptr)
        : m_parent(parent)
    {}
    void setParent(QWidget *parent) { m_parent = parent; }

    void notice(const QString &text, const QString &title, Icon icon) override;
    Answer question(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    void error(const QString &text) override;

private:
    QWidget *m_parent;
};

} // namespace ursa
