#pragma once

#include "data/memorytable.h"

#include <QGroupBox>

class QTableView;

namespace ursa {

class Session;

// A group box of the settings tab; load() refreshes it from the database each
// time its node of the settings tree is selected.
class SettingsPage : public QGroupBox
{
    Q_OBJECT

public:
    SettingsPage(const QString &title, const QString &objectName, QWidget *parent = nullptr);
    // Refreshes the page. Errors are shown by the page itself.
    virtual void load() = 0;
};

// A settings page over a code list: its in-memory table, filled by a fixed
// statement and shown in a grid; pages that edit the list add their fields beside it.
class CodeListPage : public SettingsPage
{
    Q_OBJECT

public:
    struct Definition
    {
        QString title;
        QString objectName;
        QString tableName; // objectName of the in-memory table, e.g. "tabKategorie"
        QString statement;
        QList<FieldDef> fields;
        QList<ColumnDef> columns;
        std::function<void(Record &)> calculator = {};
    };

    CodeListPage(Session &session, Definition definition, QWidget *parent = nullptr);

    void load() override;
    MemoryTable *table() const { return m_table; }
    QTableView *grid() const { return m_grid; }
    const Definition &definition() const { return m_definition; }

protected:
    Session &m_session;

private:
    Definition m_definition;
    MemoryTable *m_table;
    QTableView *m_grid;
};

} // namespace ursa
