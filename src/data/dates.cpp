/*
 * Date arithmetic for planning periods and the program's dd.mm.yyyy text form. addPeriod picks
 * addDays, addMonths or addYears by unit, and the last two keep the day within the target month
 * through clampDay.
 */
#include "data/dates.h"

#include <QString>

namespace ursa {

int clampDay(int year, int month, int day)
{
    const int length = QDate(year, month, 1).daysInMonth();
    return day < length ? day : length;
}

QDate addMonths(int count, const QDate &date)
{
    // The count is a 16-bit quantity in the planning data.
    const int months = static_cast<qint16>(count);
    const int total = date.month() + months;
    // Month 11 plus 3 gives a total of 14: the year plus 1, month 2. 31 January 2023 plus 1 month
    // gives 28 February 2023.
    const int year = date.year() + (total - 1) / 12;
    const int month = (total - 1) % 12 + 1;
    return QDate(year, month, clampDay(year, month, date.day()));
}

QDate addYears(int count, const QDate &date)
{
    const int year = date.year() + count;
    int day = date.day();
    if (date.month() == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return QDate(year, date.month(), day);
}

QDate addPeriod(int count, int unit, const QDate &date)
{
    QDate result;
    switch (unit) {
    case UnitDays:
        result = date.addDays(count);
        break;
    case UnitWeeks:
        // 7LL widens the product, so a large week count does not overflow int.
        result = date.addDays(7LL * count);
        break;
    case UnitMonths:
        result = addMonths(count, date);
        break;
    case UnitYears:
        result = addYears(count, date);
        break;
    default:
        result = date;
        break;
    }
    // Only Saturday and Sunday are skipped here, not public holidays.
    while (result.dayOfWeek() == Qt::Saturday || result.dayOfWeek() == Qt::Sunday)
        result = result.addDays(1);
    return result;
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate parseDateText(const QString &text)
{
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, QStringLiteral("dd.MM.yyyy"));
    // The second form accepts a single-digit day and month, as in 1.2.2024.
    if (!date.isValid())
        date = QDate::fromString(trimmed, QStringLiteral("d.M.yyyy"));
    return date;
}

} // namespace ursa
