/*
 * Names Czech public holidays and finds working days. czechHolidayName checks a table of fixed
 * month-and-day holidays first, then the two movable ones taken from easterSunday of the day's
 * year. nextWorkingDay steps forward one day at a time through isWeekend and czechHolidayName.
 */
#include "data/czechholidays.h"

#include <array>

namespace ursa {

QDate easterSunday(int year)
{
    // The anonymous Gregorian algorithm (Meeus, Jones, Butcher).
    const int a = year % 19;
    const int b = year / 100;
    const int c = year % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    // For 2024: a=10, h=4, l=5, m=0, so h+l-7m+114 is 123, which gives month 3 and day 31, Easter
    // Sunday on 31 March.
    const int month = (h + l - 7 * m + 114) / 31;
    const int dayOfMonth = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, dayOfMonth);
}

QString czechHolidayName(const QDate &day)
{
    if (!day.isValid())
        return {};
    struct Fixed
    {
        int month;
        int day;
        const char *name;
    };
    static constexpr std::array fixed = {
        Fixed{1, 1, "Den obnovy samostatného českého státu"},
        Fixed{5, 1, "Svátek práce"},
        Fixed{5, 8, "Den vítězství"},
        Fixed{7, 5, "Den slovanských věrozvěstů Cyrila a Metoděje"},
        Fixed{7, 6, "Den upálení mistra Jana Husa"},
        Fixed{9, 28, "Den české státnosti"},
        Fixed{10, 28, "Den vzniku samostatného československého státu"},
        Fixed{11, 17, "Den boje za svobodu a demokracii"},
        Fixed{12, 24, "Štědrý den"},
        Fixed{12, 25, "1. svátek vánoční"},
        Fixed{12, 26, "2. svátek vánoční"},
    };
    for (const Fixed &holiday : fixed) {
        if (day.month() == holiday.month && day.day() == holiday.day)
            return QString::fromUtf8(holiday.name);
    }
    // Easter Monday is the day after Easter Sunday and Good Friday is two days before it; in 2024
    // that is 1 April and 29 March.
    const QDate easter = easterSunday(day.year());
    if (day == easter.addDays(1))
        return QStringLiteral("Velikonoční pondělí");
    if (day == easter.addDays(-2) && day.year() >= 2016)
        return QStringLiteral("Velký pátek");
    return {};
}

bool isWeekend(const QDate &day)
{
    return day.isValid() && day.dayOfWeek() >= Qt::Saturday;
}

QDate nextWorkingDay(QDate day)
{
    // An invalid day ends the loop at once. From Friday 24 December 2021, a holiday, it steps over
    // 25 and 26 December, a weekend, to Monday 27 December.
    while (day.isValid() && (isWeekend(day) || !czechHolidayName(day).isEmpty()))
        day = day.addDays(1);
    return day;
}

} // namespace ursa
