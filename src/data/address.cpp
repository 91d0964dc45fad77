/*
 * Describes the Address columns as rows of column, caption, member pointer and length, so that
 * callers can loop over the fields instead of naming each member.
 */
#include "data/address.h"

namespace ursa {

const std::array<AddressField, 5> &nameAndAddressFields()
{
    // Built once and returned by reference. The contact list is rebuilt on each call, because its
    // first column depends on the table.
    static const std::array<AddressField, 5> fields{{
        {"NAZEV", "Název", &Address::name, 64},
        {"ADRESA1", "Adresa, 1. řádek", &Address::address1, 64},
        {"ADRESA2", "Adresa, 2. řádek", &Address::address2, 64},
        {"ADRESA3", "Adresa, 3. řádek", &Address::address3, 64},
        {"PSC", "PSČ", &Address::postcode, 5},
    }};
    return fields;
}

std::array<AddressField, 5> contactFields(const char *contactColumn)
{
    return {{
        {contactColumn, "Kontakt", &Address::contact, 64},
        {"TEL", "Tel", &Address::phone, 64},
        {"GSM", "GSM", &Address::mobile, 64},
        {"FAX", "Fax", &Address::fax, 64},
        {"EMAIL", "Email", &Address::email, 64},
    }};
}

std::array<AddressField, 10> addressFields(const char *contactColumn)
{
    std::array<AddressField, 10> fields;
    const std::array<AddressField, 5> contact = contactFields(contactColumn);
    // The fixed fields fill slots 0-4 and the contact fields fill 5-9, following the member order
    // of Address.
    for (size_t i = 0; i < 5; ++i) {
        fields[i] = nameAndAddressFields()[i];
        fields[i + 5] = contact[i];
    }
    return fields;
}

} // namespace ursa
