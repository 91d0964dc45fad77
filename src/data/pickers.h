#pragma once

#include "platform/db/transaction.h"

#include <QList>
#include <QString>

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

void setPickerItems(QComboBox *picker, const QList<PickerItem> &items);
QList<PickerItem> pickerItems(const QComboBox *picker);

// Selects the last item carrying the key; returns false (selection unchanged) when none has it.
bool selectByKey(QComboBox *picker, int key);
// The key of the selected item; -1 when the picker is empty or nothing is selected.
int selectedKey(const QComboBox *picker);
// The key for a list filter: -1 when not enabled, empty, or the key is below the minimum.
int filterValue(const QComboBox *picker, bool enabled, int minimumKey);

} // namespace ursa
