/*
 * Fills and reads drop-down lists whose items carry a row key as user data. Each filler builds its
 * SQL text from table and column names, reads key and text pairs through readItems, and hands them
 * to fill, which rebuilds the list through setPickerItems and then selects the first item. The
 * search functions serve pickers too big to fill, through a capped, text-ordered query built by
 * readSearch. selectByKey, selectedKey and filterValue turn the selection back into keys, with -1
 * for none.
 */
#include "data/pickers.h"

#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

namespace ursa {

namespace {

// Every query must select the key as its first column and the text as its second: an item takes
// its text from column 1 and its key from column 0.
QList<PickerItem> readItems(db::ReadScope reading, const QString &sql, const QVariantList &values = {})
{
    QList<PickerItem> items;
    db::Statement statement(reading, sql);
    statement.bindAll(values);
    for (statement.execute(); statement.hasRow(); statement.next())
        items.append({statement.text(1), statement.integer(0)});
    statement.close();
    reading.commit();
    return items;
}

// The search's rows with one more condition (and its values), first limit of them by text.
QList<PickerItem> readSearch(db::Transaction &t, const PickerSearch &search, const QString &condition,
                             const QVariantList &values, int limit)
{
    // The search's own condition goes in parentheses so an "or" inside it cannot loosen the added
    // one: "a = ? or b = ?" with "MAININDEX = ?" gives "(a = ? or b = ?) and MAININDEX = ?".
    QStringList conditions;
    if (!search.condition.isEmpty())
        conditions.append(QLatin1Char('(') + search.condition + QLatin1Char(')'));
    if (!condition.isEmpty())
        conditions.append(condition);
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    // Key and text stand first and second, as readItems expects; "order by 2" sorts by the text,
    // and "first" caps the rows at limit.
    const QString sql = QStringLiteral("select first %1 %2 as MAININDEX, %3 as TXTVALUE from %4%5 order by 2")
                            .arg(QString::number(limit), search.key, search.text, search.tables, where);
    // The search's values come first because its condition stands first in the where clause, so
    // each value meets its own placeholder.
    return readItems(t, sql, search.values + values);
}

void fill(QComboBox *picker, const QList<PickerItem> &items)
{
    setPickerItems(picker, items);
    // setPickerItems leaves nothing selected; an empty picker stays so, while a filled one gets
    // its first item, now with signals unblocked, so listeners hear of this selection.
    if (picker->count() > 0)
        picker->setCurrentIndex(0);
}

} // namespace

void setPickerItems(QComboBox *picker, const QList<PickerItem> &items)
{
    // clear and addItem move the current index; while blocked, listeners see none of these steps,
    // and the blocker lifts when the function returns.
    const QSignalBlocker blocker(picker);
    picker->clear();
    for (const PickerItem &item : items)
        picker->addItem(item.text, item.key);
    // Adding the first item to an empty combo box makes it current, so the index is put back to
    // none here.
    picker->setCurrentIndex(-1);
}

QList<PickerItem> pickerItems(const QComboBox *picker)
{
    QList<PickerItem> items;
    for (int i = 0; i < picker->count(); ++i)
        items.append({picker->itemText(i), picker->itemData(i).toInt()});
    return items;
}

void fillPicker(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &column)
{
    fillPickerWhere(picker, reading.transaction(), table, column, QString());
    reading.commit();
}

void fillPickerWithUnassigned(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &column)
{
    // The query keeps only rows with MAININDEX above 0, so this item is the only one with key 0.
    QList<PickerItem> items{{QStringLiteral("neurčen"), 0}};
    items += readItems(reading.transaction(),
                       QStringLiteral("select MAININDEX, %2 from %1 where MAININDEX>0 order by %2").arg(table, column));
    fill(picker, items);
}

void fillPickerWhere(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &column,
                     const QString &condition)
{
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    fill(picker, readItems(reading.transaction(),
                           QStringLiteral("select MAININDEX, %2 from %1%3 order by %2").arg(table, column, where)));
}

void fillJoinedPicker(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &referenceColumn,
                      const QString &namedTable, const QString &column, const QString &condition)
{
    QString sql =
        QStringLiteral("select %1.MAININDEX as MAININDEX, %3.%4 as TXTVALUE from %1,%3 where %1.%2=%3.MAININDEX")
            .arg(table, referenceColumn, namedTable, column);
    if (!condition.isEmpty())
        sql += QStringLiteral(" and ") + condition;
    sql += QStringLiteral(" order by %1.%2").arg(namedTable, column);
    fill(picker, readItems(reading.transaction(), sql));
}

QList<PickerItem> searchPickerItems(db::ReadScope reading, const PickerSearch &search, const QString &typed, int limit)
{
    // CONTAINING has no wildcards; the accent-insensitive Czech collation makes it ignore
    // accents as well as case.
    const QList<PickerItem> items =
        typed.isEmpty()
            ? readSearch(reading, search, QString(), {}, limit)
            : readSearch(reading, search, QStringLiteral("(%1) collate WIN_CZ_CI_AI containing ?").arg(search.text),
                         {typed}, limit);
    reading.commit();
    return items;
}

std::optional<PickerItem> searchPickerItem(db::ReadScope reading, const PickerSearch &search, int key)
{
    const QList<PickerItem> items = readSearch(reading, search, search.key + QStringLiteral(" = ?"), {key}, 1);
    reading.commit();
    if (items.isEmpty())
        return std::nullopt;
    return items.first();
}

bool selectByKey(QComboBox *picker, int key)
{
    if (auto *lookup = dynamic_cast<KeyLookupPicker *>(picker))
        return lookup->selectKey(key);
    // Walks from the last item down, so when several items carry the key the last one wins;
    // setCurrentIndex is not blocked, so listeners are told.
    for (int i = picker->count() - 1; i >= 0; --i) {
        if (picker->itemData(i).toInt() == key) {
            picker->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

int selectedKey(const QComboBox *picker)
{
    if (picker->count() == 0 || picker->currentIndex() < 0)
        return -1;
    return picker->currentData().toInt();
}

// Example: with minimumKey 1, the "neurčen" item (key 0) gives -1, meaning no filter, while key 5
// gives 5.
int filterValue(const QComboBox *picker, bool enabled, int minimumKey)
{
    if (!enabled || picker->count() == 0)
        return -1;
    const int key = selectedKey(picker);
    return key >= minimumKey ? key : -1;
}

} // namespace ursa
