#include "customers/guardedselectionmodel.h"

namespace ursa {

GuardedSelectionModel::GuardedSelectionModel(QAbstractItemModel *model, std::function<bool()> mayLeave,
                                             QObject *parent)
    : QItemSelectionModel(model, parent)
    , m_mayLeave(std::move(mayLeave))
{
}

void GuardedSelectionModel::setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command)
{
    m_refused = QPersistentModelIndex();
    if (index != currentIndex() && m_mayLeave) {
        const QPersistentModelIndex wanted(index);
        if (!m_mayLeave()) {
            m_refused = wanted;
            return;
        }
        if (index.isValid() && !wanted.isValid())
            return; // the item went away while leaving the record
        QItemSelectionModel::setCurrentIndex(wanted, command);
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
    QItemSelectionModel::select(selection, command);
}

} // namespace ursa
