/*
 * Lays out and runs a calendar of technicians' visits, with one lane per technician and days in
 * columns. showView rebuilds the whole grid each time. It places the days Monday to Sunday in week
 * blocks, each a row of headings followed by one row per lane, while the lane names sit in a
 * separate area that follows the days' vertical scrolling. Moves asked for by cells are held in
 * m_pendingMove and emitted as moveRequested on a later event-loop turn, never during a drag. Only
 * m_lastFocused is reachable by Tab.
 */
#include "inspections/calendarboard.h"

#include "data/czechholidays.h"
#include "data/dates.h"
#include "inspections/calendarcell.h"
#include "inspections/calendarlegend.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace ursa {

namespace {

constexpr int laneLabelWidth = 150;
// Column width of a week view, and also the width a holiday name is cut to in a heading.
constexpr int dayWidth = 150;
// A month's days grow up to this width, so that their visits' type and object can be read.
constexpr int widestMonthDay = 220;
constexpr int narrowestMonthDay = 110;

QLabel *headingLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMargin(4);
    return label;
}

// "pondělí 14.12.2026", with the holiday's name after it: "čtvrtek 24.12.2026, Štědrý den".
QString dayName(const QDate &day)
{
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    QString name = QStringLiteral("%1 %2").arg(czech.dayName(day.dayOfWeek()), dateText(day));
    if (const QString holiday = czechHolidayName(day); !holiday.isEmpty())
        name += QStringLiteral(", ") + holiday;
    return name;
}

QString cellName(const QString &lane, const QDate &day)
{
    return QStringLiteral("%1, %2").arg(lane, dayName(day));
}

void shade(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    if (!colour.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

// Czech plural forms: 1 gives "1 kontrola", 2 to 4 give "kontroly", and 0 or 5 upwards give
// "kontrol", as in "0 kontrol".
QString visitCountText(int count)
{
    if (count == 1)
        return QStringLiteral("1 kontrola");
    if (count >= 2 && count <= 4)
        return QStringLiteral("%1 kontroly").arg(count);
    return QStringLiteral("%1 kontrol").arg(count);
}

} // namespace

CalendarBoard::CalendarBoard(QWidget *parent)
    : QWidget(parent)
    , m_laneArea(new QScrollArea(this))
    , m_dayArea(new QScrollArea(this))
{
    setObjectName(QStringLiteral("KalendarMrizka"));
    for (QScrollArea *area : {m_laneArea, m_dayArea}) {
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
    }
    m_laneArea->setFixedWidth(laneLabelWidth);
    m_laneArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_laneArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_laneArea->setFocusPolicy(Qt::NoFocus);
    // The names column has no scroll bars of its own; this one-way connection moves it with the
    // day area.
    connect(m_dayArea->verticalScrollBar(), &QScrollBar::valueChanged, m_laneArea->verticalScrollBar(),
            &QScrollBar::setValue);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_laneArea);
    layout->addWidget(m_dayArea, 1);
}

