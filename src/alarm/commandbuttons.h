#pragma once

#include "app/formkit.h"

#include <QList>
#include <QPushButton>
#include <initializer_list>

namespace ursa {

// A command button of a window: its text (UTF-8), objectName and the member it runs.
template <typename Owner>
struct Command
{
    const char *text;
    const char *name;
    void (Owner::*run)();
};

// One button per command, in order, each running its member on the owner when clicked.
// None of them becomes a dialog's default button when it takes the focus.
template <typename Owner>
QList<QPushButton *> commandButtons(Owner *owner, std::initializer_list<Command<Owner>> commands)
{
    QList<QPushButton *> buttons;
    for (const Command<Owner> &command : commands) {
        QPushButton *button =
            form::button(QString::fromLatin1(command.name), QString::fromUtf8(command.text), owner);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, owner, command.run);
        buttons.append(button);
    }
    return buttons;
}

} // namespace ursa
