/*
 * Shows one lane's day as a list widget whose items keep their visit key under keyRole, which the
 * double-click handler, currentKey, selectKey and mimeData read back. A drag carries the key and
 * day as text in mimeData; acceptableVisit parses it and checks it against m_moves and m_dateMoves
 * on both hover and drop, and dropEvent only emits visitDropped. Key presses become signals for
 * the board: arrows past the list's edge, Ctrl+arrows, PgUp/PgDn and Enter. Drags and drops stay
 * off until setMoves allows them.
 */
#include "inspections/calendarcell.h"

#include "data/dates.h"
#include "inspections/calendarvisits.h"
#include "inspections/duecolour.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <algorithm>

namespace ursa {

namespace {

// Visit keys are positive: acceptableVisit refuses a key of 0 or less, and currentKey uses 0 for
// no visit.
constexpr int keyRole = Qt::UserRole;
// The pen width in pixels of the focus frame drawn in paintEvent.
constexpr int focusFrameWidth = 3;

} // namespace

CalendarCell::CalendarCell(const QDate &day, int technician, QWidget *parent)
    : QListWidget(parent)
    , m_day(day)
    , m_technician(technician)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideRight);
    setSpacing(1);
    setUniformItemSizes(true); // a view's visits all have the same lines
    // Drags and drops start off; setMoves turns them on for levels that may move visits.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    // dropEvent overrides this with a copy, so the source item is never removed by the view
    // itself.
    setDefaultDropAction(Qt::MoveAction);
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { emit openRequested(item->data(keyRole).toInt()); });
}

void CalendarCell::addVisit(const CalendarVisit &visit, const QDate &today, bool compact)
{
    // The type's abbreviation leads a month's single line, so that it stays readable when a
    // long object name is cut.
    const QString type = visit.shortType();
    // The full form has three lines (object, "type · system", customer); widestVisit measures each
    // line separately.
    auto *item = new QListWidgetItem(
        compact
            ? QStringLiteral("%1 · %2").arg(type, visit.object)
            : QStringList{visit.object, QStringLiteral("%1 · %2").arg(type, visit.system), visit.customer}.join('\n'));
    item->setData(keyRole, visit.key);
    item->setData(Qt::AccessibleTextRole, visit.text());
    item->setData(Qt::AccessibleDescriptionRole,
                  QStringLiteral("%1, %2, %3").arg(dateText(visit.date), visit.technicianName, visit.inspectionType));
    item->setToolTip(QStringLiteral("%1\n%2 · %3\n%4\n%5 · %6 · %7")
                         .arg(visit.object, visit.systemType, visit.system, visit.customer, dateText(visit.date),
                              visit.technicianName, visit.inspectionType));
    // The text takes the due colour, and the card's background uses the same colour at alpha 28 of
    // 255.
    const QColor colour = dueDateColour(visit.date, today);
    item->setForeground(colour);
    // A light card of the visit's colour tells the visits of one day apart.
    QColor card = colour;
    card.setAlpha(28);
    item->setBackground(card);
    if (visit.contract) {
        // Copies the cell's font, so a contract's visit differs only in weight.
        QFont bold = font();
        bold.setBold(true);
        item->setFont(bold);
    }
    addItem(item);
}

// Measures every line of every item in that item's own font, so bold contract lines count at their
// real width. For example, a widest line of 180 px with a 1 px frame and spacing of 1 gives 180 +
// 2 + 2 + 12 = 196.
int CalendarCell::widestVisit() const
{
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        const QFontMetrics metrics(item(row)->font());
        for (const QString &line : item(row)->text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    // The frame and the item's spacing and margins.
    return widest + 2 * frameWidth() + 2 * spacing() + 12;
}

int CalendarCell::currentKey() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->data(keyRole).toInt() : 0;
}

// Makes current the first item with the key; false when the visit is not in this cell, so the
// caller can look elsewhere.
bool CalendarCell::selectKey(int key)
{
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(keyRole).toInt() == key) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void CalendarCell::setMoves(bool allowed, bool dateMovesAllowed)
{
    m_moves = allowed;
    // Date moves are never on while moves are off, whatever the second argument says.
    m_dateMoves = allowed && dateMovesAllowed;
    setDragDropMode(allowed ? QAbstractItemView::DragDrop : QAbstractItemView::NoDragDrop);
    setDragEnabled(allowed);
    setAcceptDrops(allowed);
}

QString CalendarCell::mimeType()
{
    return QStringLiteral("application/x-ursa-planned-visit");
}

QStringList CalendarCell::mimeTypes() const
{
    return {mimeType()};
}

