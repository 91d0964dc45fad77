/*
 * Builds the settings tab: a tree of parameter groups on the left and, on the right, a scrolling
 * stack of pages, of which loadPage shows only those of the selected node. Each code-list page is
 * keyed in m_codeLists by its list's settingsPage number, which buildTree also stores on each tree
 * item, so a selection reaches its page through that number. The node Nastavení has no list and
 * shows several boxes at once: the planning group from setPlanningGroup, the backup and the users
 * pages. The tree stays empty until buildTree, and selections load pages only after the session's
 * start-up has finished.
 */
#include "shell/settingstab.h"

#include "alarm/elementtreepage.h"
#include "alarm/zonetypepage.h"
#include "app/formkit.h"
#include "app/session.h"
#include "codelists/backupgroup.h"
#include "codelists/codelistpagefactory.h"
#include "codelists/codelistpages.h"
#include "data/codelist.h"
#include "platform/desktopservices.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace ursa {

namespace {

struct Node
{
    const char *text;
    std::optional<CodeList> list; // none: the node "Nastavení"
};

// The parameter groups in the order the tree lists them.
constexpr Node nodes[] = {
    {"Stupně zabezpečení", CodeList::SecurityDegrees},
    {"Typy objektů", CodeList::ObjectTypes},
    {"Typy systémů", CodeList::SystemTypes},
    {"Systémy", CodeList::Systems},
    {"Pásma", CodeList::Zones},
    {"Pracovníci", CodeList::Technicians},
    {"Typy kontrol", CodeList::InspectionTypes},
    {"PCO", CodeList::MonitoringFirms},
    {"Prvky EZS", CodeList::Elements},
    {"Typy zón EZS", CodeList::ZoneTypes},
    {"Nastavení", std::nullopt},
};

int pageOf(CodeList list)
{
    return codeListInfo(list).settingsPage;
}

// A node without a list maps to settingsNodePage, the number loadPage treats as the group of
// boxes.
int pageOf(const Node &node)
{
    return node.list ? pageOf(*node.list) : settingsNodePage;
}

} // namespace

SettingsTab::SettingsTab(Session &session, MainServices &services, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_tree(new QTreeWidget)
    , m_version(new QLabel(QStringLiteral("Ursa")))
    , m_pages(new QVBoxLayout)
    , m_elements(new ElementTreePage(session))
    , m_backup(new BackupGroup(session))
    , m_users(createUsersPage(session, services))
{
    m_tree->setObjectName(QStringLiteral("TVNastav"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setMaximumWidth(200);
    m_version->setObjectName(QStringLiteral("Label65"));

    auto *manual = form::button(QStringLiteral("Button62"), QStringLiteral("Návod"));
    connect(manual, &QPushButton::clicked, this, [] { openManual(); });

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Skupiny parametrů")));
    left->addWidget(m_tree, 1);
    left->addWidget(m_version);
    left->addWidget(manual);

    const QList<CodeList> lists = codeListPageDefinitions().keys();
    for (CodeList list : lists) {
        auto *page = createCodeListPage(list, session, services);
        m_codeLists.insert(pageOf(list), page);
        m_pages->addWidget(page);
    }
    // " Typy zón EZS " is the alarm area's own editing page.
    auto *zoneTypes = new ZoneTypePage(session);
    // Registered under the ZoneTypes number so loadPage finds it through m_codeLists like the
    // factory's pages.
    m_codeLists.insert(pageOf(CodeList::ZoneTypes), zoneTypes);
    m_pages->addWidget(zoneTypes);
    m_pages->addWidget(m_elements);
    m_pages->addWidget(m_backup);
    m_pages->addWidget(m_users);

    // A page taller than the window (the node "Nastavení" with its three boxes) scrolls
    // rather than squeezing its boxes below their size.
    auto *pages = new QWidget;
    pages->setLayout(m_pages);
    m_pages->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ScrollNastav"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(pages);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(scroll, 1);
    // Every page starts hidden, so nothing shows until a node is selected and loaded.
    hideAllPages();

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        // buildTree's setCurrentItem fires this during start-up while startupFinished is false;
        // the page is then loaded by the main window's tabChanged.
        if (current && m_session.state().startupFinished)
            loadSelectedPage();
    });
}

void SettingsTab::setPlanningGroup(QWidget *group, std::function<void()> load)
{
    m_planning = group;
    m_loadPlanning = std::move(load);
    // Inserted just above the backup box, so on Nastavení the planning group shows first; it stays
    // hidden until that node is loaded.
    m_pages->insertWidget(m_pages->indexOf(m_backup), group);
    group->hide();
}

void SettingsTab::buildTree()
{
    // Cleared first so a second call does not duplicate the nodes; the first node then becomes
    // current.
    m_tree->clear();
    for (const Node &node : nodes) {
        auto *item = new QTreeWidgetItem(m_tree, {QString::fromUtf8(node.text)});
        item->setData(0, Qt::UserRole, pageOf(node));
    }
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void SettingsTab::hideAllPages()
{
    for (int i = 0; i < m_pages->count(); ++i) {
        // Layout items that are not widgets are skipped.
        if (QWidget *w = m_pages->itemAt(i)->widget())
            w->hide();
    }
}

void SettingsTab::loadSelectedPage()
{
    if (QTreeWidgetItem *item = m_tree->currentItem())
        loadPage(item->data(0, Qt::UserRole).toInt());
}

void SettingsTab::loadPage(int page)
{
    hideAllPages();
    m_currentPage = page;
    // The pages are tried in order: a code-list page first, then the element tree, then the
    // Nastavení group. A number matching none of them leaves every page hidden, though
    // m_currentPage still records it.
    if (CodeListPage *list = m_codeLists.value(page)) {
        list->show();
        list->load();
        return;
    }
    if (page == pageOf(CodeList::Elements)) {
        m_elements->show();
        m_elements->load();
        return;
    }
    if (page != settingsNodePage)
        return;
    if (m_planning)
        m_planning->show();
    m_backup->show();
    m_users->show();
    // The planning group loads before the backup and users pages.
    if (m_loadPlanning)
        m_loadPlanning();
    m_backup->load();
    m_users->load();
}

} // namespace ursa
