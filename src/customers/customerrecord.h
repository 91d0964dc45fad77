#pragma once

#include <QString>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// One ZAKAZNIC row as the customer panel edits it.
struct CustomerRecord
{
    int key = 0;
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString postcode;
    QString contact; // ODPOSOBA
    QString phone;
    QString mobile;
    QString fax;
    QString email;
    QString ico;
    QString dic;
    bool active = false;
};

// Reads the customer; a missing row gives empty values.
CustomerRecord readCustomer(db::Transaction &transaction, int key);

// Whether the active objects of a customer are under service contract.
enum class ContractStatus { None = 0, SomeObjects = 1, AllObjects = 2 };
ContractStatus contractStatus(db::Transaction &transaction, int customerKey);
// "ne", "jen vybrané objekty", "všechny objekty".
QString contractStatusText(ContractStatus status);

// True when a customer other than ownKey (0: any customer) has this IČO. The IČO is
// compared as typed. Runs in a transaction of its own unless one is active.
bool isDuplicateIco(db::Transaction &transaction, int ownKey, const QString &ico);

// Checks the name and the IČO and writes the customer. A refusal or the server's
// message is shown; returns true only when the row was written.
bool saveCustomer(Session &session, const CustomerRecord &customer);

// Deletes the customer row; shows the server's message and returns false on failure.
bool deleteCustomer(Session &session, int key);

} // namespace ursa
