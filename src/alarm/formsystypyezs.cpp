/*
 * Edits which zone types a catalogue system offers and the system's code for each. The rows live
 * in the AssignmentList m_list, and every command changes them there. showList then rebuilds the
 * MemoryTable behind the grid and picks the current row by index. Only removal and OK write to the
 * database, so other edits are dropped by Storno. Each command checks writable() first, so
 * read-only sessions can only look.
 */
#include "alarm/formsystypyezs.h"

#include "alarm/zonetypedialogs.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/listgrid.h"
#include "data/memorytable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

TFormSysTypyEzs::TFormSysTypyEzs(Session &session, int system, const QString &systemName, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_system(system)
    , m_table(new MemoryTable({{QStringLiteral("MAININDEX"), FieldType::Integer},
                               {QStringLiteral("KOD"), FieldType::Text, 8},
                               {QStringLiteral("NAZEV"), FieldType::Text, 256},
                               {QStringLiteral("NAZEVID"), FieldType::Integer}},
                              this))
    , m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("TFormSysTypyEzs"));
    setWindowTitle(QStringLiteral("Typy zón EZS systému ") + systemName);
    m_table->setObjectName(QStringLiteral("tabZony"));
    m_table->setColumns({{QStringLiteral("KOD"), QStringLiteral("Kód"), 60},
                         {QStringLiteral("NAZEV"), QStringLiteral("Název typu zóny"), 220}});
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    setUpListGrid(m_grid);
    m_table->attachView(m_grid);
    applyColumnWidths(m_grid, m_table);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumSize(340, 240);
    // The current key is read before sorting so that rowOfKey can put the cursor back on the same
    // assignment in its new position. Column 0 sorts by code and any other column by type name.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        const int key = m_table->current(QStringLiteral("MAININDEX")).toInt();
        m_list.sortBy(column == 0 ? AssignmentList::SortField::Code : AssignmentList::SortField::TypeName);
        showList(m_list.rowOfKey(key));
    });
    connect(m_grid, &QTableView::doubleClicked, this, &TFormSysTypyEzs::editRow);

    // Order matters: buttons.at(4) below is OK, and the stretch after Button6 pushes OK and Storno
    // to the bottom.
    const QList<QPushButton *> buttons = form::commandButtons<TFormSysTypyEzs>(
        this, {
                  {"Nový", "Button3", &TFormSysTypyEzs::newRow},
                  {"Upravit", "Button4", &TFormSysTypyEzs::editRow},
                  {"Odstranit", "Button5", &TFormSysTypyEzs::removeRow},
                  {"Kopírovat z jiného", "Button6", &TFormSysTypyEzs::copyFromOther},
                  {"OK", "Button1", &TFormSysTypyEzs::accept},
                  {"Storno", "Button2", &TFormSysTypyEzs::reject},
              });
    auto *column = new QVBoxLayout;
    for (QPushButton *button : buttons) {
        // Read-only levels may only leave.
        button->setEnabled(writable() || button->objectName() == QLatin1String("Button2"));
        column->addWidget(button);
        if (button->objectName() == QLatin1String("Button6"))
            column->addStretch();
    }
    buttons.at(4)->setDefault(writable());
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(column);

    // If the read fails, setRows is never reached and showList(0) shows an empty list.
    runReading(m_session, [this](db::Transaction &t) { m_list.setRows(readAssignments(t, m_system)); });
    showList(0);
}

bool TFormSysTypyEzs::writable() const
{
    return !m_session.state().readOnly;
}

void TFormSysTypyEzs::showList(int current)
{
    m_table->clear();
    for (const ZoneTypeAssignment &row : m_list.rows())
        m_table->appendRecord({row.key, row.code.trimmed(), row.typeName, row.typeKey});
    if (!m_table->isEmpty())
        m_table->setCurrentRow(qBound(0, current, m_table->size() - 1));
}

