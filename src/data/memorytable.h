#pragma once

#include "platform/db/transaction.h"

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>
#include <QVector>
#include <functional>

class QAbstractItemView;
class QTableView;

namespace ursa {

namespace db {
class Statement;
class Transaction;
} // namespace db

enum class FieldType { Integer, Text, Date, Money, Boolean, Number };

struct FieldDef
{
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;            // text fields: longer values are cut to this many characters
    bool calculated = false; // filled by the table's calculator, never copied from a query
};

// A grid column: which field it shows and under which caption.
struct ColumnDef
{
    QString field;
    QString caption;
    int width = 0;
};

using Record = QVector<QVariant>;

// Reads the records of the given keys (MAININDEX), in any order; a key without a record
// (a row deleted meanwhile) is simply left out.
using RecordReader = std::function<QList<Record>(const QList<int> &keys)>;

// An in-memory copy of a query result: records of typed fields in a fixed order,
// copied from the query by column position, with a current record that drives
// the editing fields of the page that owns the table (the after-scroll reaction).
//
// A long list holds its keys only (setKeys): a row's record is read when something first
// asks for it (a grid painting the rows in view, the current row's fields, a report), a page
// of rows around it at a time, and kept.
class MemoryTable : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit MemoryTable(QList<FieldDef> fields, QObject *parent = nullptr);

    // Every column must show a field of the table (else std::invalid_argument).
    void setColumns(QList<ColumnDef> columns);
    const QList<ColumnDef> &columns() const { return m_columns; }
    const QList<FieldDef> &fields() const { return m_fields; }
    // The position of a field. A name the table does not have is a programming error
    // (a misspelt field would otherwise read as empty and write nowhere): it throws
    // std::invalid_argument, as Statement::columnIndex does for a column.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const;

    // The statement's current row as a record of the table's fields, by column position.
    Record readRecord(db::Statement &statement) const;
    // Copies the remaining rows of an executed query. Afterwards the current record is
    // the one whose MAININDEX is the key (key >= 1; unchanged position when missing),
    // else the last (atEnd) or the first record.
    void copyRows(db::Statement &statement, int key, bool atEnd);
    // Runs the query in its own transaction, copies it with the first record current,
    // then goes to the record with the key (key >= 1) and runs the after-scroll reaction once.
    void reload(db::ReadScope reading, const QString &sql, int key, const QVariantList &values = {});
    // One row per key, in this order, each read through the reader when first needed (the
    // records already read may come along). The current record afterwards as after copyRows.
    void setKeys(QVector<int> keys, RecordReader reader, int key, bool atEnd, QList<Record> known = {});
    // The list's keys changed (a fuller list of the same query): the current record and the
    // records read so far stay; the view is told of a new layout, not a reset.
    void replaceKeys(QVector<int> keys);
    bool readsOnDemand() const { return bool(m_reader); }
    // The MAININDEX of a row without reading its record; 0 outside the table.
    int keyOf(int row) const;
    // Whether the row's record is read (always, for a table that holds its records).
    bool isRead(int row) const { return !m_reader || !m_records.at(row).isEmpty(); }
    // Reads the records of keys through the reader without keeping them (a report that
    // passes over a long list once); a table that holds its records returns none.
    QList<Record> readPassing(const QList<int> &keys) const;
    void clear();

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    bool locate(int key);
    bool isEmpty() const { return m_records.isEmpty(); }
    int size() const { return int(m_records.size()); }

    // A field of a row; a null QVariant for a row outside the table (no current row).
    QVariant value(int row, const QString &field) const;
    QVariant current(const QString &field) const { return value(m_current, field); }
    const Record &record(int row) const;
    void setValue(int row, const QString &field, const QVariant &value);
    void appendRecord(const Record &record);
    void removeRecord(int row);

    void setCalculator(std::function<void(Record &)> calculator) { m_calculator = std::move(calculator); }
    void setAfterScroll(std::function<void()> reaction) { m_afterScroll = std::move(reaction); }
    // Looks of a row in a grid (colours, fonts): called for roles other than display.
    void setRowStyler(std::function<QVariant(int row, int role)> styler) { m_styler = std::move(styler); }
    bool suppressAfterScroll = false;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Shows the table in a view and keeps the view's current row and the table's in step.
    void attachView(QAbstractItemView *view);

signals:
    void currentRowChanged(int row);

private:
    QVariant readField(db::Statement &statement, int column, const FieldDef &field) const;
    void runAfterScroll();
    void placeCurrent(int key, bool atEnd);
    // Reads the records of the page of rows around the row that were not read yet.
    void readAround(int row) const;
    // Puts read records into the rows of their keys.
    void place(QList<Record> records, int first, int last) const;

    QList<FieldDef> m_fields;
    QList<ColumnDef> m_columns;
    // A record not read yet (a list on demand) is empty.
    mutable QVector<Record> m_records;
    QVector<int> m_keys; // on demand only: the key of every row
    RecordReader m_reader;
    int m_current = -1;
    bool m_removing = false;
    std::function<void(Record &)> m_calculator;
    std::function<void()> m_afterScroll;
    std::function<QVariant(int, int)> m_styler;
};

// Sets a grid's column widths from the table's column definitions, never narrower
// than the caption.
void applyColumnWidths(QTableView *grid, const MemoryTable *table);

// Display form of a field value: dates "dd.mm.yyyy", amounts in the Czech form "1 234,50".
QString displayText(const QVariant &value, FieldType type);

} // namespace ursa
