#pragma once

#include "platform/db/transaction.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

class QComboBox;

namespace ursa {

namespace db {
class ReadScope;
}

// A picker is a drop-down list whose items carry the MAININDEX of the row they show
// (as the item's user data). These functions fill and read such QComboBoxes.
//
// The fillers read in the given transaction: when it is not active they start it and
// commit afterwards; when it is active they neither start nor commit (db::ReadScope). Table, column
// and condition texts are the program's own (never user input); values in conditions
// are keys formatted by the program.

struct PickerItem
{
    QString text;
    int key = 0;
};

// "select MAININDEX, column from table order by column"; selects the first item.
void fillPicker(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &column);
// As fillPicker, but rows with MAININDEX > 0 only, after a first item "neurčen" with key 0.
void fillPickerWithUnassigned(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &column);
// As fillPicker with "where condition" when the condition is not empty.
void fillPickerWhere(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &column,
                     const QString &condition);
// Items named from another table: key of table, text of namedTable.column through
// table.referenceColumn = namedTable.MAININDEX, optionally narrowed by a condition.
void fillJoinedPicker(QComboBox *picker, db::ReadScope reading, const QString &table, const QString &referenceColumn,
                      const QString &namedTable, const QString &column, const QString &condition);

// A picker over a table too big to hold whole (SearchPicker): its rows are searched by
// their text instead of filled. The texts are the program's own SQL; only the values of
// the condition and the typed text are bound.
struct PickerSearch
{
    QString tables;      // the "from" part, joins included
    QString key;         // the key column of a row
    QString text;        // the text a row shows, an SQL expression
    QString condition;   // narrows the rows ("?" bound to values in order); empty: every row
    QVariantList values; // the values of the condition

    bool operator==(const PickerSearch &) const = default;
};

// The most rows one search hands back.
inline constexpr int pickerSearchLimit = 50;

// The rows whose text contains the typed text, ignoring case and accents ("novak" finds
// "Novák"; "%", "_" and "'" are plain characters), by text, at most limit of them. An empty
// typed text finds every row. The text must be storable (isStorableText).
QList<PickerItem> searchPickerItems(db::ReadScope reading, const PickerSearch &search, const QString &typed,
                                    int limit = pickerSearchLimit);
// The row of the search with the key; nullopt when the search has no such row.
std::optional<PickerItem> searchPickerItem(db::ReadScope reading, const PickerSearch &search, int key);

// A picker that does not hold all its rows selects a key by reading its row (SearchPicker).
class KeyLookupPicker
{
public:
    virtual ~KeyLookupPicker() = default;
    // Makes the row with the key current; false (selection unchanged) when there is none.
    virtual bool selectKey(int key) = 0;
};

void setPickerItems(QComboBox *picker, const QList<PickerItem> &items);
QList<PickerItem> pickerItems(const QComboBox *picker);

// Selects the last item carrying the key; returns false (selection unchanged) when none has it.
// A KeyLookupPicker reads the row of the key instead.
bool selectByKey(QComboBox *picker, int key);
// The key of the selected item; -1 when the picker is empty or nothing is selected.
int selectedKey(const QComboBox *picker);
// The key for a list filter: -1 when not enabled, empty, or the key is below the minimum.
int filterValue(const QComboBox *picker, bool enabled, int minimumKey);

} // namespace ursa
