/*
 * Builds the customers tab: the CustomerTree on the left and, in a scroll area on the right, the
 * customer, object and installed-system panels, of which showPanel keeps one visible. The tree's
 * selection model is replaced by a guarded one that asks confirmLeave before the current node
 * moves. Its currentChanged drives showDetails, which reads the node's record in one transaction
 * and shows the panel of the node's level. m_loadingTree and m_closing keep showDetails quiet
 * during the start-up load and during destruction. The wizard's rows are written in one unit of
 * work before their nodes are inserted into the tree.
 */
#include "customers/customerstab.h"

#include "app/databasework.h"
#include "app/messages.h"
#include "app/session.h"
#include "customers/cataloguelookups.h"
#include "customers/customerpanel.h"
#include "customers/customertree.h"
#include "customers/customertreenodes.h"
#include "customers/guardedselectionmodel.h"
#include "customers/installedsystempanel.h"
#include "customers/objectpanel.h"
#include "customers/panelwidgets.h"
#include "customers/recordwrite.h"
#include "customers/treeicons.h"
#include "data/codelist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace ursa {

CustomersTab::CustomersTab(Session &session, MainServices &services, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_services(services)
{
    setObjectName(QStringLiteral("CustomersTab"));

    auto *treeSide = new QWidget(this);
    auto *treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Zákazníci - přehled instalací:"), treeSide);
    label->setObjectName(QStringLiteral("LabelZakaznici"));
    m_tree = new CustomerTree(session, treeSide);
    m_tree->setObjectName(QStringLiteral("TVMain"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setMinimumWidth(220);
    // The selection stays visible while the panels have the focus.
    QPalette palette = m_tree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_tree->setPalette(palette);
    // The original model is kept so it can be deleted once replaced, because
    // QAbstractItemView::setSelectionModel does not delete the old one. The guard lets a change
    // through while the tab is closing, or when confirmLeave allows leaving the current record.
    QItemSelectionModel *plain = m_tree->selectionModel();
    m_tree->setSelectionModel(new GuardedSelectionModel(
        m_tree->model(), [this] { return m_closing || confirmLeave(); }, m_tree));
    delete plain;
    treeLayout->addWidget(label);
    treeLayout->addWidget(m_tree);

    // Created without a parent; QScrollArea::setWidget below takes it over.
    auto *panels = new QWidget;
    auto *panelLayout = new QVBoxLayout(panels);
    m_customerPanel = new CustomerPanel(session, services, m_tree, panels);
    m_objectPanel = new ObjectPanel(session, services, m_tree, panels);
    m_systemPanel = new InstalledSystemPanel(session, services, m_tree, panels);
    // showDetails indexes this array by the node's level, so the order customer, object, system
    // must match the level values.
    m_panels = {m_customerPanel, m_objectPanel, m_systemPanel};
    for (RecordPanel *panel : m_panels) {
        panelLayout->addWidget(panel);
        panel->hide();
        // Storno shows the current node's record again, read afresh from the database, which drops
        // the panel's edits.
        connect(panel, &RecordPanel::stornoRequested, this, [this] { showDetails(m_tree->currentItem()); });
        // The panel's level is passed on as the WizardMode number.
        connect(panel, &RecordPanel::newRequested, this, [this, panel] { requestWizard(panel->level()); });
    }
    panelLayout->addStretch(1);
    // The customer panel stays the visible one until a node of another level is shown.
    m_customerPanel->show();
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollPanely"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(panels);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("SplitterZakaznici"));
    splitter->addWidget(treeSide);
    splitter->addWidget(scroll);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 760});
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(splitter);

    connect(m_systemPanel, &InstalledSystemPanel::systemHistoryRequested, this, &CustomersTab::systemHistoryRequested);
    connect(m_systemPanel, &InstalledSystemPanel::inspectionWizardRequested, this,
            &CustomersTab::inspectionWizardRequested);
    connect(m_systemPanel, &InstalledSystemPanel::zonesRequested, this, &CustomersTab::zonesRequested);
    connect(m_systemPanel, &InstalledSystemPanel::subsystemsRequested, this, &CustomersTab::subsystemsRequested);
    connect(m_systemPanel, &InstalledSystemPanel::plannedFiltersClearRequested, this,
            &CustomersTab::plannedFiltersClearRequested);
    // QTreeWidget's own currentItemChanged stays with the selection model it was
    // built with, so the guarded model is followed directly.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showDetails(m_tree->itemFromIndex(current)); });

    buildContextMenu();
}

CustomersTab::~CustomersTab()
{
    // Taking the tree down moves its current item: nothing is to be shown or asked then.
    m_closing = true;
    // The tree, a child of the tab, is destroyed only after this body has run. Cutting the
    // selection model's connections to the tab keeps currentChanged from reaching showDetails
    // during that teardown.
    m_tree->selectionModel()->disconnect(this);
}

void CustomersTab::buildContextMenu()
{
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("TVMainPopupMenu"));
    // Each action gets an object name besides its text. The actions kept as members are enabled or
    // disabled in prepareContextMenu.
    const auto add = [this](const QString &name, const QString &text) {
        QAction *action = m_menu->addAction(text);
        action->setObjectName(name);
        return action;
    };
    m_newCustomer = add(QStringLiteral("MenuNovyZakaznik"), QStringLiteral("Nový zákazník"));
    m_newObject = add(QStringLiteral("MenuNovyObjekt"), QStringLiteral("Nový objekt"));
    m_installSystem = add(QStringLiteral("MenuInstalovatSystem"), QStringLiteral("Instalovat systém"));
    m_addSubsystem = add(QStringLiteral("MenuPridatSubsystem"), QStringLiteral("Přidat subsystém"));
    m_menu->addSeparator();
    QAction *search = add(QStringLiteral("MenuHledat"), QStringLiteral("Hledat"));
    m_menu->addSeparator();
    QAction *expand = add(QStringLiteral("MenuRozbalitVse"), QStringLiteral("Rozbalit vše"));
    QAction *collapse = add(QStringLiteral("MenuSbalitVse"), QStringLiteral("Sbalit vše"));

    // The enabled states are worked out anew each time the menu opens, against whichever node is
    // current at that moment.
    connect(m_menu, &QMenu::aboutToShow, this, &CustomersTab::prepareContextMenu);
    // The request's position is in viewport coordinates, so it is mapped through the viewport to
    // place the popup.
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { m_menu->popup(m_tree->viewport()->mapToGlobal(position)); });
    connect(m_newCustomer, &QAction::triggered, this, [this] { requestWizard(WizardNewCustomer); });
    connect(m_newObject, &QAction::triggered, this, [this] { requestWizard(WizardNewObject); });
    connect(m_installSystem, &QAction::triggered, this, [this] { requestWizard(WizardInstallSystem); });
    // The level and the read-only flag are checked again when the action fires.
    connect(m_addSubsystem, &QAction::triggered, this, [this] {
        const NodeTag tag = nodeTag(m_tree->currentItem());
        if (tag.level == LevelSystem && !m_session.state().readOnly)
            emit addSubsystemRequested(tag.key);
    });
    connect(search, &QAction::triggered, this, &CustomersTab::searchRequested);
    connect(expand, &QAction::triggered, this, &CustomersTab::expandAll);
    connect(collapse, &QAction::triggered, this, &CustomersTab::collapseAll);
}

