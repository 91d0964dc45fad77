#include "inspections/revenue.h"

#include "app/accesslevels.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/memorytable.h"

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
    const QString amount = total.toFixedString().replace(QLatin1Char('.'), QLocale().decimalPoint());
    return QStringLiteral("Součet tržeb za vybrané kontroly: ") + amount + QStringLiteral(" Kč");
}

void showRevenue(Session &session, const MemoryTable &list, const QList<int> &selectedRows)
{
    if (!accessRules(session.state().accessLevel).pricesShown)
        return;
    session.messages().notice(revenueMessage(revenueOf(list, selectedRows)), QStringLiteral("Tržby"));
}

} // namespace ursa
