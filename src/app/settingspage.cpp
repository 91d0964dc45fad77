/*
 * Builds the settings-tab pages. SettingsPage is a named group box. CodeListPage connects its
 * in-memory table to a grid in the constructor, and load() later fills that table by running the
 * definition's fixed statement inside a reading transaction of the session. The constructor has to
 * finish before load() is called, because load() reloads the table that is already attached to the
 * grid.
 */
#include "app/settingspage.h"

#include "app/databasework.h"
#include "app/session.h"
#include "data/listgrid.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

SettingsPage::SettingsPage(const QString &title, const QString &objectName, QWidget *parent)
    : QGroupBox(title, parent)
{
    setObjectName(objectName);
}

CodeListPage::CodeListPage(Session &session, Definition definition, QWidget *parent)
    : SettingsPage(definition.title, definition.objectName, parent)
    , m_session(session)
    , m_definition(std::move(definition))
    , m_table(new MemoryTable(m_definition.fields, this))
    , m_grid(new QTableView)
{
    m_table->setObjectName(m_definition.tableName);
    m_table->setColumns(m_definition.columns);
    // An empty calculator is not passed to the table.
    if (m_definition.calculator)
        m_table->setCalculator(m_definition.calculator);
    m_table->attachView(m_grid);
    setUpListGrid(m_grid);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The widths are applied after the columns are set and the view is attached, because
    // applyColumnWidths reads them from m_table.
    applyColumnWidths(m_grid, m_table);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
}

void CodeListPage::load()
{
    runReading(m_session,
               [this](db::Transaction &transaction) { m_table->reload(transaction, m_definition.statement, 0); });
}

} // namespace ursa
