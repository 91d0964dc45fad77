/*
 * Builds the program's standard Qt controls, each given its object name before it is handed back,
 * plus dialog button boxes and button rows. Widgets are created with the given parent, which owns
 * them when it is set. buttonRow's layout comes back without a parent, for the caller to install.
 */
#include "app/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ursa::form {

namespace {

// Sets the object name and returns the same pointer, so each maker stays a single expression.
template <typename Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

} // namespace

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    return named(new QPushButton(caption, parent), name);
}

QPushButton *commandButton(const QString &name, const QString &caption, QWidget *parent)
{
    QPushButton *made = button(name, caption, parent);
    // Without auto-default, Enter in a dialog's field does not press this button.
    made->setAutoDefault(false);
    return made;
}

QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent, bool checked)
{
    auto *box = named(new QCheckBox(caption, parent), name);
    box->setChecked(checked);
    return box;
}

QLabel *buddyLabel(const QString &caption, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(buddy);
    return label;
}

QRadioButton *radioButton(const QString &name, const QString &caption, QWidget *parent)
{
    return named(new QRadioButton(caption, parent), name);
}

QComboBox *comboBox(const QString &name, QWidget *parent)
{
    return named(new QComboBox(parent), name);
}

QLineEdit *lineEdit(const QString &name, int maxLength, QWidget *parent)
{
    auto *edit = named(new QLineEdit(parent), name);
    // Zero or a negative value keeps QLineEdit's own limit.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QLineEdit *readOnlyField(const QString &name, const QString &hint, QWidget *parent)
{
    auto *field = named(new QLineEdit(parent), name);
    field->setReadOnly(true);
    if (!hint.isEmpty())
        field->setToolTip(hint);
    return field;
}

QPlainTextEdit *readOnlyText(const QString &name, int maxHeight, QWidget *parent)
{
    auto *text = named(new QPlainTextEdit(parent), name);
    text->setReadOnly(true);
    if (maxHeight > 0)
        text->setMaximumHeight(maxHeight);
    return text;
}

void setWidthInCharacters(QWidget *widget, int characters)
{
    if (characters <= 0)
        return;
    // With 10 characters and a '0' 7 pixels wide, this gives 7 * 10 + 14 = 84 pixels, fixed
    // because 10 is at most 20. With 30 characters, 224 pixels would be a minimum instead.
    const int width = widget->fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + 14;
    if (characters <= 20)
        widget->setFixedWidth(width);
    else
        widget->setMinimumWidth(width);
}

QWidget *okCancelButtons(QDialog *dialog)
{
    // The box is parented to the dialog but not placed in its layout; the caller adds it.
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    QPushButton *storno = buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    storno->setObjectName(QStringLiteral("ButtonStorno"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *button : buttons)
        row->addWidget(button);
    // The stretch after the buttons pushes them to the left.
    row->addStretch();
    return row;
}

} // namespace ursa::form
