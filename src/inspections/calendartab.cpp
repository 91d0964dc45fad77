/*
 * Holds the calendar tab: the navigation bar and filters, the board, the legend and a footer. Its
 * state is m_day and m_span, and calendarPeriod derives the range that each reload reads. reload
 * reads the planning setting and the view in one reading transaction, redraws the board and
 * restores the visit that was current. The board's requests end here: opening a visit runs the
 * edit dialog, and moving one asks about days off, writes with moveCalendarVisit and reloads.
 * showCurrent refills the filters before reloading, and any change of a filter reloads on its own.
 */
#include "inspections/calendartab.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/codelist.h"
#include "data/czechholidays.h"
#include "data/dates.h"
#include "data/pickers.h"
#include "inspections/calendarboard.h"
#include "inspections/calendarlegend.h"
#include "inspections/formeditacekontroly.h"
#include "inspections/planningconfig.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace ursa {

namespace {

// A code-list picker of the calendar's filter, "every" row first (key -1).
void fillFilterPicker(QComboBox *picker, db::Transaction &transaction, CodeList list, const QString &every,
                      bool unassigned)
{
    // On the first fill the picker is empty and kept is -1, the key of the "every" row, so that
    // row is chosen.
    const int kept = picker->count() > 0 ? selectedKey(picker) : -1;
    // Blocked so that refilling does not start a reload for each change; showCurrent reloads once
    // afterwards.
    const QSignalBlocker quiet(picker);
    fillCodeListPicker(picker, transaction, list, PickerText::Usual, unassigned);
    // Inserted after the fill, so the "every" row always sits at index 0.
    picker->insertItem(0, every, -1);
    if (!selectByKey(picker, kept))
        picker->setCurrentIndex(0);
}

// The question before a visit goes onto a weekend day or a public holiday (one the planning
// moves its dates off); empty when the day needs none.
QString dayOffQuestion(const QDate &day, bool holidays)
{
    // Czech day names whatever the system locale is.
    static const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    const QString date = QStringLiteral("%1 %2").arg(czech.dayName(day.dayOfWeek()), dateText(day));
    // A holiday counts only when the planning avoids holidays; otherwise a weekday holiday asks
    // nothing, and a weekend day still asks.
    const QString holiday = holidays ? czechHolidayName(day) : QString();
    QString text;
    if (!holiday.isEmpty())
        text = QStringLiteral("Kontrolu přesouváte na státní svátek (%1, %2).").arg(date, holiday);
    else if (isWeekend(day))
        text = QStringLiteral("Kontrolu přesouváte na víkend (%1).").arg(date);
    else
        return {};
    return text + QStringLiteral(" Přesto ji přesunout?");
}

} // namespace

