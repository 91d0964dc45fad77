#include "inspections/planningreason.h"

#include "data/czechholidays.h"
#include "data/dates.h"
#include "inspections/inspectionrecord.h"

#include <QStringList>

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

// What the date was moved off. The weekend rule alone names the weekday of the raw date
// ("sobota"); once a public holiday is among the days passed over, each of them is named in
// turn, so that a holiday followed by a weekend (or the other way round) is read whole.
QString movedOff(const PlanningStep &step, const QDate &datum)
{
    QStringList days;
    bool holiday = false;
    for (QDate day = step.raw; day < datum; day = day.addDays(1)) {
        const QString name = step.holidays ? czechHolidayName(day) : QString();
        holiday = holiday || !name.isEmpty();
        days << (name.isEmpty() ? weekdayName(day) : name);
    }
    if (!holiday)
        return weekdayName(step.raw);
    return days.join(QStringLiteral(", "));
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
