#include "inspections/duecolour.h"

namespace ursa {

QColor dueDateColour(const QDate &due, const QDate &today)
{
    if (!due.isValid())
        return QColor(Qt::black);
    if (due < today)
        return QColor(Qt::red);
    if (due == today)
        return QColor(Qt::blue);
    if (due.addDays(-7) < today)
        return QColor(0, 175, 0); // one to six days ahead: lime, dark enough to read on white
    return QColor(Qt::black);
}

} // namespace ursa