CalendarTab::CalendarTab(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_title(new QLabel(this))
    , m_summary(new QLabel(this))
    , m_spanPicker(form::comboBox(QStringLiteral("cbKalendarZobrazeni"), this))
    , m_technician(form::comboBox(QStringLiteral("cbKalendarPracovnik"), this))
    , m_zone(form::comboBox(QStringLiteral("cbKalendarPasmo"), this))
    , m_board(new CalendarBoard(this))
{
    m_day = m_clock();
    QPushButton *back = form::button(QStringLiteral("ButtonKalendarZpet"), QStringLiteral("◀ &Předchozí"), this);
    QPushButton *today = form::button(QStringLiteral("ButtonKalendarDnes"), QStringLiteral("&Dnes"), this);
    QPushButton *forward = form::button(QStringLiteral("ButtonKalendarDalsi"), QStringLiteral("Da&lší ▶"), this);
    connect(back, &QPushButton::clicked, this, [this] { step(-1); });
    connect(forward, &QPushButton::clicked, this, [this] { step(1); });
    connect(today, &QPushButton::clicked, this, [this] { showDay(m_clock()); });

    m_title->setObjectName(QStringLiteral("LabelKalendarObdobi"));
    QFont large = m_title->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.2);
    m_title->setFont(large);
    // Sized for a long title, so that the bar does not shift as the period's title changes.
    m_title->setMinimumWidth(
        m_title->fontMetrics().horizontalAdvance(QStringLiteral("52. týden: 28.12.2026 – 03.01.2027")));

    m_spanPicker->addItem(QStringLiteral("týden"), int(CalendarSpan::Week));
    m_spanPicker->addItem(QStringLiteral("měsíc"), int(CalendarSpan::Month));
    // setSpan sets this picker under a signal blocker, so its own change does not come back here.
    connect(m_spanPicker, &QComboBox::currentIndexChanged, this,
            [this] { setSpan(CalendarSpan(m_spanPicker->currentData().toInt())); });
    for (QComboBox *picker : {m_technician, m_zone}) {
        picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(picker, &QComboBox::currentIndexChanged, this, &CalendarTab::reload);
    }

    auto *bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(today);
    bar->addWidget(forward);
    bar->addSpacing(12);
    bar->addWidget(m_title);
    bar->addStretch();
    bar->addWidget(form::buddyLabel(QStringLiteral("&Zobrazit:"), m_spanPicker, this));
    bar->addWidget(m_spanPicker);
    bar->addSpacing(8);
    bar->addWidget(form::buddyLabel(QStringLiteral("P&racovník:"), m_technician, this));
    bar->addWidget(m_technician);
    bar->addSpacing(8);
    bar->addWidget(form::buddyLabel(QStringLiteral("Pá&smo:"), m_zone, this));
    bar->addWidget(m_zone);

    m_summary->setObjectName(QStringLiteral("LabelKalendarPocet"));
    auto *hint =
        new QLabel(QStringLiteral("Enter nebo dvojklik: upravit kontrolu · šipky: pohyb po dnech a pracovnících"
                                  " · Ctrl+šipky nebo přetažení: přesunout kontrolu · PgUp/PgDn: předchozí/další"
                                  " období · F5: načíst znovu"),
                   this);
    hint->setObjectName(QStringLiteral("LabelKalendarNapoveda"));
    hint->setWordWrap(true);
    // Disabled only to show the hint greyed.
    hint->setEnabled(false);
    auto *footer = new QHBoxLayout;
    footer->addWidget(m_summary);
    footer->addSpacing(16);
    footer->addWidget(hint, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_board, 1);
    layout->addWidget(createCalendarLegend(this));
    layout->addLayout(footer);

    // F5 reads the view again (visits planned or moved on another workstation meanwhile).
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // F5 works from any widget in the tab, not only from the board.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, &CalendarTab::showCurrent);

    connect(m_board, &CalendarBoard::openRequested, this, &CalendarTab::openVisit);
    connect(m_board, &CalendarBoard::moveRequested, this, &CalendarTab::moveVisit);
    connect(m_board, &CalendarBoard::periodStepRequested, this, &CalendarTab::step);
}

void CalendarTab::setClock(std::function<QDate()> clock)
{
    m_clock = std::move(clock);
    // Resets the shown day as well, so the next reload uses the new clock's date.
    m_day = m_clock();
}

void CalendarTab::showCurrent()
{
    runReading(m_session, [this](db::Transaction &transaction) { fillPickers(transaction); });
    reload();
}

void CalendarTab::fillPickers(db::Transaction &transaction)
{
    fillFilterPicker(m_technician, transaction, CodeList::Technicians, QStringLiteral("všichni"), true);
    fillFilterPicker(m_zone, transaction, CodeList::Zones, QStringLiteral("všechna"), false);
}

CalendarFilter CalendarTab::filter() const
{
    // Before the first fill both pickers are empty and the filter is -1, meaning every technician
    // and every zone.
    return {m_technician->count() ? selectedKey(m_technician) : -1, m_zone->count() ? selectedKey(m_zone) : -1};
}

