/*
 * Builds named widgets for code list forms: a text field added as a labelled form row, and a push
 * button.
 */
#include "codelists/codelistform.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace ursa {

QLineEdit *addTextField(QFormLayout *form, const QString &name, const QString &label, int maxLength,
                        const QString &accessibleName)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    // A size of zero or less keeps QLineEdit's own default limit.
    if (maxLength > 0)
        field->setMaxLength(maxLength);
    if (!accessibleName.isEmpty())
        field->setAccessibleName(accessibleName);
    form->addRow(label, field);
    return field;
}

QPushButton *newButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace ursa
