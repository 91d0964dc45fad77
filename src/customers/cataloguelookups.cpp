/*
 * Provides three reads on the systems catalogue inside the caller's transaction. Each binds one
 * key, reads only the first row, closes the statement and returns empty, 0 or false when nothing
 * matches.
 */
#include "customers/cataloguelookups.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

QString systemTypeAbbreviation(db::Transaction &transaction, int systemKey)
{
    db::Statement q(transaction, QStringLiteral("select ZKRATKA from TYPYSYS, SYSTEMY"
                                                " where TYPYSYS.MAININDEX=SYSTEMY.TYP and SYSTEMY.MAININDEX=?"));
    q.bind(0, systemKey);
    q.execute();
    const QString abbreviation = q.hasRow() ? q.text(0) : QString();
    q.close();
    return abbreviation;
}

int monitoringCapacity(db::Transaction &transaction, int systemKey)
{
    db::Statement q(transaction, QStringLiteral("select ALLOW_PCO, SUBSYS from SYSTEMY where MAININDEX=?"));
    q.bind(0, systemKey);
    q.execute();
    // For example, ALLOW_PCO 1 with SUBSYS 0 gives 1, with SUBSYS 8 gives 8, and ALLOW_PCO 0 gives
    // 0.
    const int capacity = q.hasRow() ? monitoringCapacity(q.integer(0) != 0, q.integer(1)) : 0;
    q.close();
    return capacity;
}

bool canHaveSubsystems(db::Transaction &transaction, int installedSystemKey)
{
    db::Statement q(transaction, QStringLiteral("select SUBSYS, MASTERSYS from SYSOBJ, SYSTEMY"
                                                " where SYSTEMY.MAININDEX=SYSOBJ.SYSTEM and SYSOBJ.MAININDEX=?"));
    q.bind(0, installedSystemKey);
    q.execute();
    // For example, SUBSYS 4 with MASTERSYS 0 gives true; a nonzero MASTERSYS marks the row as a
    // subsystem and gives false.
    const bool divisible = q.hasRow() && q.integer(0) > 0 && q.integer(1) == 0;
    q.close();
    return divisible;
}

} // namespace ursa
