#pragma once

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <functional>

namespace ursa {

// A selection model that asks before the current item changes (by mouse, keys or
// the program). A refused change leaves both the current item and the selection
// as they were.
class GuardedSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    // mayLeave is asked before every change of the current item; it may change the
    // model (a save re-sorts the tree or takes a node out), so the wanted item is
    // followed by a persistent index, not by its row from before.
    GuardedSelectionModel(QAbstractItemModel *model, std::function<bool()> mayLeave, QObject *parent = nullptr);

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;
    void clear() override;

private:
    std::function<bool()> m_mayLeave;
    // The item whose selection follows a refused move (a click selects after it moves).
    QPersistentModelIndex m_refused;
    // A click selects the row under the mouse (or clears the selection below the last
    // row) after it moved the current item; when leaving or showing a record changed
    // the rows, the current item is selected instead.
    bool m_selectionFollowsCurrent = false;
};

} // namespace ursa
