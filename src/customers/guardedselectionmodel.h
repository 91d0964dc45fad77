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
    // model (a save re-sorts the tree), so indexes are held persistent across it.
    GuardedSelectionModel(QAbstractItemModel *model, std::function<bool()> mayLeave, QObject *parent = nullptr);

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;
    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override;

private:
    std::function<bool()> m_mayLeave;
    // The item whose selection follows a refused move (a click selects after it moves).
    QPersistentModelIndex m_refused;
};

} // namespace ursa