void CalendarTab::reload()
{
    // Read before showView rebuilds the cells, which would lose the current item.
    const int current = m_board->currentVisitKey();
    const CalendarPeriod period = calendarPeriod(m_span, m_day);
    const auto view = readValue(m_session, [&](db::Transaction &transaction) {
        // Read in the same transaction as the view, so the day-off question matches the
        // configuration the view was read with.
        m_holidaysAvoided = readPlanningConfig(transaction).svatky;
        return readCalendarView(transaction, period, filter());
    });
    // The title follows the period even when the read fails; the board then keeps its previous
    // view.
    m_title->setText(calendarPeriodTitle(m_span, period));
    if (!view)
        return;
    updateMoves();
    m_board->showView(*view, m_span, m_clock());
    // Without focus, so a reload started from the bar or a filter does not take the keyboard away
    // from it.
    if (current)
        m_board->selectVisit(current, false);
    m_summary->setText(QStringLiteral("Naplánovaných kontrol v období: %1").arg(view->visits.size()));
}

void CalendarTab::updateMoves()
{
    m_board->setMoves(calendarMovesAllowed(m_session), calendarDateMovesAllowed(m_session));
}

void CalendarTab::setSpan(CalendarSpan span)
{
    // Choosing the span already shown reloads nothing.
    if (span == m_span)
        return;
    m_span = span;
    {
        const QSignalBlocker quiet(m_spanPicker);
        m_spanPicker->setCurrentIndex(m_spanPicker->findData(int(span)));
    }
    reload();
}

void CalendarTab::showDay(const QDate &day)
{
    m_day = day;
    reload();
}

void CalendarTab::step(int steps)
{
    showDay(stepCalendar(m_span, m_day, steps));
}

void CalendarTab::openVisit(int key)
{
    // Levels that cannot edit open nothing, as in the lists.
    if (!calendarMovesAllowed(m_session) || key <= 0)
        return;
    TFormEditaceKontroly dialog(m_session, key, QStringLiteral("Editace naplánované kontroly"), window());
    const bool accepted = dialog.isLoaded() && dialog.exec() == QDialog::Accepted;
    // A cancelled dialog changes nothing unless the record has meanwhile disappeared, in which
    // case the view is read again.
    if (!accepted && !dialog.recordMissing()) {
        m_board->selectVisit(key, true); // the keyboard goes on where it was
        return;
    }
    MainState &state = m_session.state();
    // Tells the planned list, and after a visit marked done also the performed list, to reload.
    state.plannedListReload = true;
    if (accepted && dialog.savedEdit().hotovo)
        state.performedListReload = true;
    reload();
    m_board->selectVisit(key, true);
}

bool CalendarTab::dayOffConfirmed(int key, const QDate &day)
{
    const QList<CalendarVisit> &visits = m_board->view().visits;
    const auto visit =
        std::find_if(visits.cbegin(), visits.cend(), [key](const CalendarVisit &shown) { return shown.key == key; });
    // A visit that stays on its day, or a move the level may not make (refused as such), asks
    // nothing.
    if (visit == visits.cend() || visit->date == day || !calendarDateMovesAllowed(m_session))
        return true;
    const QString question = dayOffQuestion(day, m_holidaysAvoided);
    return question.isEmpty()
           || m_session.messages().question(question, QStringLiteral("Kalendář")) == Messages::Answer::Yes;
}

void CalendarTab::moveVisit(int key, const QDate &day, int technician)
{
    if (!dayOffConfirmed(key, day)) {
        // Back to the visit in its old cell, with the focus.
        m_board->selectVisit(key, true);
        return;
    }
    const WorkOutcome outcome = moveCalendarVisit(m_session, key, day, technician);
    if (outcome == WorkOutcome::Cancelled)
        return;
    // The view follows a visit moved past its first or last day.
    if (written(outcome) && !calendarPeriod(m_span, m_day).contains(day))
        m_day = day;
    reload();
    // When the reloaded view does not show the visit (a filter can hide it), the focus goes to the
    // cell it was moved to.
    if (!m_board->selectVisit(key, true))
        m_board->focusCell(technician, day);
}

} // namespace ursa
