#pragma once

#include <QDate>

namespace ursa {

// Period units, the keys of JEDNOTKY.
enum PeriodUnit { UnitDays = 1, UnitWeeks = 2, UnitMonths = 3, UnitYears = 4 };

// Advances a date by count units and moves a Saturday or Sunday result to the
// following Monday. An unknown unit leaves the date as it is (still off the weekend).
QDate addPeriod(int count, int unit, const QDate &date);

// Adds months, clamping the day to the length of the resulting month.
QDate addMonths(int count, const QDate &date);

// Adds years; 29 February becomes 28 February in a year that is not a leap year.
QDate addYears(int count, const QDate &date);

// The day, or the last day of the month when the day is larger.
int clampDay(int year, int month, int day);

// The date as the program writes it everywhere: "dd.mm.yyyy".
QString dateText(const QDate &date);
// Parses "d.m.yyyy" / "dd.mm.yyyy"; an invalid QDate when the text is not a date.
QDate parseDateText(const QString &text);

} // namespace ursa
