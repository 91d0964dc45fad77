#pragma once

#include "app/messages.h"

namespace ursa {

// Messages of a command-line tool: notices and errors go to the standard error output,
// questions are answered "No" (a tool never decides on the user's behalf).
class ConsoleMessages : public Messages
{
public:
    void notice(const QString &text, const QString &title, Icon icon) override;
    Answer question(const QString &text, const QString &title, Buttons buttons, Icon icon) override;
    void error(const QString &text) override;
};

} // namespace ursa
