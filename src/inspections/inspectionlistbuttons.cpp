/*
 * Adds the command buttons of one inspection list tab to the tab's button bar and wires each one.
 * Edit, print, protocol and export appear on both lists; insert, delete and the PCO notice appear
 * only on the planned list, and revenue only on the performed one. Editing and deleting go to
 * shared commands. Printing, the protocol and the notice are signals that other code connects. An
 * event filter on the grid turns Enter and Delete into clicks of the edit and delete buttons. The
 * object is parented to the tab, so it lives as long as the tab.
 */
#include "inspections/inspectionlistbuttons.h"

#include "app/accesslevels.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "inspections/formpruvodcekontrolou.h"
#include "inspections/inspectionlistcommands.h"
#include "inspections/inspectionlisttab.h"
#include "inspections/revenue.h"
#include "spreadsheet/memorytablesheet.h"
#include "spreadsheet/spreadsheetexport.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

namespace ursa {

InspectionListButtons::InspectionListButtons(Session &session, InspectionListTab *tab)
    : QObject(tab)
    , m_session(session)
    , m_tab(tab)
{
    const bool planned = tab->mode() == InspectionListMode::Planned;
    // Button names differ by list (…N planned, …P performed), so both tabs' buttons can be told
    // apart by name.
    QPushButton *edit = addButton(planned ? "ButtonEditovatN" : "ButtonEditovatP", QStringLiteral("Editovat záznam"));
    connect(edit, &QPushButton::clicked, this, &InspectionListButtons::editCurrent);
    m_edit = edit;
    connect(tab->grid(), &QTableView::doubleClicked, this, [this] {
        // Read-only levels open nothing by a double-click either.
        if (!m_session.state().readOnly)
            editCurrent();
    });
    // Enter on a row edits it and Delete deletes it, as the buttons do.
    tab->grid()->installEventFilter(this);
    if (planned) {
        QPushButton *insert = addButton("ButtonVlozitKontrolu", QStringLiteral("Vložit kontrolu"));
        connect(insert, &QPushButton::clicked, this, &InspectionListButtons::insertInspection);
        QPushButton *remove = addButton("Button21", QStringLiteral("Odstranit kontrolu"));
        connect(remove, &QPushButton::clicked, this, &InspectionListButtons::deleteCurrent);
        m_remove = remove;
    } else {
        QPushButton *revenue = addButton("Button24", QStringLiteral("Tržby"));
        connect(revenue, &QPushButton::clicked, this, &InspectionListButtons::showRevenue);
    }
    const char *suffix = planned ? "N" : "P";
    QPushButton *printAll =
        addButton(qPrintable(QStringLiteral("ButtonTiskVse") + QLatin1String(suffix)), QStringLiteral("Tisk všech"));
    QPushButton *printSelected = addButton(qPrintable(QStringLiteral("ButtonTiskVybrane") + QLatin1String(suffix)),
                                           QStringLiteral("Tisk jen vybraných"));
    // The flag tells the print request whether only the selected rows are wanted.
    connect(printAll, &QPushButton::clicked, tab, [tab] { emit tab->printRequested(false); });
    connect(printSelected, &QPushButton::clicked, tab, [tab] { emit tab->printRequested(true); });
    // The protocol and the notice are printed by another area; it connects the signals.
    QPushButton *protocol =
        addButton(qPrintable(QStringLiteral("ButtonProtokol") + QLatin1String(suffix)), QStringLiteral("Protokol"));
    connect(protocol, &QPushButton::clicked, this, [this] {
        // The current row's MAININDEX is sent; an empty list sends nothing.
        if (!m_tab->table()->isEmpty())
            emit protocolRequested(m_tab->table()->current(QStringLiteral("MAININDEX")).toInt());
    });
    if (planned) {
        QPushButton *notice = addButton("ButtonOznamitPCO", QStringLiteral("Oznámit PCO"));
        connect(notice, &QPushButton::clicked, this, &InspectionListButtons::pcoNoticeRequested);
    }
    QPushButton *exportButton =
        addButton(qPrintable(QStringLiteral("ButtonExport") + QLatin1String(suffix)), QStringLiteral("Export…"));
    connect(exportButton, &QPushButton::clicked, this, &InspectionListButtons::exportList);
}

bool InspectionListButtons::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_tab->grid() || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Any modifier other than the keypad one leaves the key to the grid, so Ctrl+Delete and the
    // like keep their usual meaning.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    // A key does what its button does, only while the button may be used: the access
    // rules that disable a button disable its key, and the commands check them again.
    QPushButton *button = nullptr;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        button = m_edit;
    else if (key->key() == Qt::Key_Delete)
        button = m_remove;
    // On the performed list m_remove is never set, so Delete passes through to the grid there.
    if (!button)
        return false;
    if (button->isEnabled() && button->isVisibleTo(m_tab))
        button->click();
    // Enter and Delete are swallowed even when the button is disabled or hidden, so the grid never
    // acts on them itself.
    return true;
}

