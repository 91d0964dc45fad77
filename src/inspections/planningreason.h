#pragma once

#include <QDate>
#include <QString>

namespace ursa {

// How a planning run came to one row: the date it started from, the period it added, and
// that date before the weekend rule moved it. A first inspection on the date chosen in the
// start dialog has no base (invalid) and no period.
struct PlanningStep
{
    QDate base;
    int count = 0; // the period: count units (JEDNOTKY key)
    int unit = 0;
    QDate raw;             // base + period, before a Saturday or Sunday moved to Monday
    bool holidays = false; // the run moved the date off public holidays as well (SVATKY 1)
};

// A period in Czech with the unit in the form its count needs: "1 měsíc", "2 měsíce",
// "5 měsíců" (den/dny/dní, týden/týdny/týdnů, rok/roky/let).
QString periodText(int count, int unit);

// Why a run plans the row on its date, in Czech, for example
// "z 31.01.2026 + 1 měsíc → 28.02.2026 (sobota → pondělí 02.03.2026); 12. kontrola → revize".
// A date moved off public holidays names every day it passed over:
// "(Štědrý den, 1. svátek vánoční, 2. svátek vánoční, neděle → pondělí 28.12.2026)".
QString planningReason(const PlanningStep &step, const QDate &datum, int typ, int kontCnt);

} // namespace ursa
