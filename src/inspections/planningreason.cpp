#include "inspections/planningreason.h"

#include "data/czechholidays.h"
#include "data/dates.h"
#include "inspections/inspectionrecord.h"

namespace ursa {

namespace {

// The three forms of a unit: one, two to four, and the rest (also 0 and 21 and more).
struct UnitForms
{
    int unit;
    const char *one;
    const char *few;
    const char *many;
};

constexpr UnitForms unitForms[] = {
    {UnitDays, "den", "dny", "dní"},
    {UnitWeeks, "týden", "týdny", "týdnů"},
    {UnitMonths, "měsíc", "měsíce", "měsíců"},
    {UnitYears, "rok", "roky", "let"},
};

QString weekdayName(const QDate &date)
{
    static const char *const names[] = {"pondělí", "úterý", "středa", "čtvrtek", "pátek", "sobota", "neděle"};
    return QString::fromUtf8(names[date.dayOfWeek() - 1]);
}

// The first public holiday from `from` up to the day before `to`; empty when none.
QString firstHoliday(const QDate &from, const QDate &to)
{
    for (QDate day = from; day < to; day = day.addDays(1)) {
        const QString name = czechHolidayName(day);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

// What the date was moved off: the weekday of the raw date, or the holiday it ran into.
QString movedOff(const PlanningStep &step, const QDate &datum)
{
    const QString holiday = step.holidays ? firstHoliday(step.raw, datum) : QString();
    if (holiday.isEmpty())
        return weekdayName(step.raw);
    if (czechHolidayName(step.raw) == holiday)
        return holiday;
    return weekdayName(step.raw) + QStringLiteral(", ") + holiday;
}

} // namespace

QString periodText(int count, int unit)
{
    for (const UnitForms &forms : unitForms) {
        if (forms.unit != unit)
            continue;
        const char *form = count == 1 ? forms.one : count >= 2 && count <= 4 ? forms.few : forms.many;
        return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(form));
    }
    return QString::number(count);
}

QString planningReason(const PlanningStep &step, const QDate &datum, int typ, int kontCnt)
{
    QString reason;
    if (!step.base.isValid()) {
        reason = QStringLiteral("výchozí kontrola zvolená při plánování");
    } else {
        reason = QStringLiteral("z %1 + %2 → %3")
                     .arg(dateText(step.base), periodText(step.count, step.unit), dateText(step.raw));
        if (step.raw != datum)
            reason += QStringLiteral(" (%1 → %2 %3)").arg(movedOff(step, datum), weekdayName(datum), dateText(datum));
    }
    if (typ == TypeAutomaticRevision)
        reason += QStringLiteral("; %1. kontrola → revize").arg(kontCnt);
    return reason;
}

} // namespace ursa
