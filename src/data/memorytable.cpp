/*
 * An in-memory table model for list grids. It holds records laid out by its field definitions and
 * shows them through a chosen list of columns. It works in one of two modes: reload and copyRows
 * read every row at once, while setKeys holds only row keys and fills records on demand through
 * the reader, in pages around a requested row, matched by the MAININDEX field. Records enter
 * through the calculator, which fills calculated fields. The table keeps its own current row,
 * announced by currentRowChanged and the after-scroll callback, and attachView keeps a view's
 * selection and scrolling in step with it.
 */
#include "data/memorytable.h"

#include "data/dates.h"
#include "platform/db/money.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QAbstractItemView>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTimer>
#include <memory>
#include <stdexcept>

namespace ursa {

MemoryTable::MemoryTable(QList<FieldDef> fields, QObject *parent)
    : QAbstractTableModel(parent)
    , m_fields(std::move(fields))
{}

void MemoryTable::setColumns(QList<ColumnDef> columns)
{
    // Each column's field is checked first, so a bad name throws before the reset and leaves the
    // model unchanged.
    for (const ColumnDef &column : std::as_const(columns))
        fieldIndex(column.field);
    beginResetModel();
    m_columns = std::move(columns);
    endResetModel();
}

namespace {

int findField(const QList<FieldDef> &fields, const QString &name)
{
    for (int i = 0; i < fields.size(); ++i) {
        // Field names match without regard to case, and the first match wins.
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

int MemoryTable::fieldIndex(const QString &name) const
{
    const int index = findField(m_fields, name);
    // Unlike hasField, an unknown name throws, with a message naming the table by its objectName.
    if (index < 0)
        throw std::invalid_argument(QStringLiteral("Tabulka %1 nemá pole %2.").arg(objectName(), name).toStdString());
    return index;
}

bool MemoryTable::hasField(const QString &name) const
{
    return findField(m_fields, name) >= 0;
}

QVariant MemoryTable::readField(db::Statement &statement, int column, const FieldDef &field) const
{
    if (statement.isNull(column))
        return {};
    switch (field.type) {
    case FieldType::Integer:
        return statement.integer(column);
    case FieldType::Boolean:
        return statement.integer(column) != 0;
    case FieldType::Date:
        return statement.date(column);
    case FieldType::Money:
        return QVariant::fromValue(statement.money(column));
    case FieldType::Number:
        return statement.number(column);
    case FieldType::Text: {
        const QString text = statement.text(column);
        // A positive size caps the text: with size 3, ABCDE is kept as ABC.
        return field.size > 0 ? text.left(field.size) : text;
    }
    }
    return {};
}

Record MemoryTable::readRecord(db::Statement &statement) const
{
    Record record(m_fields.size());
    // Columns map to fields by position. Extra statement columns are ignored, and fields past the
    // statement's columns stay null.
    const int copied = std::min<int>(int(m_fields.size()), statement.columnCount());
    for (int i = 0; i < copied; ++i) {
        // Calculated fields are left null for the calculator to fill.
        if (!m_fields.at(i).calculated)
            record[i] = readField(statement, i, m_fields.at(i));
    }
    return record;
}

void MemoryTable::copyRows(db::Statement &statement, int key, bool atEnd)
{
    // Fetch everything first: a fetch that fails part-way leaves the table as it
    // was, and views never see a reset that does not finish.
    QList<Record> fetched;
    for (; statement.hasRow(); statement.next()) {
        Record record = readRecord(statement);
        if (m_calculator)
            m_calculator(record);
        fetched.append(std::move(record));
    }
    beginResetModel();
    m_records = std::move(fetched);
    m_keys.clear();
    // Clearing the reader switches the table to the fully read mode.
    m_reader = nullptr;
    m_current = -1;
    endResetModel();
    placeCurrent(key, atEnd);
}

void MemoryTable::placeCurrent(int key, bool atEnd)
{
    if (m_records.isEmpty()) {
        setCurrentRow(-1);
        return;
    }
    // A key below 1 means no key, giving the first row, or the last with atEnd; a key that is not
    // found falls back to row 0.
    if (key < 1)
        setCurrentRow(atEnd ? int(m_records.size()) - 1 : 0);
    else if (!locate(key))
        setCurrentRow(0);
}

void MemoryTable::setKeys(QVector<int> keys, RecordReader reader, int key, bool atEnd, QList<Record> known)
{
    // Checked before the reset, so a table without MAININDEX throws and stays unchanged.
    fieldIndex(QStringLiteral("MAININDEX")); // rows on demand are found by their key
    beginResetModel();
    m_keys = std::move(keys);
    m_records = QVector<Record>(m_keys.size());
    m_reader = std::move(reader);
    m_current = -1;
    if (!known.isEmpty()) {
        // Read for the list's end, where it opens.
        const int first = std::max(0, int(m_keys.size()) - int(known.size()) * 2);
        place(std::move(known), first, int(m_keys.size()));
    }
    endResetModel();
    placeCurrent(key, atEnd);
}

void MemoryTable::replaceKeys(QVector<int> keys)
{
    // Only tables filled by setKeys have keys to replace; a fully read table ignores the call.
    if (!m_reader)
        return;
    const int currentKey = keyOf(m_current);
    // Records already read are kept by key, so they need not be read again after the keys move.
    QHash<int, Record> read;
    for (int row = 0; row < m_records.size(); ++row) {
        if (!m_records.at(row).isEmpty())
            read.insert(m_keys.at(row), m_records.at(row));
    }
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();
    QList<int> persistentKeys;
    for (const QModelIndex &index : persistent)
        persistentKeys.append(keyOf(index.row()));
    m_keys = std::move(keys);
    m_records = QVector<Record>(m_keys.size());
    QHash<int, int> rowOfKey;
    for (int row = 0; row < m_keys.size(); ++row) {
        rowOfKey.insert(m_keys.at(row), row);
        const auto found = read.constFind(m_keys.at(row));
        if (found != read.constEnd())
            m_records[row] = *found;
    }
    // A selected row stays selected (and the view's current one current) where it went.
    QModelIndexList moved;
    for (int i = 0; i < persistent.size(); ++i) {
        const int row = rowOfKey.value(persistentKeys.at(i), -1);
        // A persistent index whose key has left the list becomes invalid.
        moved.append(row < 0 ? QModelIndex() : index(row, persistent.at(i).column()));
    }
    changePersistentIndexList(persistent, moved);
    m_current = rowOfKey.value(currentKey, -1);
    if (m_current < 0 && !m_keys.isEmpty())
        m_current = int(m_keys.size()) - 1;
    emit layoutChanged();
    // Emitted directly rather than through setCurrentRow, so the after-scroll callback does not
    // run.
    emit currentRowChanged(m_current);
}

int MemoryTable::keyOf(int row) const
{
    // Out of range, including -1 for no current row, gives key 0.
    if (row < 0 || row >= m_records.size())
        return 0;
    if (m_reader)
        return m_keys.at(row);
    // In the fully read mode the key comes from the MAININDEX field, which throws when the table
    // has none.
    return record(row).at(fieldIndex(QStringLiteral("MAININDEX"))).toInt();
}

QList<Record> MemoryTable::readPassing(const QList<int> &keys) const
{
    if (!m_reader)
        return {};
    // Records read this way are padded and calculated but never stored in the table.
    QList<Record> records = m_reader(keys);
    for (Record &record : records) {
        record.resize(m_fields.size());
        if (m_calculator)
            m_calculator(record);
    }
    return records;
}

const Record &MemoryTable::record(int row) const
{
    // An unread row triggers reading its neighbourhood, and the results are cached in the table
    // even though this is a const method.
    if (m_reader && m_records.at(row).isEmpty())
        readAround(row);
    return m_records.at(row);
}

void MemoryTable::readAround(int row) const
{
    // Half a page before the row and half after: a grid scrolling either way finds its
    // next rows read.
    constexpr int pageRows = 100;
    const int first = std::max(0, row - pageRows / 2);
    // For row 30 this covers rows 0 to 99, and for row 500 rows 450 to 549, clipped at the end of
    // the list.
    const int last = std::min(int(m_records.size()), first + pageRows);
    QList<int> wanted;
    for (int r = first; r < last; ++r) {
        if (m_records.at(r).isEmpty())
            wanted.append(m_keys.at(r));
    }
    place(m_reader(wanted), first, last);
    const int keyField = fieldIndex(QStringLiteral("MAININDEX"));
    for (int r = first; r < last; ++r) {
        if (!m_records.at(r).isEmpty())
            continue;
        // Gone from the database meanwhile (or not readable now): the row shows its key
        // only and is not asked for again; the next reload drops it.
        Record record(m_fields.size());
        record[keyField] = m_keys.at(r);
        m_records[r] = std::move(record);
    }
}

void MemoryTable::place(QList<Record> records, int first, int last) const
{
    QHash<int, Record> read;
    const int keyField = fieldIndex(QStringLiteral("MAININDEX"));
    for (Record &record : records) {
        // Records are padded to the field count and calculated before they are matched to rows by
        // their MAININDEX. Of two records with the same key, the later one is kept.
        record.resize(m_fields.size());
        if (m_calculator)
            m_calculator(record);
        const int key = record.at(keyField).toInt();
        read.insert(key, std::move(record));
    }
    // Only empty rows in the range are filled. Records whose key has no such row are discarded,
    // and the loop stops once every record is placed.
    for (int r = first; r < last && !read.isEmpty(); ++r) {
        if (m_records.at(r).isEmpty())
            m_records[r] = read.take(m_keys.at(r));
    }
}

void MemoryTable::reload(db::ReadScope reading, const QString &sql, int key, const QVariantList &values)
{
    // The statement runs in the read scope's transaction, which is committed once the rows are
    // copied and the statement is closed.
    db::Transaction &transaction = reading;
    db::Statement statement(transaction, sql);
    statement.bindAll(values);
    statement.execute();
    copyRows(statement, 0, false);
    statement.close();
    reading.commit();
    // copyRows has already made row 0 current. Locate's own after-scroll call is suppressed, and
    // the callback runs once more afterwards, even when the key is not found.
    if (key >= 1) {
        suppressAfterScroll = true;
        locate(key);
        suppressAfterScroll = false;
        runAfterScroll();
    }
}

void MemoryTable::clear()
{
    beginResetModel();
    m_records.clear();
    m_keys.clear();
    m_reader = nullptr;
    endResetModel();
    setCurrentRow(-1);
}

void MemoryTable::setCurrentRow(int row)
{
    // A row beyond the end becomes the last row, or -1 when the table is empty. The signal and the
    // callback fire even when the row did not change.
    if (row >= m_records.size())
        row = int(m_records.size()) - 1;
    m_current = row;
    emit currentRowChanged(row);
    runAfterScroll();
}

void MemoryTable::runAfterScroll()
{
    if (!suppressAfterScroll && m_afterScroll)
        m_afterScroll();
}

bool MemoryTable::locate(int key)
{
    // Without a MAININDEX field nothing can be located, and the method returns false rather than
    // throwing.
    if (!hasField(QStringLiteral("MAININDEX")))
        return false;
    const int keyField = fieldIndex(QStringLiteral("MAININDEX"));
    for (int row = 0; row < m_records.size(); ++row) {
        if ((m_reader ? m_keys.at(row) : m_records.at(row).at(keyField).toInt()) == key) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

QVariant MemoryTable::value(int row, const QString &field) const
{
    // The field is checked before the row, so an unknown field throws even for a row out of range.
    const int index = fieldIndex(field);
    if (row < 0 || row >= m_records.size())
        return {};
    return record(row).at(index);
}

void MemoryTable::setValue(int row, const QString &field, const QVariant &value)
{
    const int index = fieldIndex(field);
    if (row < 0 || row >= m_records.size())
        return;
    QVariant stored = value;
    const FieldDef &def = m_fields.at(index);
    if (def.type == FieldType::Text && def.size > 0)
        stored = value.toString().left(def.size);
    record(row); // a record on demand is read before one of its fields changes
    m_records[row][index] = stored;
    // Calculated fields are not recomputed; the whole row is reported as changed.
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
}

void MemoryTable::appendRecord(const Record &record)
{
    beginInsertRows({}, int(m_records.size()), int(m_records.size()));
    Record copy = record;
    // The copy is padded and calculated like fetched rows. A keys-only table also records its key,
    // so m_keys stays parallel to m_records.
    copy.resize(m_fields.size());
    if (m_calculator)
        m_calculator(copy);
    m_records.append(copy);
    if (m_reader)
        m_keys.append(copy.at(fieldIndex(QStringLiteral("MAININDEX"))).toInt());
    endInsertRows();
}

void MemoryTable::removeRecord(int row)
{
    if (row < 0 || row >= m_records.size())
        return;
    // A view moves its own current index while the row goes; the table decides instead:
    // the same record stays current, or the row that takes the removed one's place.
    int next = m_current;
    // With row 5 current, removing row 2 makes row 4 current, which is the same record. Removing
    // row 5 itself keeps 5, now the next record, or the new last row when it was the last.
    if (row < m_current)
        --next;
    // m_removing keeps the view's own current-row change from reaching setCurrentRow while the row
    // goes.
    m_removing = true;
    beginRemoveRows({}, row, row);
    m_records.removeAt(row);
    if (m_reader)
        m_keys.removeAt(row);
    endRemoveRows();
    if (next >= m_records.size())
        next = int(m_records.size()) - 1;
    setCurrentRow(next);
    m_removing = false;
}

int MemoryTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_records.size());
}

int MemoryTable::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant MemoryTable::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    // Reading any cell of an unread row reads its neighbourhood first.
    const int field = fieldIndex(m_columns.at(index.column()).field);
    const QVariant v = record(index.row()).at(field);
    if (role == Qt::DisplayRole)
        return displayText(v, m_fields.at(field).type);
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole) {
        const FieldType type = m_fields.at(field).type;
        if (type == FieldType::Money || type == FieldType::Integer || type == FieldType::Number)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    // Every other role is passed to the styler with the row only.
    if (m_styler)
        return m_styler(index.row(), role);
    return {};
}

QVariant MemoryTable::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void MemoryTable::attachView(QAbstractItemView *view)
{
    view->setModel(this);
    QItemSelectionModel *selection = view->selectionModel();
    connect(selection, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        // The check against m_current stops the change from echoing back after the table has moved
        // the view itself.
        if (!m_removing && current.isValid() && current.row() != m_current)
            setCurrentRow(current.row());
    });
    connect(this, &MemoryTable::currentRowChanged, view, [view, this](int row) {
        if (row < 0 || row >= rowCount())
            return;
        const QModelIndex index = this->index(row, 0);
        // After a removal the view may have moved its current index by itself without
        // selecting it: the row that became current is selected too.
        if (view->currentIndex().row() != row || (m_removing && !view->selectionModel()->isRowSelected(row, {})))
            view->setCurrentIndex(index);
        view->scrollTo(index);
    });
    // When the keys of a fuller list replace its last rows, the row at the top of the view
    // stays at the top and a current row in view stays in view (the view lays itself out
    // later, so the scroll waits for that).
    struct InView
    {
        int topKey = 0;
        bool current = false;
    };
    auto inView = std::make_shared<InView>();
    connect(this, &QAbstractItemModel::layoutAboutToBeChanged, view, [view, this, inView] {
        inView->topKey = keyOf(view->indexAt(QPoint(1, 1)).row());
        inView->current = view->viewport()->rect().intersects(view->visualRect(view->currentIndex()));
    });
    connect(this, &QAbstractItemModel::layoutChanged, view, [view, this, inView] {
        // Only keys-only tables restore the top row; a top key that is no longer listed leaves the
        // scroll as it is.
        const int row = m_reader ? int(m_keys.indexOf(inView->topKey)) : -1;
        if (row < 0)
            return;
        QTimer::singleShot(0, view, [view, this, row, current = inView->current] {
            // Rows are checked again because the table may change before the deferred call runs.
            if (row < rowCount())
                view->scrollTo(index(row, 0), QAbstractItemView::PositionAtTop);
            if (current && m_current >= 0 && m_current < rowCount())
                view->scrollTo(index(m_current, 0));
        });
    });
    connect(this, &QAbstractItemModel::modelReset, view, [view, this] {
        // After a reset the view has no current index, so it is given the table's current row
        // back.
        if (m_current >= 0 && m_current < rowCount()) {
            view->setCurrentIndex(index(m_current, 0));
            view->scrollTo(index(m_current, 0));
        }
    });
}

QString displayText(const QVariant &value, FieldType type)
{
    if (value.isNull())
        return {};
    switch (type) {
    case FieldType::Date:
        return dateText(value.toDate());
    case FieldType::Money:
        return value.value<Money>().toCzechString();
    case FieldType::Boolean:
        return value.toBool() ? QStringLiteral("ano") : QStringLiteral("ne");
    default:
        return value.toString();
    }
}

void applyColumnWidths(QTableView *grid, const MemoryTable *table)
{
    const QFontMetrics metrics(grid->horizontalHeader()->font());
    for (int i = 0; i < table->columns().size(); ++i) {
        const ColumnDef &column = table->columns().at(i);
        // A caption 60 pixels wide needs 84, so a column defined as 50 gets 84.
        const int captionWidth = metrics.horizontalAdvance(column.caption) + 24;
        grid->setColumnWidth(i, std::max(column.width, captionWidth));
    }
}

} // namespace ursa
