/*
 * Reads the planning parameters from the single URSACFG row with MAININDEX 1, and derives the
 * planning horizon from today and DOPREDU.
 */
#include "inspections/planningconfig.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

PlanningConfig readPlanningConfig(db::ReadScope reading)
{
    db::Transaction &transaction = reading;
    db::Statement statement(
        transaction, QStringLiteral("select PLAN_DO, DOPREDU, VAROVAT, SVATKY from URSACFG where MAININDEX = 1"));
    statement.execute();
    PlanningConfig config;
    // Without that row every field keeps its default: an invalid PLAN_DO, zero days ahead, and
    // SVATKY off, where a null SVATKY also counts as off.
    if (statement.hasRow()) {
        config.planDo = statement.date(0);
        config.dopredu = statement.integer(1);
        config.varovat = statement.integer(2);
        config.svatky = !statement.isNull(3) && statement.integer(3) != 0;
    }
    statement.close();
    reading.commit();
    return config;
}

QDate planningHorizon(const QDate &today, int dopredu)
{
    return today.addDays(dopredu);
}

} // namespace ursa