QPushButton *InspectionListButtons::addButton(const char *name, const QString &caption)
{
    QPushButton *button = form::button(QString::fromLatin1(name), caption, m_tab->buttonBar());
    auto *layout = qobject_cast<QBoxLayout *>(m_tab->buttonBar()->layout());
    // The buttons stand left of the stretch that closes the row.
    layout->insertWidget(layout->count() - 1, button);
    return button;
}

void InspectionListButtons::insertInspection()
{
    if (m_session.state().readOnly)
        return;
    MemoryTable *list = m_tab->table();
    TFormPruvodceKontrolou wizard(m_session, m_tab->window());
    // With a non-empty list the wizard starts on the current row's customer, object and installed
    // system.
    if (!list->isEmpty())
        wizard.preselect(list->current(QStringLiteral("idxZakaznik")).toInt(),
                         list->current(QStringLiteral("idxObjekt")).toInt(),
                         list->current(QStringLiteral("SYSOBJ")).toInt());
    if (!wizard.load() || wizard.exec() != QDialog::Accepted)
        return;
    // A result key below 1 is passed as 0.
    if (m_session.state().plannedListReload)
        m_tab->ObnovitSeznamKontrol(wizard.resultKey() >= 1 ? wizard.resultKey() : 0);
}

void InspectionListButtons::editCurrent()
{
    editCurrentInspection(m_session, *m_tab);
}

void InspectionListButtons::deleteCurrent()
{
    deleteCurrentPlannedInspection(m_session, *m_tab);
}

void InspectionListButtons::showRevenue()
{
    ursa::showRevenue(m_session, *m_tab->table(), m_tab->listFilter(), m_tab->selectedRows(), m_tab->window());
}

void InspectionListButtons::exportList()
{
    const MemoryTable &list = *m_tab->table();
    if (list.isEmpty())
        return;
    bool onlySelected = false;
    // A question is asked only when more than one row is selected; a single selected row exports
    // the whole list without asking.
    if (const qsizetype selected = m_tab->selectedRows().size(); selected > 1) {
        const Messages::Answer answer = m_session.messages().question(
            QStringLiteral("Exportovat jen vybrané řádky (%1)?\n\nNe: celý seznam.").arg(selected), {},
            Messages::Buttons::YesNoCancel);
        if (answer == Messages::Answer::Cancel)
            return;
        onlySelected = answer == Messages::Answer::Yes;
    }
    // The whole list is read first: every row goes, and rows joining the list while it is
    // written would move the selected ones (the selection stays on its rows meanwhile).
    if (!m_tab->waitUntilLoaded())
        return;
    // No value here means every row.
    std::optional<QList<int>> rows;
    if (onlySelected)
        rows = m_tab->selectedRows();
    const QList<ColumnDef> columns =
        shownColumns(*m_tab->grid(), list, accessRules(m_session.state().accessLevel).pricesShown);
    const QString name = m_tab->mode() == InspectionListMode::Planned ? QStringLiteral("Naplánované kontroly")
                                                                      : QStringLiteral("Provedené kontroly");
    exportSpreadsheet(m_session, m_tab->window(), name,
                      [&](db::Transaction &) { return std::make_unique<MemoryTableSheet>(list, columns, rows); });
}

} // namespace ursa
