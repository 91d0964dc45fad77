#pragma once

#include "app/mainservices.h"
#include "customers/customertree.h"
#include "customers/customerwizardwrite.h"
#include "customers/nodetag.h"

#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QMenu;
class QTreeWidgetItem;

namespace ursa {

class CustomerPanel;
class InstalledSystemPanel;
class MainServices;
class ObjectPanel;
class RecordPanel;
class Session;

namespace db {
class Transaction;
}

// The tab "Zákazníci": the customer tree TVMain beside the customer, object and
// installed-system panels, the unsaved-changes guard and the tree's context menu.
class CustomersTab : public QWidget
{
    Q_OBJECT

public:
    // Modes of the customer wizard, by its start page.
    enum WizardMode { WizardNewCustomer = 0, WizardNewObject = 1, WizardInstallSystem = 2 };
    // Pickers of the panels that code-list editors may ask to refill.
    using PanelPicker = RegisterPicker;

    CustomersTab(Session &session, MainServices &services, QWidget *parent = nullptr);
    ~CustomersTab() override;

    // Start-up: reads the customers into the tree inside the start-up transaction
    // (starting none of its own when one is active), calling progressStep after each of
    // its three queries, selects the first node and fills the panels' pickers. An error
    // is shown and ends the load where it happened. A customer's objects and installed
    // systems are read when it is opened or made current, or one of them is asked for.
    void loadTree(const std::function<void()> &progressStep);
    // Start-up: the customer panel is visible, the other two hidden; the buttons
    // that change data follow the read-only flag.
    void showCustomerPanel();
    // The unsaved-changes guard: true when the current record may be left (Yes saves,
    // No discards, Cancel keeps it). Called before the main window changes its tab.
    bool confirmLeave();
    // Shows the current node's record again (the tab was shown, an inspection was planned).
    void showCurrentDetails();
    // Makes the node current through the guard and shows it (reading the children of
    // its customer first when they are not read yet); false when there is no such node
    // or the guard kept the current one.
    bool selectNode(int level, int key);
    // The first node with this tag, or null (CustomerTree::findNode).
    QTreeWidgetItem *findNode(int level, int key) const;
    // Refills one picker of the panels after its code list changed, keeping the
    // shown record's value.
    void refillPanelPicker(PanelPicker picker);
    // Writes what the customer wizard hands back as one unit of work (all rows or, after
    // a failure that is shown, none), adds the new rows' nodes at their sorted places
    // (the system's named systemName) and makes the last one current.
    struct AddedRows
    {
        bool written = false;
        QTreeWidgetItem *lastNode = nullptr;
    };
    AddedRows addWizardRows(const WizardRows &rows, const QString &systemName);

    CustomerTree *tree() const { return m_tree; }

signals:
    void systemHistoryRequested(int sysobj);
    void inspectionWizardRequested(int customer, int object, int sysobj);
    void zonesRequested(int sysobj, const QString &systemName);
    void subsystemsRequested(int sysobj);
    void addSubsystemRequested(int sysobj);
    // mode: WizardMode; customer and object: keys of the current node's customer and
    // object (0 when there is none or the mode creates it).
    void customerWizardRequested(int mode, int customer, int object);
    void searchRequested();
    void plannedFiltersClearRequested();

private:
    void buildContextMenu();
    void prepareContextMenu();
    void showDetails(QTreeWidgetItem *node);
    void showPanel(RecordPanel *panel);
    void requestWizard(int mode);
    void expandAll();
    void collapseAll();
    void fillPanelPicker(db::Transaction &transaction, PanelPicker picker);

    Session &m_session;
    MainServices &m_services;
    CustomerTree *m_tree;
    CustomerPanel *m_customerPanel;
    ObjectPanel *m_objectPanel;
    InstalledSystemPanel *m_systemPanel;
    std::array<RecordPanel *, 3> m_panels{};
    QMenu *m_menu;
    QAction *m_newCustomer;
    QAction *m_newObject;
    QAction *m_installSystem;
    QAction *m_addSubsystem;
    bool m_loadingTree = false;
    bool m_closing = false;
};

} // namespace ursa
