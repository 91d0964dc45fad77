/*
 * Shows the subsystem overview dialog: a table view bound to an in-memory table from
 * createSubsystemTable, filled once by the constructor through runReading. "Zavřít" rejects and
 * leaves m_chosen at 0; a double-click stores that row's IDX value in m_chosen and accepts.
 */
#include "customers/formsubsystemy.h"

#include "app/databasework.h"
#include "customers/subsystems.h"
#include "data/listgrid.h"
#include "data/memorytable.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

TFormSubsystemy::TFormSubsystemy(Session &session, int sysobj, QWidget *parent)
    : QDialog(parent)
    , m_table(createSubsystemTable(this))
{
    setObjectName(QStringLiteral("TFormSubsystemy"));
    setWindowTitle(QStringLiteral("Přehled subsystémů"));

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GridSubsystemy"));
    setUpListGrid(m_grid);
    // The minimum width works out to 273 + 273 + 80 + 24 = 650 pixels.
    m_grid->setMinimumSize(273 + 273 + 80 + 24, 220);
    m_table->attachView(m_grid);
    applyColumnWidths(m_grid, m_table);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) { choose(index.row()); });

    auto *hint = new QLabel(QStringLiteral("Dvojklikem na některý řádek se zobrazí odpovídající subsystém."), this);
    hint->setObjectName(QStringLiteral("LabelNapoveda"));
    QFont font = hint->font();
    font.setItalic(true);
    hint->setFont(font);
    hint->setBuddy(m_grid);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *close = buttons->addButton(QStringLiteral("Zavřít"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("ButtonZavrit"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    // The rows are read only after the view is attached and sized, so they appear in the grid as
    // loaded.
    runReading(session, [this, sysobj](db::Transaction &t) { loadSubsystems(t, sysobj, *m_table); });
    m_grid->setFocus();
}

void TFormSubsystemy::choose(int row)
{
    // Rows outside the table, such as -1 from an invalid index, are ignored: m_chosen keeps its
    // value and the dialog stays open.
    if (row < 0 || row >= m_table->size())
        return;
    m_chosen = m_table->value(row, QStringLiteral("IDX")).toInt();
    accept();
}

} // namespace ursa
