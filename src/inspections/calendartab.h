#pragma once

#include "inspections/calendarvisits.h"

#include <QDate>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace ursa {

namespace db {
class Transaction;
}

class CalendarBoard;
class Session;

// The "Kalendář" tab: the planned inspections of a week or a month, a lane per technician.
// It reads only the days it shows (one query per view) each time it is shown or moved.
// A visit opens the editing dialog (double-click, Enter) or moves to another day or
// technician (drag, Ctrl+arrows) with the dialog's checks and access rules, after a question
// when the day is a weekend day or a holiday; the planned list is flagged to follow.
class CalendarTab : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarTab(Session &session, QWidget *parent = nullptr);

    // Refills the technician and zone pickers and reads the view again (the tab is shown).
    void showCurrent();
    // Reads the view again, keeping the current visit when it is still shown.
    void reload();

    CalendarSpan span() const { return m_span; }
    void setSpan(CalendarSpan span);
    QDate shownDay() const { return m_day; }
    void showDay(const QDate &day);
    void step(int steps);

    CalendarBoard *board() const { return m_board; }

    // Where "today" comes from (the colours, "Dnes", the first view).
    void setClock(std::function<QDate()> clock);

private:
    void fillPickers(db::Transaction &transaction);
    CalendarFilter filter() const;
    void openVisit(int key);
    void moveVisit(int key, const QDate &day, int technician);
    // Asks before a visit goes onto a weekend day, or a public holiday while planning moves
    // dates off them; true when it may go.
    bool dayOffConfirmed(int key, const QDate &day);
    void updateMoves();

    Session &m_session;
    std::function<QDate()> m_clock = [] { return QDate::currentDate(); };
    CalendarSpan m_span = CalendarSpan::Week;
    bool m_holidaysAvoided = false; // URSACFG.SVATKY as of the last reading
    QDate m_day;
    QLabel *m_title;
    QLabel *m_summary;
    QComboBox *m_spanPicker;
    QComboBox *m_technician;
    QComboBox *m_zone;
    CalendarBoard *m_board;
};

} // namespace ursa
