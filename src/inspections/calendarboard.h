#pragma once

#include "inspections/calendarvisits.h"

#include <QDate>
#include <QWidget>
#include <optional>

class QGridLayout;
class QLabel;
class QScrollArea;

namespace ursa {

class CalendarCell;

// The calendar's grid: a column per day of the week, a row (lane) per technician, the
// visits of each day and lane in a CalendarCell; a month shows its weeks one under another.
// The names of the lanes stay in view while the days scroll. It shows what it is given and reports what the user asks
// (open a visit, move it, another period); the tab does the work.
class CalendarBoard : public QWidget
{
    Q_OBJECT

public:
    explicit CalendarBoard(QWidget *parent = nullptr);

    // Rebuilds the grid for the view. A month shows its weeks as rows and each visit on one
    // line (type, object); weekends and public holidays are shaded and named.
    void showView(const CalendarView &view, CalendarSpan span, const QDate &today);
    void setMoves(bool allowed, bool dateMovesAllowed);

    const CalendarView &view() const { return m_view; }
    // The cell of a lane (by technician) and day; null when the view has none.
    CalendarCell *cell(int technician, const QDate &day) const;
    // Makes the visit current in its cell (and gives that cell the focus when asked).
    bool selectVisit(int key, bool focus);
    // The current visit of the cell with the focus (or the last one that had it), 0 for none.
    int currentVisitKey() const;
    // Gives the focus to the cell of the lane and day (the nearest day of the view).
    void focusCell(int technician, const QDate &day);

signals:
    void openRequested(int key);
    void moveRequested(int key, const QDate &day, int technician);
    void periodStepRequested(int steps);

private:
    void addCell(CalendarCell *cell, int laneRow, int dayColumn);
    void takeDrop(int key, const QDate &day, int technician);
    void applyPendingMove();
    void moveToNeighbour(CalendarCell *from, int days, int lanes);
    void moveVisitByKey(int key, int days, int lanes);
    // The lane row and day column of a cell; nullopt when it is not on the board.
    std::optional<std::pair<int, int>> position(const CalendarCell *cell) const;

    CalendarView m_view;
    QScrollArea *m_laneArea;
    QScrollArea *m_dayArea;
    QWidget *m_grid = nullptr;
    QList<QList<CalendarCell *>> m_cells; // [lane][day]
    CalendarCell *m_lastFocused = nullptr;
    bool m_moves = false;
    bool m_dateMoves = false;
    bool m_dragging = false;
    struct Move
    {
        int key;
        QDate day;
        int technician;
    };
    std::optional<Move> m_pendingMove;
};

} // namespace ursa