void CustomersTab::prepareContextMenu()
{
    const bool editor = !m_session.state().readOnly;
    const NodeTag tag = nodeTag(m_tree->currentItem());
    // The database is asked only for a system node, and a failed reading counts as not divisible.
    const bool divisible = tag.level == LevelSystem && readValue(m_session, [&tag](db::Transaction &t) {
                                                           return canHaveSubsystems(t, tag.key);
                                                       }).value_or(false);
    // Example: with no current node only New customer can be enabled; on a customer node, New
    // customer and New object; on an object node, only Install system.
    m_newCustomer->setEnabled(editor && (!tag.isValid() || tag.level == LevelCustomer));
    m_newObject->setEnabled(editor && tag.level == LevelCustomer);
    m_installSystem->setEnabled(editor && tag.level == LevelObject);
    m_addSubsystem->setEnabled(editor && divisible);
}

void CustomersTab::requestWizard(int mode)
{
    // This also covers the panels' newRequested, which reach here without the menu's enabled
    // checks.
    if (m_session.state().readOnly)
        return;
    QTreeWidgetItem *current = m_tree->currentItem();
    switch (mode) {
    case WizardNewCustomer:
        emit customerWizardRequested(WizardNewCustomer, 0, 0);
        break;
    case WizardNewObject:
        // Any current node will do; the key sent is that of the current node's customer.
        if (current)
            emit customerWizardRequested(WizardNewObject, keyAtLevel(current, LevelCustomer), 0);
        break;
    case WizardInstallSystem:
        // Only when the current node is an object or lies under one.
        if (nodeAtLevel(current, LevelObject))
            emit customerWizardRequested(WizardInstallSystem, keyAtLevel(current, LevelCustomer),
                                         keyAtLevel(current, LevelObject));
        break;
    default:
        break;
    }
}

