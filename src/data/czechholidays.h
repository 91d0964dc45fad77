#pragma once

#include <QDate>
#include <QString>

namespace ursa {

// Czech public holidays: the fixed days of the year, Good Friday (a holiday from 2016) and
// Easter Monday, Easter computed for the Gregorian calendar.

// Easter Sunday of the year.
QDate easterSunday(int year);

// The holiday's Czech name, or an empty text for a day that is not a public holiday.
QString czechHolidayName(const QDate &day);

// Saturday or Sunday.
bool isWeekend(const QDate &day);

// The day itself when it is neither a Saturday, a Sunday nor a public holiday, else the next
// day that is none of them.
QDate nextWorkingDay(QDate day);

} // namespace ursa
