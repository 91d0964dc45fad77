#pragma once

#include "customers/recordwrite.h"
#include "data/address.h"
#include "data/sqlvalues.h"
#include "platform/db/money.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace ursa {

// One column of a register record: its name, the caption under which the user knows
// it, the value as the record's statements bind it and how a row's column fills the
// record. A record's table of columns is what its reading, its insert and its
// field-by-field update are built from.
template <class Record>
struct RecordColumn
{
    QString column;
    QString caption;
    std::function<QVariant(const Record &)> value;
    std::function<void(Record &, const db::Statement &)> read;
};

template <class Record>
using RecordTable = QList<RecordColumn<Record>>;

// How a flag column reads: set when 1, or set when not 0 (a stored 2 differs).
enum class FlagRead { SetWhenOne, SetWhenNotZero };

template <class Record, class Base>
RecordColumn<Record> textColumn(const QString &column, const QString &caption, QString Base::*member)
{
    return {column, caption, [member](const Record &r) { return textOrNull(r.*member); },
            [member, column](Record &r, const db::Statement &q) { r.*member = q.text(column); }};
}

template <class Record>
RecordColumn<Record> keyColumn(const QString &column, const QString &caption, std::optional<int> Record::*member)
{
    return {column, caption, [member](const Record &r) { return keyOrNull(r.*member); },
            [member, column](Record &r, const db::Statement &q) { r.*member = db::optionalKey(q, column); }};
}

template <class Record>
RecordColumn<Record> flagColumn(const QString &column, const QString &caption, bool Record::*member, FlagRead rule)
{
    return {column, caption, [member](const Record &r) { return QVariant(flagValue(r.*member)); },
            [member, column, rule](Record &r, const db::Statement &q) {
                const int stored = q.integer(column);
                r.*member = rule == FlagRead::SetWhenOne ? stored == 1 : stored != 0;
            }};
}

template <class Record>
RecordColumn<Record> integerColumn(const QString &column, const QString &caption, int Record::*member)
{
    return {column, caption, [member](const Record &r) { return QVariant(r.*member); },
            [member, column](Record &r, const db::Statement &q) { r.*member = q.integer(column); }};
}

template <class Record>
RecordColumn<Record> dateColumn(const QString &column, const QString &caption, QDate Record::*member)
{
    return {column, caption, [member](const Record &r) { return dateOrNull(r.*member); },
            [member, column](Record &r, const db::Statement &q) { r.*member = q.date(column); }};
}

template <class Record>
RecordColumn<Record> moneyColumn(const QString &column, const QString &caption, std::optional<Money> Record::*member)
{
    return {column, caption,
            [member](const Record &r) {
                const std::optional<Money> &amount = r.*member;
                return amount ? QVariant::fromValue(*amount) : QVariant();
            },
            [member, column](Record &r, const db::Statement &q) {
                r.*member = q.isNull(column) ? std::nullopt : std::optional<Money>(q.money(column));
            }};
}

// The text columns of some of an Address's fields (a record that is an Address).
template <class Record, size_t N>
RecordTable<Record> addressColumns(const std::array<AddressField, N> &fields)
{
    RecordTable<Record> table;
    for (const AddressField &field : fields)
        table.append(textColumn<Record, Address>(QString::fromLatin1(field.column), QString::fromUtf8(field.caption),
                                                 field.member));
    return table;
}

// The record's columns with their values and captions, in the table's order.
template <class Record>
RecordFields recordFields(const RecordTable<Record> &table, const Record &record)
{
    RecordFields fields;
    fields.reserve(table.size());
    for (const RecordColumn<Record> &c : table)
        fields.append({c.column, c.caption, c.value(record)});
    return fields;
}

// Fills the record from the current row of a statement that selects the columns.
template <class Record>
void readColumns(const RecordTable<Record> &table, const db::Statement &q, Record &record)
{
    for (const RecordColumn<Record> &c : table)
        c.read(record, q);
}

// "select <the columns> from <table> where MAININDEX=?", locking the row when asked.
template <class Record>
QString selectStatement(const QString &table, const RecordTable<Record> &columns, bool withLock)
{
    QStringList names;
    for (const RecordColumn<Record> &c : columns)
        names << c.column;
    return QStringLiteral("select %1 from %2 where MAININDEX=?%3")
        .arg(names.join(QStringLiteral(", ")), table, withLock ? QStringLiteral(" with lock") : QString());
}

// Reads one row of the table into a record; nullopt when there is no such row.
template <class Record>
std::optional<Record> readRecord(db::Transaction &transaction, const QString &table, const RecordTable<Record> &columns,
                                 int key, bool withLock)
{
    db::Statement q(transaction, selectStatement(table, columns, withLock));
    q.bind(0, key);
    q.execute();
    std::optional<Record> found;
    if (q.hasRow()) {
        Record &record = found.emplace();
        record.key = key;
        readColumns(columns, q, record);
    }
    q.close();
    return found;
}

// A column a new row gets besides the record's own (its parent, a fixed start value).
struct ExtraValue
{
    QString column;
    QVariant value;
};

// Inserts the record's columns and the extra values as a new row; its new key.
int insertRecord(db::Transaction &transaction, const QString &table, const RecordFields &fields,
                 const QList<ExtraValue> &extra = {});

} // namespace ursa
