/*
 * Prints each notice, question and error as a line on the standard error output; a question never
 * waits for input.
 */
#include "tools/consolemessages.h"

#include <QTextStream>
#include <cstdio>

namespace ursa {

void ConsoleMessages::notice(const QString &text, const QString &, Icon)
{
    QTextStream(stderr) << text << Qt::endl;
}

Messages::Answer ConsoleMessages::question(const QString &text, const QString &, Buttons buttons, Icon)
{
    QTextStream(stderr) << text << Qt::endl;
    // Cancel where the buttons offer it, else No.
    return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
}

void ConsoleMessages::error(const QString &text)
{
    QTextStream(stderr) << text << Qt::endl;
}

} // namespace ursa
