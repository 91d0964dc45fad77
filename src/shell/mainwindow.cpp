/*
 * Builds the main window: a tab widget holding the customer register page, the performed and
 * planned inspection lists, the calendar and the settings, plus tab shortcuts and the hand-offs
 * between areas. createStep must come before the first show, because it resets the MainState that
 * startupStep fills and sets the local settings that startupStep reads. The first showEvent queues
 * startupStep. That step logs in and applies the level's rules, which may delete the customers or
 * settings page, then loads everything in one transaction while a splash bar advances. Until
 * state.startupFinished is set, onCurrentTabChanged only records the shown page. After that, each
 * change passes the customers tab's leave guard and then tabChanged, which commits pending work
 * and loads what the new tab shows.
 */
#include "shell/mainwindow.h"

#include "reports/customerreport.h"

#include "alarm/zonecleanup.h"
#include "app/accesslevels.h"
#include "app/databaseversion.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/formsplashscreen.h"
#include "app/login.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/version.h"
#include "customers/customerdialogs.h"
#include "customers/customerstab.h"
#include "data/codelist.h"
#include "inspections/calendartab.h"
#include "inspections/formhistoriesystemu.h"
#include "inspections/formplanovani.h"
#include "inspections/inspectionfilterpanel.h"
#include "inspections/inspectionlistpage.h"
#include "inspections/inspectionlisttab.h"
#include "inspections/planning.h"
#include "inspections/planningsettingsgroup.h"
#include "platform/db/statement.h"
#include "platform/desktopservices.h"
#include "platform/ursaregistry.h"
#include "shell/settingstab.h"
#include "shell/startupdialogs.h"
#include "spreadsheet/spreadsheetexport.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace ursa {

namespace {

// The title before the login; startupStep appends the logged-in user and the level description to
// it.
const QString designCaption = QStringLiteral("Ursa");

// Positions as tabChanged counts them, not tab widget indexes: the calendar is added fourth but
// counts 4 and the settings fifth but count 3, and removing a page for a level shifts the indexes
// but never these values.
enum TabPosition {
    PositionCustomers = 0,
    PositionPerformed = 1,
    PositionPlanned = 2,
    PositionSettings = 3,
    PositionCalendar = 4
};

// The splash window's steps of loading the customer tree (customers, objects, systems).
constexpr int customerTreeLoadSteps = 3;

// Pickers of the main window filled once at start-up, each with its list's usual text.
struct StartupPicker
{
    // Object name looked up under the main window at fill time.
    const char *name;
    CodeList list;
};
// fillStartupPickers finds each entry with findChild, so an entry whose picker is not among the
// window's children is skipped without error.
constexpr StartupPicker startupPickers[] = {
    {"ComboBox1", CodeList::Units},         {"ComboBox2", CodeList::Units},
    {"ComboBox3", CodeList::SystemTypes},   {"soPcoFirma", CodeList::MonitoringFirms},
    {"cbnUzivOpravneni", CodeList::Levels},
};

} // namespace

