/*
 * Implements the in-memory sheet's one-shot paging and the conversion of a cell value to CSV text
 * by its column's kind.
 */
#include "spreadsheet/sheet.h"

#include "data/dates.h"
#include "platform/db/money.h"

#include <QDate>

namespace ursa {

QList<SheetRow> SheetRows::nextRows()
{
    // The first call hands out every row as one page; later calls return nothing, which ends the
    // writer's loop.
    if (m_handedOut)
        return {};
    m_handedOut = true;
    return m_rows;
}

bool isEmptyCell(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return true;
    // A date value that is not a valid date counts as empty.
    if (value.metaType() == QMetaType::fromType<QDate>())
        return !value.toDate().isValid();
    return false;
}

QString cellText(const QVariant &value, CellKind kind)
{
    if (isEmptyCell(value))
        return {};
    switch (kind) {
    case CellKind::Date:
        return dateText(value.toDate());
    case CellKind::Money:
        // For example, "1234.50" becomes "1234,50".
        return value.value<Money>().toFixedString().replace(QLatin1Char('.'), QLatin1Char(','));
    case CellKind::Integer:
        return QString::number(value.toLongLong());
    case CellKind::Text:
        break;
    }
    return value.toString();
}

} // namespace ursa
