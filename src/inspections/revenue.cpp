#include "inspections/revenue.h"

#include "app/accesslevels.h"
#include "app/asidereading.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "inspections/inspectionlist.h"
#include "platform/db/statement.h"

#include <QLocale>
#include <QSet>

namespace ursa {

Money revenueOf(const MemoryTable &list, const QList<int> &selectedRows)
{
    const int price = list.fieldIndex(QStringLiteral("CENA"));
    const auto priceOf = [&list, price](int row) {
        if (row < 0 || row >= list.size())
            return Money();
        const QVariant value = list.record(row).at(price);
        return value.isNull() ? Money() : value.value<Money>();
    };
    Money total;
    const QSet<int> selected(selectedRows.cbegin(), selectedRows.cend());
    if (selected.size() < 2) {
        for (int row = 0; row < list.size(); ++row)
            total += priceOf(row);
    } else {
        for (const int row : selected)
            total += priceOf(row);
    }
    return total;
}

QString revenueMessage(Money total)
{
    // Fixed notation with two decimals in the user's number form, thousands grouped as the
    // lists show their prices ("1 650,00"), so that the sum reads like the rows it adds up.
    const QLocale locale;
    const std::int64_t halere = total.halere();
    const std::int64_t magnitude = halere < 0 ? -halere : halere;
    QString amount = locale.toString(qlonglong(magnitude / 100)) + locale.decimalPoint()
                     + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    if (halere < 0)
        amount.prepend(locale.negativeSign());
    return QStringLiteral("Součet tržeb za vybrané kontroly: ") + amount + QStringLiteral(" Kč");
}

Money listRevenue(db::ReadScope reading, const FiltrKontrol &filter)
{
    const InspectionQuery query = inspectionPriceSumQuery(filter);
    db::Statement statement(reading, query.sql);
    statement.bindAll(query.values);
    statement.execute();
    const Money total = statement.hasRow() && !statement.isNull(0) ? statement.money(0) : Money();
    statement.close();
    reading.commit();
    return total;
}

void showRevenue(Session &session, const MemoryTable &list, FiltrKontrol filter, const QList<int> &selectedRows,
                 QWidget *parent)
{
    if (!accessRules(session.state().accessLevel).pricesShown)
        return;
    std::optional<Money> total;
    if (QSet<int>(selectedRows.cbegin(), selectedRows.cend()).size() >= 2) {
        total = revenueOf(list, selectedRows);
    } else {
        // A sum over a whole history takes seconds: the window answers meanwhile (and may
        // change the list's filter), so the reading has a copy of the filter of its own.
        total = readAside(session, parent, QStringLiteral("Sčítají se tržby…"),
                          [filter = std::move(filter)](db::Transaction &t) { return listRevenue(t, filter); });
    }
    if (total)
        session.messages().notice(revenueMessage(*total), QStringLiteral("Tržby"));
}

} // namespace ursa
