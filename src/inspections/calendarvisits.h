#pragma once

#include "app/databasework.h"

#include <QDate>
#include <QList>
#include <QString>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// The calendar of planned inspections: which days a view shows, the visits of those days
// and the lanes (technicians) they fall into, and moving a visit to another day or
// technician as the editing dialog would.

enum class CalendarSpan { Week, Month };

// The days a view shows, both inclusive: Monday to Sunday of the day's week, or the
// first to the last day of its month.
struct CalendarPeriod
{
    QDate first;
    QDate last;

    qsizetype dayCount() const { return first.daysTo(last) + 1; }
    bool contains(const QDate &day) const { return day >= first && day <= last; }
};

CalendarPeriod calendarPeriod(CalendarSpan span, const QDate &day);
// The day a view lands on after steps of its span (negative: back). A month step keeps the
// day of the month where the month has it.
QDate stepCalendar(CalendarSpan span, const QDate &day, int steps);
// "51. týden: 14.12.2026 – 20.12.2026" or "prosinec 2026".
QString calendarPeriodTitle(CalendarSpan span, const CalendarPeriod &period);
// "po 14.12." – a day's column heading.
QString calendarDayHeading(const QDate &day);

// What the view shows: -1 is "every technician" / "every zone".
struct CalendarFilter
{
    int technician = -1;
    int zone = -1;
};

// One planned inspection in the calendar.
struct CalendarVisit
{
    int key = 0; // OPRAVY.MAININDEX
    QDate date;
    int technician = 0; // 0: not assigned ("neurčen")
    QString technicianName;
    QString object;
    QString systemType;
    QString systemTypeAbbreviation; // TYPYSYS.ZKRATKA ("EZS")
    QString customer;
    QString system;
    QString inspectionType;
    bool contract = false;

    // "object, system type, customer": what a visit says on screen and to a screen reader.
    QString text() const;
    // The system type as a cell shows it: its abbreviation, or its name when it has none.
    QString shortType() const;
};

// One row of the calendar: a technician, or "neurčen" (key 0).
struct CalendarLane
{
    int technician = 0;
    QString name;
};

struct CalendarView
{
    CalendarPeriod period;
    QList<CalendarLane> lanes;
    QList<CalendarVisit> visits; // by date, object and key
};

// Reads the planned visits of the period in one query with the dates bound, and the lanes:
// "neurčen" first, then every technician in use (or the filter's one) by name, and a
// technician no longer in use when a visit of the period still has him.
CalendarView readCalendarView(db::Transaction &transaction, const CalendarPeriod &period, const CalendarFilter &filter);

// Whether the user may move visits at all (levels that cannot edit an inspection cannot),
// and whether a move may change the date (the levels whose editing dialog locks the
// planned date may move a visit only to another technician of its day).
bool calendarMovesAllowed(const Session &session);
bool calendarDateMovesAllowed(const Session &session);

// Moves a planned visit to another day and technician: the same update, checks and messages
// as the editing dialog saving the row with only its planned date and technician changed.
// Refused (with a notice) when the level may not make the change or the visit has been
// performed meanwhile; Missing when it is gone. A written move flags the planned list for
// reloading.
WorkOutcome moveCalendarVisit(Session &session, int key, const QDate &date, int technician);

} // namespace ursa
