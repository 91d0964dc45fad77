#pragma once

#include "data/address.h"

#include <QList>
#include <QString>
#include <array>

class QLineEdit;
class QWidget;

namespace ursa {

// The ten inputs of an Address (customer and object panels, the customer wizard), made
// from the Address field table (lengths, a postcode of digits only) and shown and read as
// one value. The form that holds them lays them out. The name-and-address part and the
// contact part are made apart, because the customer panel makes IČO and DIČ between them
// and the Tab order follows the making.
class AddressInputs
{
public:
    // The object names of the five inputs in the order of the field table; widths in
    // characters (the postcode keeps its own short width).
    void makeNameAndAddress(QWidget *parent, const std::array<QString, 5> &names, int widthInCharacters);
    void makeContact(QWidget *parent, const std::array<QString, 5> &names, int widthInCharacters);

    QLineEdit *input(QString Address::*field) const;
    QLineEdit *name() const { return input(&Address::name); }
    // The ten inputs in the order of the field table (the ones made so far).
    QList<QLineEdit *> inputs() const;

    void show(const Address &address) const;
    // Fills the address part of a record (CustomerRecord and ObjectRecord are Addresses).
    void read(Address &address) const;

private:
    void make(QWidget *parent, const std::array<AddressField, 5> &fields, const std::array<QString, 5> &names,
              int widthInCharacters, size_t first);

    std::array<QLineEdit *, 10> m_inputs{};
};

} // namespace ursa
