#pragma once

#include "platform/db/transaction.h"
#include "reports/reportdefinition.h"

#include <QList>
#include <memory>

namespace ursa {

class TextRows;

namespace db {
class Transaction;
}

// Which customers "Seznam zákazníků a objektů" prints.
struct CustomerListSelection
{
    enum class Kind {
        All,          // "Tisk seznamu": every customer with every object
        Selected,     // "Tisk jen vybrané": the customers in customerKeys, with every object
        ContractOnly, // "Tisk jen smluvní": only objects under contract, and only their customers
    };
    Kind kind = Kind::All;
    // Selected: the customer key of every selected tree node (the node's top-level
    // ancestor), in selection order; a customer named twice prints once.
    QList<int> customerKeys;
};

// The report's rows (NZAK, ZA1 ... OSMLOUVA) by customer name, then object name; texts cut
// at 64 characters. A customer without objects (or with none that passes) has one row
// with empty object fields. Reads in the transaction (started and committed when it is
// not active); throws db::DbError.
std::shared_ptr<TextRows> readCustomerListRows(db::ReadScope reading, const CustomerListSelection &selection);

// "Seznam zákazníků a objektů" (TFormTiskZakazniku) over the rows.
ReportDefinition customerListReport(std::shared_ptr<const TextRows> rows);

} // namespace ursa