void CalendarBoard::showView(const CalendarView &view, CalendarSpan span, const QDate &today)
{
    // The old grid may be what asked for this view (a key in one of its cells): it goes
    // when the event it handles is over.
    int focusTechnician = -1;
    QDate focusDay;
    if (m_lastFocused && m_lastFocused->hasFocus()) {
        focusTechnician = m_lastFocused->technician();
        focusDay = m_lastFocused->day();
    }
    for (QScrollArea *area : {m_laneArea, m_dayArea}) {
        if (QWidget *old = area->takeWidget()) {
            old->hide();
            old->deleteLater();
        }
    }
    m_cells.clear();
    m_lastFocused = nullptr;
    m_view = view;

    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("KalendarDny"));
    auto *grid = new QGridLayout(m_grid);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    const bool compact = span == CalendarSpan::Month;
    const int days = int(view.period.dayCount());
    // The days stand in weeks, Monday to Sunday: a week view is one week, a month its weeks
    // one under another, each with its headings and a row per lane.
    const int leadingDays = view.period.first.dayOfWeek() - 1;
    // With 2 leading days and 31 days: (2 + 31 + 6) / 7 = 5 weeks.
    const int weeks = (leadingDays + days + 6) / 7;
    const int rowsPerWeek = int(view.lanes.size()) + 1;
    // With 2 leading days and 3 lanes (4 rows a week), day 10 falls in week 12 / 7 = 1: heading
    // row 4, column 12 % 7 = 5 (Saturday), and its lanes take rows 5 to 7.
    const auto headingRow = [&](int day) { return (leadingDays + day) / 7 * rowsPerWeek; };
    const auto column = [&](int day) { return (leadingDays + day) % 7; };
    // A holiday's name takes a second line of the headings.
    bool holidays = false;
    // The whole period is scanned first so that every heading gets the same height, two lines if
    // any day is a holiday.
    for (QDate day = view.period.first; day <= view.period.last; day = day.addDays(1))
        holidays = holidays || !czechHolidayName(day).isEmpty();
    const int headingHeight = (holidays ? 2 : 1) * fontMetrics().height() + 10;
    for (int day = 0; day < days; ++day) {
        const QDate date = view.period.first.addDays(day);
        const QString holiday = czechHolidayName(date);
        QString text = calendarDayHeading(date);
        if (!holiday.isEmpty())
            text += QLatin1Char('\n') + fontMetrics().elidedText(holiday, Qt::ElideRight, dayWidth - 8);
        QLabel *heading = headingLabel(text, m_grid);
        heading->setObjectName(QStringLiteral("KalendarHlavicka_%1").arg(date.toString("yyyyMMdd")));
        heading->setAlignment(Qt::AlignCenter);
        heading->setFixedHeight(headingHeight);
        heading->setAccessibleName(dayName(date));
        if (!holiday.isEmpty())
            heading->setToolTip(dayName(date));
        if (date == today) {
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
        }
        heading->setAutoFillBackground(dayShade(date, today).isValid());
        shade(heading, QPalette::Window, dayShade(date, today));
        grid->addWidget(heading, headingRow(day), column(day));
    }

    // The lanes' names stay in view while the days scroll: one column of them beside each week.
    auto *laneNames = new QWidget;
    auto *lanes = new QVBoxLayout(laneNames);
    lanes->setSpacing(grid->spacing());
    lanes->setContentsMargins(0, 0, 0, 0);
    QList<QList<QLabel *>> laneLabels(view.lanes.size()); // [lane][week]
    for (int week = 0; week < weeks; ++week) {
        lanes->addSpacing(headingHeight);
        for (int lane = 0; lane < view.lanes.size(); ++lane) {
            QLabel *name = headingLabel(view.lanes.at(lane).name, laneNames);
            name->setWordWrap(true);
            name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            lanes->addWidget(name);
            laneLabels[lane].append(name);
        }
    }
    QHash<int, int> laneOfTechnician;
    for (int lane = 0; lane < view.lanes.size(); ++lane) {
        const CalendarLane &info = view.lanes.at(lane);
        laneOfTechnician.insert(info.technician, lane);
        QList<CalendarCell *> row;
        for (int day = 0; day < days; ++day) {
            const QDate date = view.period.first.addDays(day);
            auto *cell = new CalendarCell(date, info.technician, m_grid);
            cell->setObjectName(
                QStringLiteral("KalendarDen_%1_%2").arg(info.technician).arg(date.toString("yyyyMMdd")));
            cell->setAccessibleName(cellName(info.name, date));
            shade(cell, QPalette::Base, dayShade(date, today));
            row.append(cell);
            addCell(cell, headingRow(day) + 1 + lane, column(day));
        }
        m_cells.append(row);
    }
    for (const CalendarVisit &visit : view.visits) {
        const int lane = laneOfTechnician.value(visit.technician, -1);
        const qint64 day = view.period.first.daysTo(visit.date);
        if (lane >= 0 && day >= 0 && day < days)
            m_cells[lane][day]->addVisit(visit, today, compact);
    }

    // A week view uses the fixed day width; a month view sizes its days to the widest visit text,
    // within bounds.
    int width = dayWidth;
    if (compact) {
        width = 0;
        for (const QList<CalendarCell *> &row : std::as_const(m_cells)) {
            for (const CalendarCell *cell : row)
                width = std::max(width, cell->widestVisit());
        }
        // The whole week stays in view (room kept for a vertical scroll bar); a name longer
        // than the window allows is cut, whole in the visit's tooltip.
        const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_dayArea);
        // Example: a 1200-pixel area with 16-pixel scroll bars and spacing 2 fits (1200 - 32 - 12)
        // / 7 = 165 pixels a day.
        const int fitting = (m_dayArea->width() - 2 * scrollBar - 6 * grid->spacing()) / 7;
        // The width is at least 110 and at most the smaller of the fitting width and 220. A widest
        // visit of 200 with 165 fitting gives 165, and a widest visit of 80 gives 110. When fewer
        // than 110 pixels fit, 110 wins and the grid scrolls sideways.
        width = std::clamp(width, narrowestMonthDay, std::max(narrowestMonthDay, std::min(fitting, widestMonthDay)));
    }
    for (int weekday = 0; weekday < 7; ++weekday) {
        grid->setColumnMinimumWidth(weekday, width);
        grid->setColumnStretch(weekday, 1);
    }

    // Every cell of a lane is as high as its fullest day, at least one visit high and at
    // most a screenful of visits: a crowded day scrolls in its cell, the lanes below stay near.
    const int lineHeight = fontMetrics().lineSpacing();
    const int linesPerVisit = compact ? 1 : 3;
    const int emptyHeight = linesPerVisit * lineHeight + 12;
    // The cap is 24 one-line visits in a month or 8 three-line visits in a week, each with 4
    // pixels of room.
    const int fullHeight = (compact ? 24 : 8) * (linesPerVisit * lineHeight + 4);
    for (int lane = 0; lane < m_cells.size(); ++lane) {
        const QList<CalendarCell *> &row = m_cells.at(lane);
        int height = emptyHeight;
        for (CalendarCell *cell : row) {
            // Every visit of a view has as many lines (CalendarCell keeps uniform sizes).
            const int visitHeight = cell->count() > 0 ? cell->sizeHintForRow(0) + 2 * cell->spacing() : 0;
            const int content = 2 * cell->frameWidth() + 4 + int(cell->count()) * visitHeight;
            // A running maximum over the lane's cells. It never goes below the empty height, and
            // never above the cap unless the empty height is larger.
            height = std::clamp(content, height, std::max(height, fullHeight));
            cell->setAccessibleDescription(visitCountText(cell->count()));
        }
        for (CalendarCell *cell : row)
            cell->setFixedHeight(height);
        // The names live in the other scroll area; equal heights are all that keeps them level
        // with their rows.
        for (QLabel *name : laneLabels.at(lane))
            name->setFixedHeight(height);
    }
    // The stretch row after the last week, and the stretch in the names column, take the spare
    // height so both columns start at the top.
    grid->setRowStretch(weeks * rowsPerWeek, 1);
    lanes->addStretch(1);
    m_laneArea->setWidget(laneNames);
    m_dayArea->setWidget(m_grid);
    // The new cells take the move permissions stored by the last setMoves call.
    setMoves(m_moves, m_dateMoves);

    // One cell of the board is reached by Tab; the arrows walk the others.
    if (!m_cells.isEmpty() && !m_cells.first().isEmpty()) {
        const QDate entryDay = view.period.contains(today) ? today : view.period.first;
        if (focusTechnician >= 0)
            focusCell(focusTechnician, focusDay);
        else if (CalendarCell *entry = cell(view.lanes.first().technician, entryDay)) {
            m_lastFocused = entry;
            entry->setFocusPolicy(Qt::StrongFocus);
        }
        // A month opens with today's week in view once its grid has its size.
        if (CalendarCell *entry = m_lastFocused)
            QTimer::singleShot(0, entry, [this, entry] {
                m_dayArea->ensureWidgetVisible(entry, 0, m_dayArea->viewport()->height() / 3);
            });
    }
}

