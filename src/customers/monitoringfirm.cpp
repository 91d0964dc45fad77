/*
 * Reads one PCO row by MAININDEX into a MonitoringFirm, taking the first row only and closing the
 * statement before returning.
 */
#include "customers/monitoringfirm.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

std::optional<MonitoringFirm> readMonitoringFirm(db::Transaction &transaction, int key)
{
    db::Statement q(transaction, QStringLiteral("select * from \"PCO\" where \"MAININDEX\"=?"));
    q.bind(0, key);
    q.execute();
    std::optional<MonitoringFirm> firm;
    if (q.hasRow()) {
        // The braced list fills the struct's members in declaration order, so both must stay in
        // the same order.
        firm = MonitoringFirm{q.text("NAZEV"),   q.text("ICO"),     q.text("DIC"),   q.text("ADRESA1"),
                              q.text("ADRESA2"), q.text("ADRESA3"), q.text("PSC"),   q.text("KONTAKT"),
                              q.text("TEL"),     q.text("FAX"),     q.text("EMAIL"), q.text("WEB")};
    }
    q.close();
    return firm;
}

} // namespace ursa
