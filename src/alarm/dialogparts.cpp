/*
 * Builds the widgets of the alarm dialogs, each with an objectName so it can be found by name;
 * line edits and the OK/Storno box are parented to the given widget or dialog, a button only when
 * a parent is passed.
 */
#include "alarm/dialogparts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ursa {

QLineEdit *namedLineEdit(QWidget *parent, const char *name, int maxLength, const QString &text)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // A maxLength of 0 or less leaves QLineEdit's default limit.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // The text is set after the limit, so a longer starting text is cut to maxLength.
    edit->setText(text);
    return edit;
}

QPushButton *namedButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QWidget *okCancelButtons(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    // OK is the default button, so Enter accepts the dialog.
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
    // The trailing stretch keeps the buttons packed at the left.
    row->addStretch();
    return row;
}

} // namespace ursa
