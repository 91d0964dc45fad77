#pragma once

#include <QColor>
#include <QString>

class QDate;
class QWidget;

namespace ursa {

// The backgrounds of the calendar's days: today, a public holiday and a weekend day (today
// first when they meet).
QColor todayShade();
QColor holidayShade();
QColor weekendShade();
// The background of the day, invalid for a working day other than today.
QColor dayShade(const QDate &day, const QDate &today);

// The line under the calendar that says what its colours mean: the due colours of the
// visits (as the planned list has them), the shades of today, weekends and holidays, and
// the bold contracts. Each entry is a label a screen reader reads.
QWidget *createCalendarLegend(QWidget *parent);

} // namespace ursa
