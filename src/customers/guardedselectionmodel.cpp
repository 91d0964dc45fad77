/*
 * Makes every change of the current item first ask mayLeave. A refused move is remembered in
 * m_refused so that the select() a click sends afterwards is dropped. An accepted move that did
 * not select sets m_selectionFollowsCurrent, so that the next select() or clear() applies to the
 * current item rather than to rows that leaving may have shifted.
 */
#include "customers/guardedselectionmodel.h"

#include <utility>

namespace ursa {

GuardedSelectionModel::GuardedSelectionModel(QAbstractItemModel *model, std::function<bool()> mayLeave, QObject *parent)
    : QItemSelectionModel(model, parent)
    , m_mayLeave(std::move(mayLeave))
{}

void GuardedSelectionModel::setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
{
    // Each call drops whatever the previous move left behind.
    m_refused = QPersistentModelIndex();
    m_selectionFollowsCurrent = false;
    if (index != currentIndex() && m_mayLeave) {
        const QPersistentModelIndex wanted(index);
        if (!m_mayLeave()) {
            m_refused = wanted;
            return;
        }
        const bool selects = command.testFlag(QItemSelectionModel::Select);
        // The persistent index turned invalid inside mayLeave, so the current item stays where it
        // was.
        if (index.isValid() && !wanted.isValid()) {
            // The item went away while leaving the record.
            m_selectionFollowsCurrent = !selects;
            return;
        }
        QItemSelectionModel::setCurrentIndex(wanted, command);
        m_selectionFollowsCurrent = !selects;
        return;
    }
    QItemSelectionModel::setCurrentIndex(index, command);
}

void GuardedSelectionModel::select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command)
{
    if (m_refused.isValid() && selection.contains(m_refused)) {
        m_refused = QPersistentModelIndex();
        return;
    }
    const QModelIndex current = currentIndex();
    // std::exchange uses the flag once and clears it, so only the first select() after a move is
    // redirected.
    if (std::exchange(m_selectionFollowsCurrent, false) && command.testFlag(QItemSelectionModel::Select)
        && current.isValid() && !selection.contains(current)) {
        QItemSelectionModel::select(QItemSelection(current, current), command);
        return;
    }
    QItemSelectionModel::select(selection, command);
}

void GuardedSelectionModel::clear()
{
    const QModelIndex current = currentIndex();
    // A clear that follows a move selects the current row instead of leaving nothing selected.
    if (std::exchange(m_selectionFollowsCurrent, false) && current.isValid()) {
        QItemSelectionModel::select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return;
    }
    QItemSelectionModel::clear();
}

} // namespace ursa
