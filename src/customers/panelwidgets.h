#pragma once

#include "data/datefield.h"
#include "data/texttests.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <functional>
#include <optional>

class QFormLayout;
class QPlainTextEdit;

namespace ursa {

// A picker (items carry keys) that remembers the key of the shown record. When no
// item carries that key, the picker shows no selection and a save writes the
// stored key back, so the record keeps its value until the user picks another.
class KeyPicker : public QComboBox
{
    Q_OBJECT

public:
    explicit KeyPicker(QWidget *parent = nullptr);

    // Selects the item with the key (an empty key counts as 0); without one, no item.
    void showKey(std::optional<int> key);
    // The selected item's key, or the stored key when nothing is selected.
    std::optional<int> keyToSave() const;
    // Refills the items; once a record was shown, selects its key to save again.
    void refill(const std::function<void()> &fill);

private:
    std::optional<int> m_stored;
    bool m_recordShown = false;
};

// Building blocks of the register's forms: named inputs of a width in characters
// (form::lineEdit and the like, sized).
QLineEdit *newLineEdit(QWidget *parent, const QString &name, int maxLength, int widthInCharacters);
// Takes only the keys 0-9 (pasted text is checked when the record is written).
QLineEdit *newDigitEdit(QWidget *parent, const QString &name, int maxLength, int widthInCharacters);
// A price: takes the keys of an amount ("1 234,50", "1234.50") and room for the Czech form
// of any amount of up to wholeDigits digits in crowns (the text is checked when written).
QLineEdit *newPriceEdit(QWidget *parent, const QString &name, int wholeDigits, int widthInCharacters);
KeyPicker *newPicker(QWidget *parent, const QString &name, int widthInCharacters);
DateField *newDateField(QWidget *parent, const QString &name);
// A form of the register: captions right-aligned, fields growing to the width.
QFormLayout *newForm();

} // namespace ursa
