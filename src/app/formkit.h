#pragma once

#include <QFormLayout>
#include <QList>
#include <QPushButton>
#include <QString>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

// The makers of the program's form controls, one of each, all in one argument order:
// object name (the name tests and UI automation find it by), then what the control
// shows, then its parent.
namespace ursa::form {

QPushButton *button(const QString &name, const QString &caption, QWidget *parent = nullptr);
// A button that Enter in a field never presses unless it is made the default (a
// wizard's step buttons, a window's command buttons).
QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent = nullptr);
QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent = nullptr, bool checked = false);
// A caption tied to its input (the input's buddy), for layouts other than a form.
QLabel *buddyLabel(const QString &caption, QWidget *buddy, QWidget *parent = nullptr);
QRadioButton *radioButton(const QString &name, const QString &caption, QWidget *parent = nullptr);
// A drop-down list of fixed entries or of code-list entries filled later.
QComboBox *comboBox(const QString &name, QWidget *parent = nullptr);

// A text input; maxLength 0 leaves Qt's limit.
QLineEdit *lineEdit(const QString &name, int maxLength = 0, QWidget *parent = nullptr);
// A field the user reads but does not type into (it still takes focus, so it can be
// selected and copied); the hint, when given, is its tool tip.
QLineEdit *readOnlyField(const QString &name, const QString &hint = {}, QWidget *parent = nullptr);
// A read-only text of several lines, at most maxHeight pixels high (0: no limit).
QPlainTextEdit *readOnlyText(const QString &name, int maxHeight = 0, QWidget *parent = nullptr);

// A width for about that many digits: short fields (up to 20) get exactly it, long ones at
// least it. 0 leaves the width alone.
void setWidthInCharacters(QWidget *widget, int characters);

// Adds a labelled input to a form; the label is tied to the input (its buddy), so
// screen readers and UI automation find the input by its caption.
template <typename Field>
Field *addRow(QFormLayout *form, const QString &caption, Field *field)
{
    form->addRow(caption, field);
    return field;
}

// "OK" (ButtonOK, the default) and "Storno" (ButtonStorno) accepting and rejecting the dialog.
QWidget *okCancelButtons(QDialog *dialog);
// Buttons side by side, left-aligned.
QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons);

// A command button of a window: its text (UTF-8), objectName and the member it runs.
template <typename Owner>
struct Command
{
    const char *text;
    const char *name;
    void (Owner::*run)();
};

// One commandButton per command, in order, each running its member on the owner when clicked.
template <typename Owner>
QList<QPushButton *> commandButtons(Owner *owner, std::initializer_list<Command<Owner>> commands)
{
    QList<QPushButton *> buttons;
    for (const Command<Owner> &command : commands) {
        QPushButton *made = commandButton(QString::fromLatin1(command.name), QString::fromUtf8(command.text), owner);
        QObject::connect(made, &QPushButton::clicked, owner, command.run);
        buttons.append(made);
    }
    return buttons;
}

} // namespace ursa::form
