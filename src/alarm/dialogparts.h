#pragma once

#include <QList>
#include <QPushButton>
#include <QString>
#include <initializer_list>

class QDialog;
class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace ursa {

// A line edit with an objectName, a maximum length (0: none) and a starting text.
QLineEdit *namedLineEdit(QWidget *parent, const char *name, int maxLength, const QString &text = {});
// A push button with its text and objectName.
QPushButton *namedButton(const QString &text, const char *name, QWidget *parent = nullptr);
// The buttons "OK" (default, ButtonOK) and "Storno" (cancel, ButtonStorno) of a dialog,
// wired to accept() and reject().
QWidget *okCancelButtons(QDialog *dialog);
// The buttons side by side, followed by a stretch.
QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons);

// A command button of a window: its text (UTF-8), objectName and the member it runs.
template <typename Owner>
struct Command
{
    const char *text;
    const char *name;
    void (Owner::*run)();
};

// One button per command, in order, each running its member on the owner when clicked.
template <typename Owner>
QList<QPushButton *> commandButtons(Owner *owner, std::initializer_list<Command<Owner>> commands)
{
    QList<QPushButton *> buttons;
    for (const Command<Owner> &command : commands) {
        QPushButton *button = namedButton(QString::fromUtf8(command.text), command.name, owner);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, owner, command.run);
        buttons.append(button);
    }
    return buttons;
}

} // namespace ursa