void CustomersTab::expandAll()
{
    // The children still to be read are read first, in two queries for all customers
    // (expanding would read them customer by customer).
    if (!m_tree->fetchAllChildren())
        return;
    m_tree->expandAll();
    // The rows above it grew: the current node is brought back into view.
    if (QTreeWidgetItem *current = m_tree->currentItem())
        m_tree->scrollToItem(current);
}

void CustomersTab::collapseAll()
{
    m_tree->collapseAll();
    QTreeWidgetItem *current = m_tree->currentItem();
    QTreeWidgetItem *root = nodeAtLevel(current, LevelCustomer);
    // Example: with a system node current, its customer becomes current, and that goes through the
    // guard and reaches showDetails through currentChanged. With a customer current, nothing would
    // move, so the guard is asked here and the record is shown directly.
    if (root && root != current) {
        // The current node is hidden now: its customer becomes current (and is shown).
        m_tree->setCurrentItem(root);
        return;
    }
    if (confirmLeave())
        showDetails(current);
}

void CustomersTab::loadTree(const std::function<void()> &progressStep)
{
    // Keeps showDetails quiet while nodes are added. The flag is cleared inside the reading,
    // before the first node is made current, so that node is shown.
    m_loadingTree = true;
    try {
        runReading(m_session, [&](db::Transaction &t) {
            m_tree->load(t, progressStep);
            m_loadingTree = false;
            if (QTreeWidgetItem *first = m_tree->topLevelItem(0)) {
                // setCurrentItem signals only a change, so a first node that is already current is
                // shown explicitly.
                const bool alreadyCurrent = m_tree->currentItem() == first;
                m_tree->setCurrentItem(first);
                if (alreadyCurrent)
                    showDetails(first);
            }
            // The pickers are filled in the same transaction as the tree.
            for (PanelPicker picker : {PanelPicker::Zones, PanelPicker::SecurityDegrees, PanelPicker::ObjectTypes,
                                       PanelPicker::CatalogueSystems, PanelPicker::Units, PanelPicker::MonitoringFirms})
                fillPanelPicker(t, picker);
        });
    } catch (const NodeNotFound &error) {
        // A node the tree must hold is missing: the tree stays as far as it was built.
        m_session.messages().error(error.message());
    }
    // Cleared again for the case where NodeNotFound was thrown before the lambda cleared the flag.
    m_loadingTree = false;
}