void CalendarBoard::addCell(CalendarCell *cell, int laneRow, int dayColumn)
{
    // Cells start as ClickFocus; only the cell chosen as m_lastFocused is raised to StrongFocus,
    // which keeps one Tab stop.
    cell->setFocusPolicy(Qt::ClickFocus);
    static_cast<QGridLayout *>(m_grid->layout())->addWidget(cell, laneRow, dayColumn);
    connect(cell, &CalendarCell::openRequested, this, &CalendarBoard::openRequested);
    connect(cell, &CalendarCell::visitDropped, this, &CalendarBoard::takeDrop);
    connect(cell, &CalendarCell::dragStarted, this, [this] { m_dragging = true; });
    // A move that arrived during the drag was held in m_pendingMove; it is applied on the next
    // turn of the event loop.
    connect(cell, &CalendarCell::dragFinished, this, [this] {
        m_dragging = false;
        if (m_pendingMove)
            QTimer::singleShot(0, this, &CalendarBoard::applyPendingMove);
    });
    connect(cell, &CalendarCell::neighbourRequested, this,
            [this, cell](int days, int lanes) { moveToNeighbour(cell, days, lanes); });
    connect(cell, &CalendarCell::moveByKeyRequested, this, &CalendarBoard::moveVisitByKey);
    connect(cell, &CalendarCell::periodStepRequested, this, &CalendarBoard::periodStepRequested);
    connect(cell, &QListWidget::currentRowChanged, this, [this, cell] {
        // Only a focused cell becomes the remembered one, so a selection made in code in another
        // cell does not move the Tab stop.
        if (cell->hasFocus())
            m_lastFocused = cell;
    });
}