// The tabs are created in the initializer list before any page is built. The customers and
// settings tabs get this window as their MainServices, so their calls to reloadFilterPickers and
// refillRegisterPicker come back here.
TMainForm::TMainForm(Session &session, StartupDialogs &dialogs, QWidget *parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_pageControl(new QTabWidget)
    , m_customers(new CustomersTab(session, *this))
    , m_performed(createInspectionListTab(session, InspectionListMode::Performed))
    , m_planned(createInspectionListTab(session, InspectionListMode::Planned))
    , m_calendar(new CalendarTab(session))
    , m_settings(new SettingsTab(session, *this))
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(designCaption);
    setMinimumSize(748, 527);
    // Centres the window on the primary screen's available area; with no primary screen it keeps
    // the default position.
    resize(1240, 780);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    m_pageControl->setObjectName(QStringLiteral("PageControl1"));
    // The object name set here is what findChild and findChildren look the page up by.
    const auto addTab = [this](QWidget *page, const char *name, const QString &caption) {
        page->setObjectName(QString::fromLatin1(name));
        m_pageControl->addTab(page, caption);
    };
    // The page is kept apart from m_customers because the customers tab sits inside it:
    // applyAccessRules deletes this page, and onCurrentTabChanged compares against it.
    m_customersPage = buildCustomersPage();
    addTab(m_customersPage, "PageTabZakaznici", QStringLiteral("Zákazníci"));
    addTab(buildListPage(m_performed, "Button7"), "PageTabKontrolyP", QStringLiteral("Provedené kontroly"));
    // nullptr adds no manual button, so only the performed list gets one (Button7).
    addTab(buildListPage(m_planned, nullptr), "PageTabKontrolyN", QStringLiteral("Naplánované kontroly"));
    addTab(m_calendar, "PageTabKalendar", QStringLiteral("Kalendář"));
    addTab(m_settings, "PageTabNastaveni", QStringLiteral("Nastavení"));
    setCentralWidget(m_pageControl);

    // The planning group is built here and handed to the settings tab with its loader, which
    // SettingsTab::loadPage calls when the node Nastavení is shown.
    auto *planning = new GroupPlanovani(session);
    planning->setObjectName(QStringLiteral("GroupPlanovani"));
    m_settings->setPlanningGroup(planning, [planning] { planning->load(); });

    connect(m_pageControl, &QTabWidget::currentChanged, this, &TMainForm::onCurrentTabChanged);
    // Ctrl+PgDown / Ctrl+PgUp switch tabs as in other desktop programs (the tab widget
    // itself knows only Ctrl+Tab); they pass through the same handler and guard.
    for (const auto &[keys, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, step = step] {
            const int count = m_pageControl->count();
            // Adding count keeps the left operand non-negative, because C++ % keeps the dividend's
            // sign. With five tabs, Ctrl+PgUp on tab 0 gives (0 - 1 + 5) % 5 = 4, so it wraps to
            // the last tab.
            m_pageControl->setCurrentIndex((m_pageControl->currentIndex() + step + count) % count);
        });
    }
    new CustomerDialogs(session, *this, m_customers);
    // Must follow the creation of the tabs, since it connects to signals of m_customers,
    // m_settings and both lists.
    connectHandOffs();
    // A click on "Poslední kontrola:" of an installed system clears the planned list's filter.
    connect(m_customers, &CustomersTab::plannedFiltersClearRequested, m_planned->filterPanel(),
            &InspectionFilterPanel::clearAll);
}

TMainForm::~TMainForm() = default;

CustomersTab *TMainForm::customersTab() const
{
    return m_customers;
}

SettingsTab *TMainForm::settingsTab() const
{
    return m_settings;
}

QWidget *TMainForm::buildCustomersPage()
{
    auto *page = new QWidget;
    QPushButton *manual = form::button(QStringLiteral("Button5"), QStringLiteral("Návod"));
    connect(manual, &QPushButton::clicked, this, [] { openManual(); });
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("CustomersButtons"));
    for (const auto &[name, caption, kind] :
         {std::tuple{"ButtonTiskSeznamu", "Tisk seznamu", CustomerListSelection::Kind::All},
          {"ButtonTiskVybrane", "Tisk jen vybrané", CustomerListSelection::Kind::Selected},
          {"ButtonTiskSmluvni", "Tisk jen smluvní", CustomerListSelection::Kind::ContractOnly}}) {
        QPushButton *print = form::button(QString::fromLatin1(name), QString::fromUtf8(caption));
        connect(print, &QPushButton::clicked, this, [this, kind = kind] { printCustomers(kind); });
        buttons->addWidget(print);
    }
    QPushButton *exportRegister = form::button(QStringLiteral("ButtonExportZakazniku"), QStringLiteral("Export…"));
    connect(exportRegister, &QPushButton::clicked, this, [this] { exportCustomerRegister(m_session, this); });
    buttons->addWidget(exportRegister);
    buttons->addStretch();
    buttons->addWidget(manual);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_customers, 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *TMainForm::buildListPage(InspectionListTab *tab, const char *manualButton)
{
    if (manualButton) {
        QPushButton *manual = form::button(QString::fromLatin1(manualButton), QStringLiteral("Návod"));
        connect(manual, &QPushButton::clicked, this, [] { openManual(); });
        tab->buttonBar()->layout()->addWidget(manual);
    }
    return tab;
}

// Takes ownership of the settings and lends the session a raw pointer, which stays valid while
// this window holds m_localSettings; a null pointer is allowed, and startupStep then skips the
// last-login name. A false return leaves versionMismatch set in the state.
bool TMainForm::createStep(std::unique_ptr<TUrsaRegistry> settings)
{
    m_session.state() = MainState{};
    m_localSettings = std::move(settings);
    m_session.setSettings(m_localSettings.get());

    m_session.state().versionMismatch = !readDatabaseVersion(m_session).matches();
    return !m_session.state().versionMismatch;
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // m_startupDone stops a later show, such as a restore from minimised, from running the
    // start-up again.
    if (m_startupDone)
        return;
    m_startupDone = true;
    // Run after the window has appeared, from the event loop.
    QTimer::singleShot(0, this, [this] {
        if (!startupStep())
            close();
    });
}

