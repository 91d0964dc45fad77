#pragma once

#include <QDate>
#include <QLineEdit>

namespace ursa {

// A date field "dd.mm.yyyy" that may be left empty.
class DateField : public QLineEdit
{
    Q_OBJECT

public:
    explicit DateField(QWidget *parent = nullptr);

    // The date typed, or an invalid date when the field is empty or not a date.
    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate &date);
    // The text as typed; empty when no digit was entered.
    QString enteredText() const;
};

} // namespace ursa
