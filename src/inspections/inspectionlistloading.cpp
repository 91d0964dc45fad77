#include "inspections/inspectionlistloading.h"

#include "inspections/inspectionlist.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <array>
#include <memory>

namespace ursa {

namespace {

QVector<int> readKeys(db::Transaction &transaction, const InspectionQuery &query)
{
    QVector<int> keys;
    db::Statement statement(transaction, query.sql);
    statement.bindAll(query.values);
    statement.execute();
    for (; statement.hasRow(); statement.next())
        keys.append(statement.integer(0));
    statement.close();
    return keys;
}

// Whether any row of the list's kind lies before the day or has no date (such rows sort
// first). Asks the table alone, through the date's index.
bool rowsBefore(db::Transaction &transaction, const FiltrKontrol &filter, const QDate &day)
{
    const QString date =
        filter.sortColumn == QLatin1String("DATUMP") ? QStringLiteral("DATUMP") : QStringLiteral("DATUM");
    db::Statement statement(transaction, QStringLiteral("select first 1 MAININDEX from OPRAVY where HOTOVO = ? and "
                                                        "(%1 < ? or %1 is null)")
                                             .arg(date));
    statement.bindAll({filter.mode == InspectionListMode::Performed ? 1 : 0, day});
    statement.execute();
    const bool found = statement.hasRow();
    statement.close();
    return found;
}

} // namespace

ListTail readListTail(db::Transaction &transaction, const FiltrKontrol &filter, const QDate &today, int rows)
{
    // Days from today where the list's end is looked for: far ahead first (a planned list
    // ends in the future), then back in growing steps.
    static constexpr std::array stepsInDays = {3650, 1095, 365, 120, 30, 0, -30, -120, -365, -1095, -3650, -9125};
    QElapsedTimer clock;
    clock.start();
    ListTail tail;
    for (const int step : stepsInDays) {
        const QDate from = today.addDays(step);
        tail.keys = readKeys(transaction, inspectionKeyQuery(filter, from));
        if (!rowsBefore(transaction, filter, from)) {
            tail.complete = true;
            return tail;
        }
        if (tail.keys.size() >= rows || clock.elapsed() > 1000)
            return tail;
    }
    return tail;
}

QList<Record> readInspectionRows(db::ReadScope reading, const MemoryTable &list, const QList<int> &keys)
{
    QList<Record> records;
    if (keys.isEmpty())
        return records;
    QVariantList values;
    for (const int key : keys)
        values << key;
    db::Statement statement(reading, inspectionRowsSql(keys.size()));
    statement.bindAll(values);
    statement.execute();
    for (; statement.hasRow(); statement.next())
        records.append(list.readRecord(statement));
    statement.close();
    reading.commit();
    return records;
}

RecordReader inspectionRowReader(db::Transaction &tMain, const MemoryTable &list,
                                 std::function<void(const QString &message)> failed)
{
    auto told = std::make_shared<bool>(false);
    return [&tMain, &list, failed = std::move(failed), told](const QList<int> &keys) {
        try {
            return readInspectionRows(tMain, list, keys);
        } catch (const db::DbError &error) {
            // Read while a grid paints: the message waits for the caller, once per list.
            if (!*told) {
                *told = true;
                failed(error.message());
            }
            return QList<Record>();
        }
    };
}

} // namespace ursa