int TFormSysTypyEzs::currentRow() const
{
    // -1 stands for an empty table, so each command can rely on a single row < 0 test.
    return m_table->isEmpty() ? -1 : m_table->currentRow();
}

void TFormSysTypyEzs::newRow()
{
    if (!writable())
        return;
    QList<PickerItem> types;
    if (!runReading(m_session, [&](db::Transaction &t) { types = zoneTypesExcept(t, m_list.typeKeys()); }))
        return;
    // An empty code and -1 as the type key open the assignment dialog for a new row. add returns
    // the index of the new row, which showList makes current.
    TFormPrirazeniSysTypZony dialog(m_session.messages(), {}, types, -1, this);
    if (dialog.exec() == QDialog::Accepted)
        showList(m_list.add(dialog.code(), dialog.typeKey(), dialog.typeName()));
}

void TFormSysTypyEzs::editRow()
{
    const int row = currentRow();
    if (row < 0 || !writable())
        return;
    // Taken by value so the row's old code and type can fill the dialog before change() replaces
    // them.
    const ZoneTypeAssignment current = m_list.rows().at(row);
    QList<PickerItem> types;
    if (!runReading(m_session, [&](db::Transaction &t) { types = zoneTypesExcept(t, m_list.typeKeys(row)); }))
        return;
    TFormPrirazeniSysTypZony dialog(m_session.messages(), current.code, types, current.typeKey, this);
    if (dialog.exec() == QDialog::Accepted)
        showList(m_list.change(row, dialog.code(), dialog.typeKey(), dialog.typeName()));
}

void TFormSysTypyEzs::removeRow()
{
    const int row = currentRow();
    if (row < 0 || !writable())
        return;
    if (m_session.messages().question(QStringLiteral("Skutečně chcete zrušit toto přiřazení?"))
        != Messages::Answer::Yes)
        return;
    const int key = m_list.rows().at(row).key;
    // Removal is written at once, outside OK's save. The row leaves m_list only after the database
    // accepts the write, so a refused write leaves the list untouched.
    if (!written(
            runWork(m_session, "ZONE_TYPE_ASSIGNMENT_REMOVE", [key](db::Transaction &t) { removeAssignment(t, key); })))
        return;
    m_list.removeRow(row);
    // Keeps the cursor at the same index, clamped when the last row went.
    showList(row);
}

void TFormSysTypyEzs::copyFromOther()
{
    if (!writable())
        return;
    TFormEZSVybratSystem chooser(m_session, m_system, this);
    // Cancelling, or closing without a chosen system, leaves the list as it is.
    if (chooser.exec() != QDialog::Accepted || !chooser.chosenSystem())
        return;
    QList<ZoneTypeAssignment> copy;
    QSet<int> used;
    // Both reads share one transaction: the other system's assignments, and the assignments of
    // this system that are in use.
    if (!runReading(m_session, [&](db::Transaction &t) {
            copy = readAssignments(t, *chooser.chosenSystem());
            used = usedAssignments(t, m_system);
        }))
        return;
    const int kept = m_list.replaceByCopy(copy, used);
    showList(0);
    // A positive result from replaceByCopy triggers the notice that assignments used by zones were
    // kept.
    if (kept > 0)
        m_session.messages().notice(QStringLiteral("Přiřazení typů, která používají zóny instalovaných systémů, "
                                                   "zůstala zachována."));
}

void TFormSysTypyEzs::accept()
{
    // For read-only levels OK acts as Storno, because nothing may be written.
    if (!writable()) {
        reject();
        return;
    }
    // The whole list is saved in one unit of work. If written() reports a failure, the dialog
    // stays open with the edits intact.
    if (written(runWork(m_session, "ZONE_TYPE_ASSIGNMENTS_SAVE",
                        [this](db::Transaction &t) { saveAssignments(t, m_system, m_list.rows()); })))
        QDialog::accept();
}

} // namespace ursa
