#pragma once

#include "codelists/editablecodelistpage.h"
#include "data/codelist.h"

#include <QList>
#include <QString>

namespace ursa {

// An editing field of a simple code list: the column it edits, the field's objectName,
// its label, its maximum length and whether it must be filled.
struct ListField
{
    QString column;
    QString name;
    QString label;
    int maxLength = 0;
    bool required = false;
    QString accessibleName = {}; // for a field without a label of its own
};

// Rows that the program itself relies on: they can be neither deleted nor, except by
// the administrator after a question where one is given, changed.
struct ProtectedRows
{
    QList<int> keys;
    QString saveRefusal;
    QString adminSaveQuestion; // empty: nobody may change them
    QString deleteRefusal;
    QString deleteRefusalTitle;
};

// One code list kept with the common pattern of the settings tab: grid, fields of the
// current row, a dialog for a new row, deletion only while nothing uses the row.
struct SimpleCodeList
{
    // Its table, its filter pickers and its page of the settings tab (the grid and
    // statement of codelistpages).
    CodeList list;
    QString gridName;
    EditableCodeListPage::ButtonNames buttons;
    QList<ListField> pageFields;
    QString activeBoxName; // a box "Aktivní" editing ENABLED; a new row is active
    QString requiredMessage;
    QString dialogClass;
    QString dialogCaption;
    QList<ListField> dialogFields;
    QString dialogRequiredMessage;
    QString deleteQuestion;
    QString deleteQuestionTitle;
    QString usageSql;     // the count of rows using the key (bound as its one parameter)
    QString refusal;      // %1 the count
    QString refusalTitle; // also of the detach question
    // Instead of a refusal: ask (%1 the count) and detach the users with this statement.
    QString detachQuestion;
    QString detachSql;
    QList<RegisterPicker> registerPickers; // refilled after a change, beside the list's filter pickers
    ProtectedRows protection;

    QString table() const { return codeListTable(list); }
    EditableCodeListPage::Dependants dependants() const { return {codeListInfo(list).filterKind, registerPickers}; }
};

const QList<SimpleCodeList> &simpleCodeLists();
// The simple list of a code list; nullptr when it is not one.
const SimpleCodeList *simpleCodeList(CodeList list);

} // namespace ursa
