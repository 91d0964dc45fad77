#pragma once

#include "customers/customerrecord.h"
#include "customers/installedsystemrecord.h"
#include "customers/objectrecord.h"

#include <QString>
#include <optional>

namespace ursa {

namespace db {
class Transaction;
}

// The checks of the wizard's pages. Each returns the notice that refuses the page,
// or nothing when the page may be left forward or written.
std::optional<QString> customerPageRefusal(db::Transaction &transaction, const CustomerRecord &customer);
std::optional<QString> objectPageRefusal(const ObjectRecord &object);
// firstInspection is the text of "Datum první kontroly:"; masterKey is the master
// installed system in subsystem mode, else 0.
std::optional<QString> systemPageRefusal(db::Transaction &transaction, const InstalledSystemInput &system,
                                         const QString &firstInspection, int masterKey);

// What "Dokončit" writes: the pages from the start page to the current one, each
// only when the caller asked for it. Keys of existing rows are given for the pages
// not written; the written rows' keys come back.
struct WizardRows
{
    std::optional<CustomerRecord> customer;
    std::optional<ObjectRecord> object;
    std::optional<InstalledSystemInput> system;
    int customerKey = 0; // an existing customer when customer is not written
    int objectKey = 0;   // an existing object when object is not written
    int masterKey = 0;   // subsystem mode: MASTERSYS of the new system
};

struct WrittenKeys
{
    int customer = 0;
    int object = 0;
    int system = 0;
};

// Inserts the rows in page order inside the caller's unit of work. Throws db::DbError
// with the server's message, or std::logic_error when a row has no parent to hang on.
WrittenKeys insertWizardRows(db::Transaction &transaction, const WizardRows &rows);
// insertWizardRows as one unit of work in the transaction (its own savepoint when the
// caller has the transaction running): either all rows are written or, on an error,
// none; for callers without a session (the program's windows use runWork).
WrittenKeys writeWizardRows(db::Transaction &transaction, const WizardRows &rows);

// What a security degree proposes for a new installed system.
struct SecurityDegreeDefaults
{
    int inspectionPeriod = 0;
    int revisionPeriod = 0;
    int firstInspection = 0; // count of firstInspectionUnit after commissioning
    std::optional<int> unit;
    int firstInspectionUnit = 0;
};
// The defaults of a security degree (KATEGOR), read inside the caller's transaction;
// zeros when the degree does not exist.
SecurityDegreeDefaults securityDegreeDefaults(db::Transaction &transaction, int degreeKey);

} // namespace ursa
