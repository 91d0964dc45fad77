/*
 * Defines the day backgrounds and the legend that explains them. dayShade chooses a shade in a
 * fixed order: today, then a public holiday, then a weekend, and otherwise an invalid colour that
 * a caller can test with isValid. The legend reuses the same shade functions, and it takes its due
 * colours from dueDateColour for dates relative to the current date, so its samples follow
 * whatever those rules decide.
 */
#include "inspections/calendarlegend.h"

#include "data/czechholidays.h"
#include "inspections/duecolour.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>

namespace ursa {

QColor todayShade()
{
    return {255, 250, 224};
}

QColor holidayShade()
{
    return {236, 224, 250}; // apart from the light red card of an overdue visit
}

QColor weekendShade()
{
    return {232, 232, 232};
}

QColor dayShade(const QDate &day, const QDate &today)
{
    if (day == today)
        return todayShade();
    // A public holiday that falls on a Saturday, and is not today, gets the holiday shade and not
    // the weekend one.
    if (!czechHolidayName(day).isEmpty())
        return holidayShade();
    if (isWeekend(day))
        return weekendShade();
    return {};
}

namespace {

QLabel *legendEntry(const QString &text, QWidget *parent)
{
    auto *entry = new QLabel(text, parent);
    entry->setMargin(3);
    return entry;
}

// A visit's due colour on its text; the backgrounds are the days' own.
QLabel *dueEntry(const QString &text, int daysAhead, QWidget *parent)
{
    // Samples real dates: -1 is yesterday, 0 today, 1 tomorrow and 7 a week ahead, each coloured
    // as a visit due on that date would be.
    const QDate today = QDate::currentDate();
    QLabel *entry = legendEntry(text, parent);
    QPalette palette = entry->palette();
    palette.setColor(QPalette::WindowText, dueDateColour(today.addDays(daysAhead), today));
    entry->setPalette(palette);
    return entry;
}

QLabel *shadeEntry(const QString &text, const QColor &shade, QWidget *parent)
{
    QLabel *entry = legendEntry(text, parent);
    // Without this a label does not paint its Window colour.
    entry->setAutoFillBackground(true);
    QPalette palette = entry->palette();
    palette.setColor(QPalette::Window, shade);
    entry->setPalette(palette);
    return entry;
}

} // namespace

// Lays out the labels in one row: the four due colours, the bold contract entry, a gap, and then
// the three day shades, with a stretch that pushes everything to the left.
QWidget *createCalendarLegend(QWidget *parent)
{
    auto *legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("KalendarLegenda"));
    legend->setAccessibleName(QStringLiteral("Legenda barev kalendáře"));
    auto *layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(legendEntry(QStringLiteral("Legenda:"), legend));
    layout->addWidget(dueEntry(QStringLiteral("po termínu"), -1, legend));
    layout->addWidget(dueEntry(QStringLiteral("dnes"), 0, legend));
    layout->addWidget(dueEntry(QStringLiteral("do týdne"), 1, legend));
    layout->addWidget(dueEntry(QStringLiteral("později"), 7, legend));
    QLabel *contract = legendEntry(QStringLiteral("tučně: smlouva"), legend);
    QFont bold = contract->font();
    bold.setBold(true);
    contract->setFont(bold);
    layout->addWidget(contract);
    layout->addSpacing(8);
    layout->addWidget(shadeEntry(QStringLiteral("dnešní den"), todayShade(), legend));
    layout->addWidget(shadeEntry(QStringLiteral("víkend"), weekendShade(), legend));
    layout->addWidget(shadeEntry(QStringLiteral("státní svátek"), holidayShade(), legend));
    layout->addStretch(1);
    return legend;
}

} // namespace ursa