// Only the first item is packed, since the list allows a single selection. A visit with key 42
// dragged from a day whose Julian day is 2460000 carries "42 2460000"; the plain text is the
// visit's readable description for drop targets that only take text.
QMimeData *CalendarCell::mimeData(const QList<QListWidgetItem *> &items) const
{
    if (items.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    const QString visit = QStringLiteral("%1 %2").arg(items.first()->data(keyRole).toInt()).arg(m_day.toJulianDay());
    data->setData(mimeType(), visit.toLatin1());
    data->setText(items.first()->data(Qt::AccessibleTextRole).toString());
    return data;
}

void CalendarCell::startDrag(Qt::DropActions supportedActions)
{
    // The board applies a drop only after the drag has ended: the cells may then be rebuilt.
    emit dragStarted();
    // The base drag returns only when the drag has ended, so dragFinished follows any visitDropped
    // of the same drag.
    QListWidget::startDrag(supportedActions);
    emit dragFinished();
}

std::optional<std::pair<int, QDate>> CalendarCell::acceptableVisit(const QMimeData *data) const
{
    if (!m_moves || !data || !data->hasFormat(mimeType()))
        return std::nullopt;
    // A missing part reads as an empty string, fails to parse and refuses the drop.
    const QStringList parts = QString::fromLatin1(data->data(mimeType())).split(QLatin1Char(' '));
    bool keyRead = false;
    bool dayRead = false;
    const int key = parts.value(0).toInt(&keyRead);
    const QDate from = QDate::fromJulianDay(parts.value(1).toLongLong(&dayRead));
    if (!keyRead || !dayRead || key <= 0)
        return std::nullopt;
    // With date moves off, a visit is taken only on its own day, that is, into another lane of the
    // same date.
    if (from != m_day && !m_dateMoves)
        return std::nullopt;
    return std::pair{key, from};
}

void CalendarCell::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering and every move over the cell are checked alike, so the cursor shows a refused drop
    // before the button is released.
    if (acceptableVisit(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CalendarCell::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptableVisit(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CalendarCell::dropEvent(QDropEvent *event)
{
    const auto visit = acceptableVisit(event->mimeData());
    if (!visit) {
        event->ignore();
        return;
    }
    // A copy to the drag: the cell the visit came from keeps its item until the board
    // reads the view again after the change.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit visitDropped(visit->first, m_day, m_technician);
}

void CalendarCell::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is dropped so that arrows on the numeric keypad act as plain arrows.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
    const bool vertical = key == Qt::Key_Up || key == Qt::Key_Down;
    const int step = key == Qt::Key_Left || key == Qt::Key_Up ? -1 : 1;
    // Ctrl+arrow moves the current visit by one day or one lane; with no current visit the key is
    // still swallowed.
    if (modifiers == Qt::ControlModifier && (horizontal || vertical)) {
        if (const int visit = currentKey())
            emit moveByKeyRequested(visit, horizontal ? step : 0, vertical ? step : 0);
        return;
    }
    if (modifiers == Qt::NoModifier) {
        if (horizontal) {
            // Left and Right always leave the cell; Up and Down leave only past the first or last
            // item (or with no current row, -1), otherwise the list moves within itself.
            emit neighbourRequested(step, 0);
            return;
        }
        const int row = currentRow();
        if (key == Qt::Key_Up && row <= 0) {
            emit neighbourRequested(0, -1);
            return;
        }
        if (key == Qt::Key_Down && (row < 0 || row >= count() - 1)) {
            emit neighbourRequested(0, 1);
            return;
        }
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            emit periodStepRequested(key == Qt::Key_PageUp ? -1 : 1);
            return;
        }
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && currentItem()) {
            emit openRequested(currentKey());
            return;
        }
    }
    // Other keys, and any other modifiers, get the list's usual handling.
    QListWidget::keyPressEvent(event);
}

void CalendarCell::focusInEvent(QFocusEvent *event)
{
    // The keyboard lands on a visit, so that Enter and Ctrl+arrows act at once.
    if (!currentItem() && count() > 0)
        setCurrentRow(0);
    else if (QListWidgetItem *current = currentItem())
        current->setSelected(true);
    QListWidget::focusInEvent(event);
    // Repaints so paintEvent draws the focus frame.
    viewport()->update();
}

void CalendarCell::focusOutEvent(QFocusEvent *event)
{
    // Only the cell with the focus shows a chosen visit; a dialog or a menu over the board
    // leaves it as it is.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        clearSelection();
    QListWidget::focusOutEvent(event);
    // Repaints so the focus frame drawn in paintEvent disappears.
    viewport()->update();
}

void CalendarCell::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus shows on the cell itself, also on an empty day.
    QPainter painter(viewport());
    const int width = focusFrameWidth;
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), width));
    painter.setBrush(Qt::NoBrush);
    // The frame is drawn after the items so that it lies on top of them; insetting by half the pen
    // width (1.5 px) keeps the whole 3 px stroke inside the viewport.
    painter.drawRect(QRectF(viewport()->rect()).adjusted(width / 2.0, width / 2.0, -width / 2.0, -width / 2.0));
}

} // namespace ursa
