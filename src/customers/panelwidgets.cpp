/*
 * KeyPicker keeps the shown record's key beside the combo's selection, so a refill or a key
 * missing from the items does not lose the stored value. The new* functions create named inputs
 * sized in characters, with key filters for digits and prices. newForm makes the layout they sit
 * in.
 */
#include "customers/panelwidgets.h"

#include "app/formkit.h"
#include "data/dates.h"
#include "data/pickers.h"
#include "data/texttests.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace ursa {

KeyPicker::KeyPicker(QWidget *parent)
    : QComboBox(parent)
{}

void KeyPicker::showKey(std::optional<int> key)
{
    m_stored = key;
    m_recordShown = true;
    // An empty key is looked up as 0. When no item carries the key, index -1 shows nothing while
    // m_stored still holds it, e.g. 7.
    if (!selectByKey(this, key.value_or(0)))
        setCurrentIndex(-1);
}

std::optional<int> KeyPicker::keyToSave() const
{
    // A selection wins. With no items, or nothing selected, the stored key is returned, so a key
    // absent from the list is written back unchanged.
    if (count() > 0 && currentIndex() >= 0)
        return selectedKey(this);
    return m_stored;
}

void KeyPicker::refill(const std::function<void()> &fill)
{
    // The key is read before fill() changes the items and the index. The blocker keeps
    // currentIndexChanged quiet during the refill, so tracking panels do not count it as an edit.
    const std::optional<int> key = keyToSave();
    const QSignalBlocker blocker(this);
    fill();
    if (m_recordShown)
        showKey(key);
}

QLineEdit *newLineEdit(QWidget *parent, const QString &name, int maxLength, int widthInCharacters)
{
    QLineEdit *edit = form::lineEdit(name, maxLength, parent);
    form::setWidthInCharacters(edit, widthInCharacters);
    return edit;
}

QLineEdit *newDigitEdit(QWidget *parent, const QString &name, int maxLength, int widthInCharacters)
{
    QLineEdit *edit = newLineEdit(parent, name, maxLength, widthInCharacters);
    installDigitKeyFilter(edit);
    return edit;
}

QLineEdit *newPriceEdit(QWidget *parent, const QString &name, int wholeDigits, int widthInCharacters)
{
    QLineEdit *edit = newLineEdit(parent, name, priceInputLength(wholeDigits), widthInCharacters);
    installPriceKeyFilter(edit);
    return edit;
}

KeyPicker *newPicker(QWidget *parent, const QString &name, int widthInCharacters)
{
    auto *picker = new KeyPicker(parent);
    picker->setObjectName(name);
    // For a '0' 7 pixels wide and 8 characters, the minimum width is 8*7+30 = 86 pixels.
    picker->setMinimumWidth(picker->fontMetrics().horizontalAdvance(QLatin1Char('0')) * widthInCharacters + 30);
    return picker;
}

DateField *newDateField(QWidget *parent, const QString &name)
{
    auto *field = new DateField(parent);
    field->setObjectName(name);
    return field;
}

QFormLayout *newForm()
{
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    return form;
}

} // namespace ursa