void CustomersTab::fillPanelPicker(db::Transaction &t, PanelPicker picker)
{
    // Each picker's list is read with the caller's transaction t.
    const auto refill = [&t](KeyPicker *target, CodeList list) {
        target->refill([&] { fillCodeListPicker(target, t, list); });
    };
    switch (picker) {
    case PanelPicker::Zones:
        refill(m_objectPanel->zonePicker(), CodeList::Zones);
        break;
    case PanelPicker::SecurityDegrees:
        refill(m_objectPanel->degreePicker(), CodeList::SecurityDegrees);
        break;
    case PanelPicker::ObjectTypes:
        refill(m_objectPanel->typePicker(), CodeList::ObjectTypes);
        break;
    case PanelPicker::CatalogueSystems:
        refill(m_systemPanel->systemPicker(), CodeList::Systems);
        break;
    case PanelPicker::Units:
        refill(m_systemPanel->unitPicker(), CodeList::Units);
        break;
    case PanelPicker::MonitoringFirms:
        refill(m_systemPanel->firmPicker(), CodeList::MonitoringFirms);
        break;
    }
}

void CustomersTab::refillPanelPicker(PanelPicker picker)
{
    // Reads in a transaction of its own, for a single code list that changed later.
    runReading(m_session, [this, picker](db::Transaction &t) { fillPanelPicker(t, picker); });
}

CustomersTab::AddedRows CustomersTab::addWizardRows(const WizardRows &rows, const QString &systemName)
{
    // The new nodes go among the children of an existing customer: those are read first,
    // so that the new rows are not read a second time with them.
    if (!rows.customer && (rows.object || rows.system)
        && !m_tree->fetchChildren(findLoadedNode(m_tree, LevelCustomer, rows.customerKey)))
        return {};
    WrittenKeys keys;
    try {
        // When written() is false the unit failed: nothing was inserted, and no node is added.
        if (!written(
                runWork(m_session, "URSA_PRUVODCE", [&](db::Transaction &t) { keys = insertWizardRows(t, rows); })))
            return {};
    } catch (const std::logic_error &error) {
        // A row without its parent: the unit was undone, and the fault is said as it is.
        m_session.messages().error(QString::fromUtf8(error.what()));
        return {};
    }
    // Nodes of rows that already existed are found by the keys handed back; nodes created below
    // replace them.
    QTreeWidgetItem *customer = findLoadedNode(m_tree, LevelCustomer, keys.customer);
    QTreeWidgetItem *object = findLoadedNode(m_tree, LevelObject, keys.object);
    QTreeWidgetItem *last = nullptr;
    int kinds = 0;
    if (rows.customer) {
        // A new customer goes among the top-level nodes, a new object under the customer node, and
        // a new system under the object node.
        customer =
            insertSortedNode(m_tree, nullptr, rows.customer->name, {LevelCustomer, keys.customer}, customerIcon(true));
        last = customer;
        kinds |= KindCustomers;
    }
    if (rows.object) {
        const ObjectRecord &o = *rows.object;
        object =
            insertSortedNode(m_tree, customer, o.name, {LevelObject, keys.object}, objectIcon(o.active, o.contract));
        // An object whose flags mark its customer gives the customer node the contract icon.
        if (objectMarksCustomer(o.active, o.contract))
            setNodeIcon(customer, IconCustomerContract);
        last = object;
        kinds |= KindObjects;
    }
    if (rows.system) {
        last = insertSortedNode(m_tree, object, systemName, {LevelSystem, keys.system},
                                systemIcon(rows.system->cancelled, rows.system->automaticPlanning));
        kinds |= KindInstalledSystems;
    }
    // Example: a new object with a system gives KindObjects | KindInstalledSystems, so only those
    // filter pickers are reloaded.
    if (kinds)
        m_services.reloadFilterPickers(kinds, BothSides);
    // Any wizard write flags both inspection lists for reloading.
    m_session.state().plannedListReload = true;
    m_session.state().performedListReload = true;
    if (last) {
        // Making the last node current goes through the guard and shows its record through
        // currentChanged.
        m_tree->setCurrentItem(last);
        m_tree->scrollToItem(last);
    }
    // written is true even when no row was new and no node was made current.
    return {true, last};
}

