#pragma once

#include "customers/recordtable.h"
#include "data/address.h"

#include <QString>
#include <optional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// One ZAKAZNIC row as the customer panel edits it: its address (contact: ODPOSOBA),
// IČO, DIČ and whether it is active.
struct CustomerRecord : Address
{
    int key = 0;
    QString ico;
    QString dic;
    bool active = false;
};

// The customer's columns, in the order of the panel's fields: what the customer's
// reading, insert and update are built from.
const RecordTable<CustomerRecord> &customerColumns();

// Reads the customer; nullopt when the row does not exist.
std::optional<CustomerRecord> readCustomer(db::Transaction &transaction, int key);

// Whether the active objects of a customer are under service contract.
enum class ContractStatus { None = 0, SomeObjects = 1, AllObjects = 2 };
ContractStatus contractStatus(db::Transaction &transaction, int customerKey);
// "ne", "jen vybrané objekty", "všechny objekty".
QString contractStatusText(ContractStatus status);

// True when a customer other than ownKey (0: any customer) has this IČO. The IČO is
// compared as typed.
bool isDuplicateIco(db::Transaction &transaction, int ownKey, const QString &ico);

// The customer's columns as the save writes them, with the panel's captions.
RecordFields customerFields(const CustomerRecord &customer);

// Checks the name and the IČO and writes the fields of edited that differ from
// loaded, the customer as the panel read it (writeChangedFields). Every outcome but
// Written has been reported to the user.
RecordSave saveCustomer(Session &session, const CustomerRecord &loaded, const CustomerRecord &edited);

// "Odstranit" of a customer: refused while an object belongs to it.
WorkOutcome deleteCustomer(Session &session, int key);
QString customerHasObjectsText();

} // namespace ursa