bool TMainForm::startupStep()
{
    // Set here too, so that a direct call of startupStep keeps a later first show from queueing a
    // second start-up.
    m_startupDone = true;
    MainState &state = m_session.state();
    // Until the start-up has finished, tab changes load nothing (see onCurrentTabChanged).
    m_pageControl->setCurrentIndex(0);
    // This is the page the leave guard in onCurrentTabChanged compares against.
    m_shownPage = m_pageControl->currentWidget();
    m_settings->versionLabel()->setText(m_settings->versionLabel()->text() + QStringLiteral(" verze ")
                                        + programVersion());

    TUrsaRegistry *settings = m_localSettings.get();
    // With no local settings the prompt starts with an empty name, and the last login is neither
    // read nor saved.
    QString name = settings ? settings->lastLogin : QString();
    LoginPrompt &prompt = m_dialogs.loginPrompt(name);
    removeZonesWithoutType(m_session);
    const std::optional<LoginResult> login = runLoginLoop(m_session, prompt, name);
    // The login dialog is released whether or not anybody logged in; an empty result makes the
    // caller in showEvent close the window.
    m_dialogs.loginFinished();
    if (!login)
        return false;
    state.userKey = login->userKey;
    state.accessLevel = login->level;
    state.levelDescription = login->levelDescription;
    state.userName = name;
    // The level's rules come before anything that can fail, so that no failure later
    // leaves a tab, a price or an editing control open to a level that must not have it.
    applyAccessRules();

    // The title becomes "Ursa, přihlášen uživatel <name> (<level description>)".
    setWindowTitle(designCaption + QStringLiteral(", přihlášen uživatel ") + name + QStringLiteral(" (")
                   + login->levelDescription + QLatin1Char(')'));
    if (settings) {
        settings->lastLogin = name;
        settings->save();
    }
    // The splash is shown only after the login so it never covers the login dialog; repaint draws
    // it before the long transaction keeps the event loop from doing so.
    m_splash = std::make_unique<TFormSplashScreen>();
    m_splash->show();
    m_splash->repaint();

    // One transaction for the whole loading; a failure is shown once and the window goes
    // on as far as it got, with the level's rules as applied.
    const WorkOutcome loaded = runWork(m_session, "STARTUP", [this, &state](db::Transaction &t) {
        // Only levels whose rules ask for it run the planning check, with the dialogs object
        // choosing and hosting the planning run.
        if (accessRules(state.accessLevel).planningCheckAtStartup) {
            const ChoosePlanning choose = [this](const PlanningCheck &check) {
                return m_dialogs.choosePlanning(check);
            };
            planningStartupCheck(m_session, choose, m_dialogs.planningHost(), QDate::currentDate(), this);
        }
        correctPlanningFlag(m_session);
        fillStartupPickers(t);
        // m_customers is null when applyAccessRules deleted the customers page, because the tab is
        // a child of that page; the splash still steps three times in that case.
        if (m_customers) {
            m_customers->loadTree([this] { m_splash->step(); });
        } else {
            for (int i = 0; i < customerTreeLoadSteps; ++i)
                m_splash->step(); // the bar fills the same for a level without the register
        }
        // Null for a level without the settings tab, and then its tree is never built.
        if (m_settings)
            m_settings->buildTree();

        m_performed->setFilter(FiltrKontrol::unfiltered(InspectionListMode::Performed));
        m_splash->step();
        m_planned->setFilter(FiltrKontrol::unfiltered(InspectionListMode::Planned));
        m_splash->step();
        const QDate today = QDate::currentDate();
        m_performed->filterPanel()->setStartState(today);
        m_planned->filterPanel()->setStartState(today);
        // Fills the filter pickers of both lists for every kind, after both panels have their
        // start state for today.
        reloadFilterPickers(AllKinds, BothSides);
    });
    // The last step comes only when the transaction was written, so after a failure the bar stays
    // one step short.
    if (written(loaded))
        m_splash->step();
    // Called directly because onCurrentTabChanged has loaded nothing so far; this loads the
    // current tab once everything exists.
    tabChanged();
    if (m_splash)
        m_splash->close();
    // From here on onCurrentTabChanged and the settings tree's selection handler load pages.
    state.startupFinished = true;
    return true;
}

void TMainForm::fillStartupPickers(db::Transaction &transaction)
{
    for (const StartupPicker &p : startupPickers) {
        if (auto *picker = findChild<QComboBox *>(QString::fromLatin1(p.name)))
            fillCodeListPicker(picker, transaction, p.list);
    }
}

