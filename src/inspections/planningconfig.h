#pragma once

#include "platform/db/transaction.h"

#include <QDate>

namespace ursa {

namespace db {
class Transaction;
}

// The planning parameters of URSACFG (the row with MAININDEX 1).
struct PlanningConfig
{
    QDate planDo;        // horizon of the last completed run; invalid when planning never ran
    int dopredu = 0;     // days planned ahead
    int varovat = 0;     // warning threshold in days (edited and stored only)
    bool svatky = false; // planned dates move off Czech public holidays too (SVATKY 1)
};

// Reads the parameters in the transaction: when it is not active it is started and
// committed; inside an active transaction it neither starts nor commits.
PlanningConfig readPlanningConfig(db::ReadScope reading);

// The planning horizon: today plus DOPREDU calendar days (no weekend rule).
QDate planningHorizon(const QDate &today, int dopredu);

} // namespace ursa
