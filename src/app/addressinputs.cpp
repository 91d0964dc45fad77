/*
 * Builds the line edits of an address from the field tables and copies an Address into and out of
 * them field by field through member pointers. Each input sits in m_inputs at the index of its
 * field in fields(): makeNameAndAddress fills slots 0 to 4 and makeContact fills slots 5 to 9. The
 * code relies on the contact table following the name-and-address table in that order. Slots not
 * yet made stay null, and show, read and inputs skip them.
 */
#include "app/addressinputs.h"

#include "app/formkit.h"
#include "data/texttests.h"

#include <QLineEdit>

namespace ursa {

namespace {

// The contact person's column is not needed here: only the members and lengths are.
const std::array<AddressField, 10> &fields()
{
    static const std::array<AddressField, 10> all = addressFields(customerContactColumn);
    return all;
}

constexpr int postcodeWidth = 6;

} // namespace

void AddressInputs::make(QWidget *parent, const std::array<AddressField, 5> &partFields,
                         const std::array<QString, 5> &names, int widthInCharacters, size_t first)
{
    for (size_t i = 0; i < partFields.size(); ++i) {
        const AddressField &field = partFields[i];
        QLineEdit *edit = form::lineEdit(names[i], field.maxLength, parent);
        // A postcode input ignores widthInCharacters: it gets the short fixed width and a filter
        // that lets only digits in.
        if (field.member == &Address::postcode) {
            form::setWidthInCharacters(edit, postcodeWidth);
            installDigitKeyFilter(edit);
        } else {
            form::setWidthInCharacters(edit, widthInCharacters);
        }
        m_inputs[first + i] = edit;
    }
}

void AddressInputs::makeNameAndAddress(QWidget *parent, const std::array<QString, 5> &names, int widthInCharacters)
{
    make(parent, nameAndAddressFields(), names, widthInCharacters, 0);
}

void AddressInputs::makeContact(QWidget *parent, const std::array<QString, 5> &names, int widthInCharacters)
{
    make(parent, contactFields(customerContactColumn), names, widthInCharacters, 5);
}

// This is a linear search of the field table and returns nullptr for a member that is not in it.
// The input it returns is still null if its part has not been made.
QLineEdit *AddressInputs::input(QString Address::*field) const
{
    for (size_t i = 0; i < fields().size(); ++i) {
        if (fields()[i].member == field)
            return m_inputs[i];
    }
    return nullptr;
}

QList<QLineEdit *> AddressInputs::inputs() const
{
    QList<QLineEdit *> made;
    for (QLineEdit *edit : m_inputs) {
        if (edit)
            made.append(edit);
    }
    return made;
}

void AddressInputs::show(const Address &address) const
{
    for (size_t i = 0; i < fields().size(); ++i) {
        if (m_inputs[i])
            m_inputs[i]->setText(address.*(fields()[i].member));
    }
}

// A field whose input was not made keeps the value it already had in address.
void AddressInputs::read(Address &address) const
{
    for (size_t i = 0; i < fields().size(); ++i) {
        if (m_inputs[i])
            address.*(fields()[i].member) = m_inputs[i]->text();
    }
}

} // namespace ursa
