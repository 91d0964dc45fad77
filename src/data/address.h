#pragma once

#include <QString>
#include <array>

namespace ursa {

// The name, address and contact of a customer or an object, as their rows hold them
// (ZAKAZNIC and OBJEKTY have the same ten columns but the contact person's).
struct Address
{
    QString name;     // NAZEV
    QString address1; // ADRESA1
    QString address2; // ADRESA2
    QString address3; // ADRESA3
    QString postcode; // PSC (PSČ), digits
    QString contact;  // ODPOSOBA (customers), KONTOSOBA (objects)
    QString phone;    // TEL
    QString mobile;   // GSM
    QString fax;      // FAX
    QString email;    // EMAIL

    bool operator==(const Address &) const = default;
};

// One field of an Address: its column, the caption under which the register's
// notices name it, the member and the column's length.
struct AddressField
{
    const char *column;
    const char *caption;
    QString Address::*member;
    int maxLength;
};

// The contact person's column of each table.
inline constexpr const char *customerContactColumn = "ODPOSOBA";
inline constexpr const char *objectContactColumn = "KONTOSOBA";

// The name and the three address lines and the postcode, in the order of the forms.
const std::array<AddressField, 5> &nameAndAddressFields();
// The contact person, phone, GSM, fax and email; contactColumn names the person's column.
std::array<AddressField, 5> contactFields(const char *contactColumn);
// All ten, name first.
std::array<AddressField, 10> addressFields(const char *contactColumn);

} // namespace ursa