// readOnly is copied into the shared state so other areas read it from there. findChildren matches
// at any depth, so a name used by several controls disables each of them. Controls are only
// disabled, never re-enabled, here.
void TMainForm::applyAccessRules()
{
    const AccessRules rules = accessRules(m_session.state().accessLevel);
    m_session.state().readOnly = rules.readOnly;
    const auto disable = [this](const QStringList &names) {
        for (const QString &name : names) {
            for (QWidget *control : findChildren<QWidget *>(name))
                control->setEnabled(false);
        }
    };
    if (rules.readOnly)
        disable(controlsDisabledWhenReadOnly());
    if (!rules.administration)
        disable(controlsForAdministratorOnly());
    // A tab the level may not see does not exist for it: a hidden tab would still be
    // reached by Ctrl+Tab, and its controls by any other road.
    if (!rules.customersTabVisible)
        removePage(m_customersPage);
    if (!rules.settingsTabVisible)
        removePage(m_settings);
    // The panels' editing buttons follow the read-only flag.
    if (m_customers)
        m_customers->showCustomerPanel();
    // Refreshed because removing the current tab makes the tab widget select another page.
    m_shownPage = m_pageControl->currentWidget();
    // The revenue button follows pricesShown both ways; Button21 is only disabled for a level
    // without the right to delete.
    if (auto *revenue = findChild<QWidget *>(QStringLiteral("Button24")))
        revenue->setVisible(rules.pricesShown);
    if (auto *deleteInspection = findChild<QWidget *>(QStringLiteral("Button21"));
        deleteInspection && !rules.deleteInspectionAllowed)
        deleteInspection->setEnabled(false);
    m_performed->setPricesVisible(rules.pricesShown);
}

// A null page does nothing. Deleting the page also deletes its children, so the QPointers to it or
// to a tab inside it become null.
void TMainForm::removePage(QWidget *page)
{
    if (!page)
        return;
    m_pageControl->removeTab(m_pageControl->indexOf(page));
    delete page;
}

// All reloads run in one read. The loop visits each single-bit kind from KindCustomers up to
// KindSecurityDegrees by doubling, so a bit in kinds outside that range is ignored. sides chooses
// the planned panel, the performed panel or both.
void TMainForm::reloadFilterPickers(int kinds, int sides)
{
    runReading(m_session, [&](db::Transaction &) {
        for (int kind = KindCustomers; kind <= KindSecurityDegrees; kind <<= 1) {
            if (!(kinds & kind))
                continue;
            if (sides & SidePlanned)
                m_planned->filterPanel()->reloadKind(kind);
            if (sides & SidePerformed)
                m_performed->filterPanel()->reloadKind(kind);
        }
    });
}

void TMainForm::refillRegisterPicker(RegisterPicker picker)
{
    // Does nothing when the customers tab was deleted for the level.
    if (m_customers)
        m_customers->refillPanelPicker(picker);
}

int TMainForm::currentTabPosition() const
{
    const QWidget *current = m_pageControl->currentWidget();
    // The current && test matters when the settings page was deleted: a null current widget would
    // then equal the null m_settings pointer. A null current widget and the customers page both
    // fall through to PositionCustomers.
    if (current && current == m_settings)
        return PositionSettings;
    if (current == m_planned)
        return PositionPlanned;
    if (current == m_performed)
        return PositionPerformed;
    if (current == m_calendar)
        return PositionCalendar;
    return PositionCustomers;
}

void TMainForm::onCurrentTabChanged(int index)
{
    // Switching back below fires currentChanged again; this flag keeps that nested call from
    // running the guard a second time.
    if (m_switchingBack)
        return;
    // During the start-up (hiding the tabs of a level, the first tab) nothing is loaded
    // here: the start-up runs the handler once itself when everything exists.
    QWidget *page = m_pageControl->widget(index);
    if (!m_session.state().startupFinished) {
        m_shownPage = page;
        return;
    }
    // Leaving the customers tab passes the guard of unsaved edits first.
    if (m_customersPage && m_shownPage == m_customersPage && page != m_customersPage && !m_customers->confirmLeave()) {
        m_switchingBack = true;
        m_pageControl->setCurrentWidget(m_shownPage);
        m_switchingBack = false;
        return;
    }
    m_shownPage = page;
    tabChanged();
}

void TMainForm::tabChanged()
{
    // Pending work is committed before the new tab loads, so the new tab reads it.
    m_session.commitPending();
    switch (currentTabPosition()) {
    case PositionPerformed:
        m_performed->reloadIfFlagged();
        break;
    case PositionPlanned:
        m_planned->reloadIfFlagged();
        break;
    case PositionSettings:
        m_settings->loadSelectedPage();
        break;
    case PositionCalendar:
        m_calendar->showCurrent();
        break;
    // The customers page and a window with no current tab both end here; a deleted customers tab
    // loads nothing.
    default:
        if (m_customers)
            m_customers->showCurrentDetails();
        break;
    }
}

} // namespace ursa
