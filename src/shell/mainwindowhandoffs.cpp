// The main window's hand-offs between the areas: a window of one area asks for work that
// another area's window does (printing, the zones of an alarm system, the history).

#include "shell/mainwindow.h"

#include "alarm/alarmentry.h"
#include "codelists/systemscataloguepage.h"
#include "customers/customerstab.h"
#include "customers/customertreenodes.h"
#include "inspections/formhistoriesystemu.h"
#include "inspections/formpruvodcekontrolou.h"
#include "inspections/inspectionlisttab.h"
#include "reports/listprintbuttons.h"
#include "reports/printing.h"
#include "shell/settingstab.h"

#include <QTreeWidget>

namespace ursa {

void TMainForm::connectHandOffs()
{
    // The history window is made on the first request and reused for every later system; its print
    // hook is set only at creation.
    connect(m_customers, &CustomersTab::systemHistoryRequested, this, [this](int sysobj) {
        if (!m_history) {
            m_history = std::make_unique<TFormHistorieSystemu>(m_session, this);
            m_history->setPrintHook([this](const QStringList &lines) { printSystemHistory(m_session, lines, this); });
        }
        m_history->showSystem(sysobj);
    });
    // "Naplánovat kontrolu": the wizard stands on the system; its panel shows the result.
    connect(m_customers, &CustomersTab::inspectionWizardRequested, this, [this](int customer, int object, int sysobj) {
        // The wizard is modal and lives only for this call. When load fails it is never shown, but
        // the system's panel is refreshed either way.
        TFormPruvodceKontrolou wizard(m_session, this);
        wizard.preselect(customer, object, sysobj);
        if (wizard.load())
            wizard.exec();
        m_customers->showCurrentDetails();
    });
    connect(m_customers, &CustomersTab::zonesRequested, this, [this](int sysobj, const QString &systemName) {
        openZones(m_session, sysobj, systemName, this,
                  [this](const ZonesPrint &print) { printZoneTable(m_session, print.sysobj, this); });
    });
    // m_settings is not null yet, because connectHandOffs runs in the constructor before any page
    // is removed. If the Systems page is not a SystemsCataloguePage, no zone-type hand-off is
    // connected.
    if (auto *systems = qobject_cast<SystemsCataloguePage *>(m_settings->codeListPage(CodeList::Systems))) {
        connect(systems, &SystemsCataloguePage::zoneTypeAssignmentRequested, this,
                [this](int system, const QString &name) { openSystemZoneTypes(m_session, system, name, this); });
    }
    for (InspectionListTab *list : {m_performed, m_planned}) {
        connectListPrintButtons(m_session, list, this);
        // Each list prints itself, capturing its own pointer, so the two lists share this handler
        // but never each other's rows.
        connect(list, &InspectionListTab::printRequested, this, [this, list](bool selectedOnly) {
            if (selectedOnly)
                printSelectedInspections(m_session, *list->table(), list->selectedRows(), list->mode(), this);
            else if (list->waitUntilLoaded()) // every row prints, not only the last ones read
                printInspectionList(m_session, *list->table(), list->mode(), this);
        });
    }
}

void TMainForm::printCustomers(CustomerListSelection::Kind kind)
{
    CustomerListSelection selection;
    selection.kind = kind;
    // Only the Selected kind collects customer keys: one for each selected tree node, taken at
    // customer level so that an object or system node counts as its customer. The other kinds pass
    // no keys.
    if (kind == CustomerListSelection::Kind::Selected) {
        for (QTreeWidgetItem *node : m_customers->tree()->selectedItems())
            selection.customerKeys.append(keyAtLevel(node, LevelCustomer));
    }
    printCustomerList(m_session, selection, this);
}

} // namespace ursa
