/*
 * Connects the customer tab's request signals to modal windows: the customer wizard, the search, a
 * new subsystem and the list of a master's subsystems. Wizard modes become a CustomerWizardRequest
 * built from the tree's current node. The wizard writes its rows through the tab's addWizardRows.
 * Search and subsystem results come back as node selections on the tab. Read-only sessions open
 * neither the wizard nor the new-subsystem dialog.
 */
#include "customers/customerdialogs.h"

#include "app/session.h"
#include "customers/customerstab.h"
#include "customers/customertreenodes.h"
#include "customers/formhledani.h"
#include "customers/formnovysubsystem.h"
#include "customers/formpruvodcezakaznikem.h"
#include "customers/formsubsystemy.h"
#include "customers/subsystems.h"

#include <QTreeWidget>

namespace ursa {

// Parented to the tab, so this object is deleted along with it.
CustomerDialogs::CustomerDialogs(Session &session, MainServices &services, CustomersTab *tab)
    : QObject(tab)
    , m_session(session)
    , m_services(services)
    , m_tab(tab)
{
    connect(tab, &CustomersTab::customerWizardRequested, this,
            [this](int mode, int, int) { openWizard(requestForMode(mode)); });
    connect(tab, &CustomersTab::searchRequested, this, &CustomerDialogs::search);
    connect(tab, &CustomersTab::addSubsystemRequested, this, &CustomerDialogs::addSubsystem);
    connect(tab, &CustomersTab::subsystemsRequested, this, &CustomerDialogs::showSubsystems);
}

void CustomerDialogs::addSubsystem(int masterSysobj)
{
    // Stops before any window opens when the session is read-only or the master's limit is
    // reached.
    if (m_session.state().readOnly || !checkSubsystemLimit(m_session, masterSysobj))
        return;
    // The dialog receives openWizard as a callback, so it can continue into the wizard.
    TFormNovySubsystem dialog(
        m_session, m_tab->tree(), [this](const CustomerWizardRequest &request) { return openWizard(request); },
        m_tab->window());
    dialog.exec();
}

void CustomerDialogs::showSubsystems(int sysobj)
{
    TFormSubsystemy window(m_session, sysobj, m_tab->window());
    // The dialog must be accepted with a positive chosen key before anything is selected.
    if (window.exec() == QDialog::Accepted && window.chosenKey() > 0)
        m_tab->selectNode(LevelSystem, window.chosenKey());
}

void CustomerDialogs::search()
{
    TFormHledani window(m_session, m_tab->window());
    if (window.exec() != QDialog::Accepted)
        return;
    // A hit without a node (a system whose catalogue entry is gone) selects nothing.
    if (const std::optional<NodeTag> hit = window.chosen(); hit && hit->key > 0)
        m_tab->selectNode(hit->level, hit->key);
}

CustomerWizardRequest CustomerDialogs::requestForMode(int mode) const
{
    QTreeWidgetItem *current = m_tab->tree()->currentItem();
    CustomerWizardRequest request;
    switch (mode) {
    // "Nový objekt" starts on the object page under the current customer and writes the object.
    case CustomersTab::WizardNewObject:
        request.startPage = PageObject;
        request.writeObject = true;
        request.customerNode = nodeAtLevel(current, LevelCustomer);
        break;
    // "Instalovat systém" starts on the system page with both the customer and the object taken
    // from the tree, and writes neither of them.
    case CustomersTab::WizardInstallSystem:
        request.startPage = PageSystem;
        request.customerNode = nodeAtLevel(current, LevelCustomer);
        request.objectNode = nodeAtLevel(current, LevelObject);
        break;
    default:
        // Any other mode starts a new customer and writes the customer and the object.
        request.startPage = PageCustomer;
        request.writeCustomer = true;
        request.writeObject = true;
        break;
    }
    // Every mode writes the system.
    request.writeSystem = true;
    return request;
}

bool CustomerDialogs::openWizard(const CustomerWizardRequest &request)
{
    // In a read-only session this returns false without showing anything.
    if (m_session.state().readOnly)
        return false;
    TFormPruvodceZakaznikem wizard(
        m_session, request,
        [this](const WizardRows &rows, const QString &systemName) {
            // Reports whether the tab actually wrote the wizard's rows.
            return m_tab->addWizardRows(rows, systemName).written;
        },
        m_tab->window());
    return wizard.exec() == QDialog::Accepted;
}

} // namespace ursa
