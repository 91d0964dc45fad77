/*
 * Turns a day and a span into the days a calendar view shows, builds the Czech titles and column
 * headings, reads the planned visits and technician lanes of those days, and moves one visit by
 * saving it through the same inspection-edit path the editing dialog uses. readCalendarView runs
 * the visit query first, then builds the lanes so that every visit read finds a lane.
 * moveCalendarVisit reads the stored row and checks access and whether the visit is performed. It
 * then copies the row, changes only the date and technician, and saves it. It flags the planned
 * list when the save wrote the row or found it gone.
 */
#include "inspections/calendarvisits.h"

#include "app/accesslevels.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/dates.h"
#include "inspections/inspectionedit.h"
#include "inspections/inspectionlist.h"
#include "platform/db/statement.h"

#include <QLocale>

namespace ursa {

namespace {

// One Czech locale, built on first use and shared by the month and day names below.
const QLocale &czech()
{
    static const QLocale locale(QLocale::Czech, QLocale::CzechRepublic);
    return locale;
}

QString title()
{
    return QStringLiteral("Kalendář");
}

// The enabled technicians (or the filter's one) by name.
QList<CalendarLane> readTechnicianLanes(db::Transaction &transaction, const CalendarFilter &filter)
{
    // MAININDEX > 0 keeps key 0 out of this list; the unassigned lane is added separately by
    // readCalendarView.
    QString sql = QStringLiteral("select MAININDEX, PRACOVNIK from PRAC where MAININDEX > 0");
    QVariantList values;
    // A chosen technician gets his lane whether enabled or not; only the unfiltered view drops
    // disabled technicians.
    if (filter.technician >= 0) {
        sql += QStringLiteral(" and MAININDEX = ?");
        values << filter.technician;
    } else {
        sql += QStringLiteral(" and ENABLED = 1");
    }
    sql += QStringLiteral(" order by PRACOVNIK, MAININDEX");
    db::Statement query(transaction, sql);
    query.bindAll(values);
    query.execute();
    QList<CalendarLane> lanes;
    for (; query.hasRow(); query.next())
        lanes.append({query.integer(0), query.text(1)});
    query.close();
    return lanes;
}

} // namespace

CalendarPeriod calendarPeriod(CalendarSpan span, const QDate &day)
{
    // The last day of the month is the first of the next month less one day: for February of a
    // leap year, the first of March minus one gives the 29th.
    if (span == CalendarSpan::Month) {
        const QDate first(day.year(), day.month(), 1);
        return {first, first.addMonths(1).addDays(-1)};
    }
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so a Wednesday (3) moves back two days and a
    // Monday stays where it is.
    const QDate monday = day.addDays(1 - day.dayOfWeek());
    return {monday, monday.addDays(6)};
}

QDate stepCalendar(CalendarSpan span, const QDate &day, int steps)
{
    // addMonths clamps a day the target month lacks to its last day, so the 31st of January plus
    // one month lands on the end of February.
    return span == CalendarSpan::Month ? day.addMonths(steps) : day.addDays(7 * steps);
}

QString calendarPeriodTitle(CalendarSpan span, const CalendarPeriod &period)
{
    if (span == CalendarSpan::Month)
        return czech().standaloneMonthName(period.first.month()) + QLatin1Char(' ')
               + QString::number(period.first.year());
    // The whole Monday-to-Sunday period shares one ISO week number, so the Monday's number stands
    // for the week even across a year end.
    return QStringLiteral("%1. týden: %2 – %3")
        .arg(period.first.weekNumber())
        .arg(dateText(period.first), dateText(period.last));
}

QString calendarDayHeading(const QDate &day)
{
    return czech().dayName(day.dayOfWeek(), QLocale::ShortFormat) + day.toString(QStringLiteral(" d.M."));
}

QString CalendarVisit::text() const
{
    return QStringList{object, systemType, customer}.join(QStringLiteral(", "));
}

QString CalendarVisit::shortType() const
{
    return systemTypeAbbreviation.isEmpty() ? systemType : systemTypeAbbreviation;
}

CalendarView readCalendarView(db::Transaction &transaction, const CalendarPeriod &period, const CalendarFilter &filter)
{
    // Starts from the planned list's unfiltered conditions and narrows them to the period,
    // technician and zone; the SQL and its bound values come from calendarVisitQuery.
    FiltrKontrol conditions = FiltrKontrol::unfiltered(InspectionListMode::Planned);
    conditions.dateFrom = period.first;
    conditions.dateTo = period.last;
    conditions.technician = filter.technician;
    conditions.zone = filter.zone;
    const InspectionQuery visitQuery = calendarVisitQuery(conditions);

    CalendarView view;
    view.period = period;
    db::Statement query(transaction, visitQuery.sql);
    query.bindAll(visitQuery.values);
    query.execute();
    for (; query.hasRow(); query.next()) {
        CalendarVisit visit;
        // The column indexes must follow the select list calendarVisitQuery builds; a shift would
        // put one column's text into another field.
        visit.key = query.integer(0);
        visit.date = query.date(1);
        visit.technician = query.integer(2);
        visit.technicianName = query.text(3);
        visit.object = query.text(4);
        visit.systemType = query.text(5);
        visit.customer = query.text(6);
        visit.system = query.text(7);
        visit.inspectionType = query.text(8);
        visit.contract = query.integer(9) != 0;
        visit.systemTypeAbbreviation = query.text(10);
        view.visits.append(visit);
    }
    query.close();

    // Filter -1 (everyone) and 0 (unassigned) get the "neurčen" lane, a positive technician does
    // not; only -1 and a positive key read PRAC, so filter 0 shows just "neurčen" plus lanes found
    // in visits.
    if (filter.technician <= 0)
        view.lanes.append({0, QStringLiteral("neurčen")});
    if (filter.technician != 0)
        view.lanes += readTechnicianLanes(transaction, filter);
    // A technician taken out of use still shows the visits he has.
    for (const CalendarVisit &visit : std::as_const(view.visits)) {
        // Lanes appended inside this loop are seen by later visits, so a disabled technician with
        // several visits in the period gets exactly one lane.
        const bool known = std::any_of(view.lanes.cbegin(), view.lanes.cend(), [&visit](const CalendarLane &lane) {
            return lane.technician == visit.technician;
        });
        if (!known)
            view.lanes.append({visit.technician, visit.technicianName});
    }
    return view;
}

bool calendarMovesAllowed(const Session &session)
{
    return !session.state().readOnly && !accessRules(session.state().accessLevel).readOnly;
}

bool calendarDateMovesAllowed(const Session &session)
{
    return calendarMovesAllowed(session) && !accessRules(session.state().accessLevel).inspectionEditLimited;
}

WorkOutcome moveCalendarVisit(Session &session, int key, const QDate &date, int technician)
{
    if (!calendarMovesAllowed(session))
        return WorkOutcome::Refused;
    const auto detail =
        readValue(session, [key](db::Transaction &transaction) { return readInspectionDetail(transaction, key); });
    // An empty optional is a failed read; an engaged one holding no detail means the row is gone.
    if (!detail)
        return WorkOutcome::Failed;
    if (!*detail) {
        reportMissingRecord(session.messages());
        return WorkOutcome::Missing;
    }
    const InspectionRow &stored = (*detail)->stored;
    const QString performed = QStringLiteral("Kontrola již byla mezitím provedena, v kalendáři ji nelze přesunout.");
    if (stored.hotovo) {
        session.messages().notice(performed, title());
        return WorkOutcome::Refused;
    }
    // Dropped on the same day and technician: nothing is written and the outcome is Cancelled.
    if (stored.datum == date && stored.pracovnik == technician)
        return WorkOutcome::Cancelled; // dropped where it was
    // A move to another technician on the same day passes for date-limited levels; only a date
    // change needs calendarDateMovesAllowed.
    if (stored.datum != date && !calendarDateMovesAllowed(session)) {
        session.messages().notice(
            QStringLiteral("Na vaší úrovni přístupu nelze měnit datum plánované kontroly, jen pracovníka."), title());
        return WorkOutcome::Refused;
    }
    // Only the date and the technician are the user's change: the save locks the row, reads
    // it again and writes those two, so whatever another workstation changed meanwhile stays.
    InspectionEdit edit;
    // Copying the whole stored row into the edit's InspectionRow part leaves every field but date
    // and technician equal to what was read, so the save sees no other change.
    static_cast<InspectionRow &>(edit) = stored;
    edit.key = key;
    edit.datum = date;
    edit.pracovnik = technician;
    InspectionSaveOptions options;
    options.shownIn = QStringLiteral("kalendář");
    options.title = title();
    // Given the row as the save sees it, returns the same refusal text when it is performed by
    // then, and an empty string otherwise.
    options.storedRefusal = [performed](const InspectionRow &now) { return now.hotovo ? performed : QString(); };
    const WorkOutcome outcome = saveInspectionEdit(session, stored, edit, options).outcome;
    // Missing also flags the planned list, as a row it may show no longer exists.
    if (written(outcome) || outcome == WorkOutcome::Missing)
        session.state().plannedListReload = true;
    return outcome;
}

} // namespace ursa
