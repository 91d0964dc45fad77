/*
 * A digit-masked line edit for dd.mm.yyyy dates, read and written through parseDateText and
 * dateText.
 */
#include "data/datefield.h"

#include "data/dates.h"

namespace ursa {

DateField::DateField(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00.00.0000;_"));
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
}

QDate DateField::date() const
{
    return parseDateText(text());
}

void DateField::setDate(const QDate &date)
{
    setText(dateText(date));
}

QString DateField::enteredText() const
{
    // The mask's dots stay in the text, so only a digit shows that something was typed.
    for (QChar c : text()) {
        if (c.isDigit())
            return text();
    }
    return QString();
}

} // namespace ursa