void CalendarBoard::setMoves(bool allowed, bool dateMovesAllowed)
{
    m_moves = allowed;
    m_dateMoves = dateMovesAllowed;
    for (const QList<CalendarCell *> &row : std::as_const(m_cells))
        for (CalendarCell *cell : row)
            cell->setMoves(allowed, dateMovesAllowed);
}

CalendarCell *CalendarBoard::cell(int technician, const QDate &day) const
{
    // The column is the day's distance from the period's first day. A day before the period or
    // past the lane's last cell gives null, and so does a technician without a lane.
    const qint64 column = m_view.period.first.daysTo(day);
    for (int lane = 0; lane < m_view.lanes.size(); ++lane) {
        if (m_view.lanes.at(lane).technician == technician && column >= 0 && column < m_cells.value(lane).size())
            return m_cells.at(lane).at(column);
    }
    return nullptr;
}

bool CalendarBoard::selectVisit(int key, bool focus)
{
    // Only the first visit with the key counts; the call fails when that visit's cell is not on
    // the board.
    for (const CalendarVisit &visit : std::as_const(m_view.visits)) {
        if (visit.key != key)
            continue;
        CalendarCell *target = cell(visit.technician, visit.date);
        if (!target)
            return false;
        if (focus)
            focusCell(visit.technician, visit.date);
        return target->selectKey(key);
    }
    return false;
}

int CalendarBoard::currentVisitKey() const
{
    return m_lastFocused ? m_lastFocused->currentKey() : 0;
}

void CalendarBoard::focusCell(int technician, const QDate &day)
{
    // The day is clamped into the period, so a day past the end focuses the last day; a technician
    // without a lane falls back to the first lane.
    const QDate within = std::clamp(day, m_view.period.first, m_view.period.last);
    CalendarCell *target = cell(technician, within);
    if (!target && !m_view.lanes.isEmpty())
        target = cell(m_view.lanes.first().technician, within);
    if (!target)
        return;
    // The previous Tab stop goes back to ClickFocus so that Tab still reaches only one cell.
    if (m_lastFocused && m_lastFocused != target)
        m_lastFocused->setFocusPolicy(Qt::ClickFocus);
    target->setFocusPolicy(Qt::StrongFocus);
    m_lastFocused = target;
    target->setFocus(Qt::OtherFocusReason);
    m_dayArea->ensureWidgetVisible(target, 0, 0);
}

