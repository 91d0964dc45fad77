#pragma once

#include "platform/db/transaction.h"
#include "spreadsheet/sheet.h"

#include <memory>

namespace ursa {

// The customer register as a sheet: one row for every installed system with its object
// and customer, by customer, object and system name; an object without systems and a
// customer without objects have a row of their own with the rest empty. With
// contractOnly only objects under contract (and their customers). The prices of an
// inspection and of a revision are columns only with prices (levels that see them).
// Reads in the transaction (started and committed when not active); throws db::DbError.
std::unique_ptr<SheetRows> readCustomerRegisterSheet(db::ReadScope reading, bool contractOnly, bool prices);

} // namespace ursa
