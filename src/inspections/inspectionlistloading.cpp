#include "inspections/inspectionlistloading.h"

#include "inspections/inspectionlist.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <memory>
#include <optional>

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

QString dateColumn(const FiltrKontrol &filter)
{
    return filter.sortColumn == QLatin1String("DATUMP") ? QStringLiteral("DATUMP") : QStringLiteral("DATUM");
}

int stateOf(const FiltrKontrol &filter)
{
    return filter.mode == InspectionListMode::Performed ? 1 : 0;
}

// Whether rows older than a day exist: the earliest date of the column in the whole table
// (either kind of row; its index's first dated entry, the bound skipping the undated ones
// that the index keeps first) tells at once; only when none is older are
// rows of the list's kind without a date looked for (they sort first), once.
class OlderRows
{
public:
    OlderRows(db::Transaction &transaction, const FiltrKontrol &filter)
        : m_transaction(transaction)
        , m_filter(filter)
    {
        db::Statement earliest(
            transaction,
            QStringLiteral("select min(%1) from OPRAVY where %1 >= date '0001-01-01'").arg(dateColumn(filter)));
        earliest.execute();
        if (!earliest.isNull(0))
            m_earliest = earliest.date(0);
        earliest.close();
    }

    bool before(const QDate &day)
    {
        if (m_earliest.isValid() && m_earliest < day)
            return true;
        if (!m_undated) {
            db::Statement undated(m_transaction, QStringLiteral("select first 1 MAININDEX from OPRAVY where "
                                                                "HOTOVO = ? and %1 is null")
                                                     .arg(dateColumn(m_filter)));
            undated.bindAll({stateOf(m_filter)});
            undated.execute();
            m_undated = undated.hasRow();
            undated.close();
        }
        return *m_undated;
    }

private:
    db::Transaction &m_transaction;
    const FiltrKontrol &m_filter;
    QDate m_earliest;
    std::optional<bool> m_undated;
};

// Whether at least `rows` rows of the list's kind lie on or after a day, whatever the
// filter: the table alone through the date's index, counting no further than that. One
// prepared statement serves every step.
class RowsFrom
{
public:
    RowsFrom(db::Transaction &transaction, const FiltrKontrol &filter, int rows)
        : m_statement(transaction,
                      QStringLiteral("select count(*) from (select first %1 MAININDEX from OPRAVY where HOTOVO = ? "
                                     "and %2 >= ?)")
                          .arg(rows)
                          .arg(dateColumn(filter)))
        , m_state(stateOf(filter))
        , m_rows(rows)
    {}

    bool enough(const QDate &day)
    {
        m_statement.bindAll({m_state, day});
        m_statement.execute();
        const bool found = m_statement.integer(0) >= m_rows;
        m_statement.close();
        return found;
    }

private:
    db::Statement m_statement;
    int m_state;
    int m_rows;
};

// Days from today where the list's end is looked for: far ahead first (a planned list ends
// in the future), then back, in steps of about a third.
const QList<int> &stepsInDays()
{
    static const QList<int> steps = [] {
        const QList<int> ahead = {3650, 2555, 1825, 1460, 1095, 900, 730, 600, 480, 365, 300, 240, 180, 150,
                                  120,  90,   75,   60,   45,   30,  21,  14,  10,  7,   5,   3,   2,   1};
        QList<int> all = ahead;
        all.append(0);
        for (auto day = ahead.crbegin(); day != ahead.crend(); ++day)
            all.append(-*day);
        all.append(-9125);
        return all;
    }();
    return steps;
}

} // namespace

ListTail readListTail(db::Transaction &transaction, const FiltrKontrol &filter, const QDate &today, int rows)
{
    QElapsedTimer clock;
    clock.start();
    ListTail tail;
    OlderRows olderRows(transaction, filter);
    RowsFrom rowsFrom(transaction, filter, rows);
    std::optional<int> tooFewFrom; // the last step, later in time, with too few rows
    for (const int step : stepsInDays()) {
        const QDate from = today.addDays(step);
        const bool older = olderRows.before(from);
        // Fewer rows than wanted in the table itself: fewer still pass the filter, and the
        // list's own query waits for a wider step (or the last one).
        if (older && !rowsFrom.enough(from)) {
            tooFewFrom = step;
            continue;
        }
        if (older && tooFewFrom) {
            // Unfiltered, the rows from the latest day that has enough of them fill the
            // first screen: the list then reads about as many keys as it shows, not the
            // whole step. Halving the days between the two steps finds that day in a few
            // bounded counts. A filter that leaves too few goes on with the step itself.
            int enoughFrom = step;
            while (*tooFewFrom - enoughFrom > 1) {
                const int middle = enoughFrom + (*tooFewFrom - enoughFrom) / 2;
                (rowsFrom.enough(today.addDays(middle)) ? enoughFrom : *tooFewFrom) = middle;
            }
            tooFewFrom.reset();
            if (enoughFrom > step) {
                tail.keys = readKeys(transaction, inspectionKeyQuery(filter, today.addDays(enoughFrom)));
                if (tail.keys.size() >= rows)
                    return tail;
            }
        }
        tail.keys = readKeys(transaction, inspectionKeyQuery(filter, from));
        if (!older) {
            tail.complete = true;
            return tail;
        }
        if (tail.keys.size() >= rows || clock.elapsed() > 1000)
            return tail;
    }
    return tail;
}

QVector<int> readInspectionKeys(db::ReadScope reading, const FiltrKontrol &filter)
{
    QVector<int> keys = readKeys(reading, inspectionKeyQuery(filter));
    reading.commit();
    return keys;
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
                                 std::function<void(const db::DbError &error)> failed)
{
    auto told = std::make_shared<bool>(false);
    return [&tMain, &list, failed = std::move(failed), told](const QList<int> &keys) {
        try {
            return readInspectionRows(tMain, list, keys);
        } catch (const db::DbError &error) {
            // Read while a grid paints: the message waits for the caller, once per list.
            if (!*told) {
                *told = true;
                failed(error);
            }
            return QList<Record>();
        }
    };
}

} // namespace ursa