std::optional<std::pair<int, int>> CalendarBoard::position(const CalendarCell *wanted) const
{
    for (int lane = 0; lane < m_cells.size(); ++lane) {
        const int day = int(m_cells.at(lane).indexOf(wanted));
        if (day >= 0)
            return std::pair{lane, day};
    }
    return std::nullopt;
}

void CalendarBoard::moveToNeighbour(CalendarCell *from, int days, int lanes)
{
    const auto at = position(from);
    if (!at)
        return;
    const int lane = std::clamp(at->first + lanes, 0, int(m_cells.size()) - 1);
    const QDate day = from->day().addDays(days);
    if (!m_view.period.contains(day)) {
        // Past the first or last day: the view goes on to the next period.
        emit periodStepRequested(days);
        // The lane step is not applied here; focusCell clamps the day into whatever period the
        // board shows by then.
        focusCell(from->technician(), day);
        return;
    }
    const int row = from->currentRow();
    focusCell(m_view.lanes.at(lane).technician, day);
    CalendarCell *target = m_lastFocused;
    if (!target || target == from || target->count() == 0)
        return;
    // Moving down lands on the target's first visit and moving up on its last. Moving sideways
    // keeps the row, capped to the target's count: row 4 into a cell of 2 visits gives row 1.
    if (lanes > 0)
        target->setCurrentRow(0);
    else if (lanes < 0)
        target->setCurrentRow(target->count() - 1);
    else
        target->setCurrentRow(std::clamp(row, 0, target->count() - 1));
}

void CalendarBoard::moveVisitByKey(int key, int days, int lanes)
{
    // Keys pressed faster than the moves are written add up: each goes on from where the
    // move before it takes the visit, not from the cell it is still shown in.
    QDate day;
    int technician = 0;
    // Example: a visit on day D gets two day-forward presses before the first move is written. The
    // first press asks for D + 1; the second starts from that pending D + 1 and asks for D + 2.
    if (m_pendingMove && m_pendingMove->key == key) {
        day = m_pendingMove->day;
        technician = m_pendingMove->technician;
    } else {
        const auto visit = std::find_if(m_view.visits.cbegin(), m_view.visits.cend(),
                                        [key](const CalendarVisit &shown) { return shown.key == key; });
        if (visit == m_view.visits.cend())
            return;
        day = visit->date;
        technician = visit->technician;
    }
    const auto lane = std::find_if(m_view.lanes.cbegin(), m_view.lanes.cend(),
                                   [technician](const CalendarLane &shown) { return shown.technician == technician; });
    if (lane == m_view.lanes.cend())
        return;
    const int target = std::clamp(int(lane - m_view.lanes.cbegin()) + lanes, 0, int(m_view.lanes.size()) - 1);
    const int targetTechnician = m_view.lanes.at(target).technician;
    if (days == 0 && targetTechnician == technician)
        return; // the first or last lane already
    takeDrop(key, day.addDays(days), targetTechnician);
}

void CalendarBoard::takeDrop(int key, const QDate &day, int technician)
{
    // Only the latest request is held; it replaces any move still waiting.
    m_pendingMove = Move{key, day, technician};
    // During a drag the cells stay as they are until it ends (see CalendarCell::startDrag).
    if (!m_dragging)
        QTimer::singleShot(0, this, &CalendarBoard::applyPendingMove);
}

void CalendarBoard::applyPendingMove()
{
    // One burst of requests can queue several calls: the first emits and clears the pending move,
    // and the rest find nothing. During a drag it waits, and dragFinished queues it again.
    if (!m_pendingMove || m_dragging)
        return;
    const Move move = *m_pendingMove;
    // The pending move is cleared before the emit, so a receiver that rebuilds the view or asks
    // for a new move starts from an empty one.
    m_pendingMove.reset();
    emit moveRequested(move.key, move.day, move.technician);
}

} // namespace ursa
