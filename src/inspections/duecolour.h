#pragma once

#include <QColor>
#include <QDate>

namespace ursa {

// The colour of a planned inspection by its date, as the planned list and the calendar
// show it: overdue red, today blue, the next six days green, later (or undated) black.
QColor dueDateColour(const QDate &due, const QDate &today);

} // namespace ursa