void CustomersTab::showCustomerPanel()
{
    const bool editor = !m_session.state().readOnly;
    // Every panel follows the read-only flag, hidden ones too.
    for (RecordPanel *panel : m_panels)
        panel->setEditingAllowed(editor);
    showPanel(m_customerPanel);
}

void CustomersTab::showPanel(RecordPanel *panel)
{
    for (RecordPanel *each : m_panels)
        each->setVisible(each == panel);
}

bool CustomersTab::confirmLeave()
{
    MainState &state = m_session.state();
    // With nothing unsaved, leaving needs no question.
    if (!state.unsavedChanges)
        return true;
    if (state.readOnly) {
        // Read-only users have nothing to save, and nothing is ever written for them.
        state.unsavedChanges = false;
        return true;
    }
    switch (m_session.messages().question(QStringLiteral("Mají se změny v aktuálním formuláři uložit?"), QString(),
                                          Messages::Buttons::YesNoCancel, Messages::Icon::Question)) {
    case Messages::Answer::Yes:
        for (RecordPanel *panel : m_panels) {
            // When the database failed the record stays, with its edits; a refused
            // input moves on and loses them.
            if (!panel->isHidden() && panel->save() == WorkOutcome::Failed)
                return false;
        }
        state.unsavedChanges = false;
        return true;
    case Messages::Answer::No:
        state.unsavedChanges = false;
        return true;
    default:
        // Any other answer keeps the current record.
        return false;
    }
}

void CustomersTab::showCurrentDetails()
{
    showDetails(m_tree->currentItem());
}

void CustomersTab::showDetails(QTreeWidgetItem *node)
{
    const NodeTag tag = nodeTag(node);
    // Nothing is shown while the tree loads or the tab closes, or for a node without a valid tag.
    if (m_loadingTree || m_closing || !tag.isValid())
        return;
    RecordPanel *panel = m_panels[static_cast<size_t>(tag.level)];
    bool exists = false;
    // When the reading fails, the panel stays as it was and unsavedChanges is left untouched.
    const bool read = runReading(m_session, [&](db::Transaction &t) {
        // The current node's customer holds its children, so that what the panels and
        // the context menu ask of them (is there an object?) is true.
        m_tree->fetchChildren(node, t);
        // showNode returns false when the record no longer exists; the panel is then not made
        // visible.
        exists = panel->showNode(node);
        if (exists) {
            panel->setEditingAllowed(!m_session.state().readOnly);
            showPanel(panel);
        }
    });
    if (!read)
        return;
    // A record just shown has no edits, and neither has a missing one.
    m_session.state().unsavedChanges = false;
    if (!exists) {
        reportMissingRecord(m_session.messages());
        // The node whose row is gone is handed to the panel of its level.
        panel->dropNode(node);
    }
}

QTreeWidgetItem *CustomersTab::findNode(int level, int key) const
{
    return m_tree->findNode(level, key);
}

bool CustomersTab::selectNode(int level, int key)
{
    QTreeWidgetItem *node = findNode(level, key);
    if (!node)
        return false;
    // Leaving the current record may take nodes out of the tree: the node is looked
    // up again by its tag afterwards.
    if (m_tree->currentItem() == node) {
        // setCurrentItem on the node that is already current signals nothing, so the guard is
        // asked here and the record is shown directly.
        if (!confirmLeave())
            return false;
        node = findNode(level, key);
        if (!node)
            return false;
        m_tree->setCurrentItem(node);
        showDetails(node);
        return true;
    }
    // This goes through the guard. When the guard refuses, another node stays current and false is
    // returned.
    m_tree->setCurrentItem(node);
    node = findNode(level, key);
    if (!node || m_tree->currentItem() != node)
        return false;
    m_tree->scrollToItem(node);
    return true;
}

} // namespace ursa
