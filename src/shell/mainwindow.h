#pragma once

#include "app/mainservices.h"
#include "reports/customerreport.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class QTabWidget;

namespace ursa {

class CalendarTab;
class CustomersTab;
class InspectionListTab;
class Session;
class SettingsTab;
class StartupDialogs;
class TFormHistorieSystemu;
class TFormSplashScreen;
class TUrsaRegistry;

namespace db {
class Transaction;
}

// The main window: four tabs, the state the program shares, the start-up sequence
// that fills them after the login, and the loading on every change of tab.
class TMainForm : public QMainWindow, public MainServices
{
    Q_OBJECT

public:
    TMainForm(Session &session, StartupDialogs &dialogs, QWidget *parent = nullptr);
    ~TMainForm() override;

    // Creation step: initial state, local settings, the database version gate.
    // Returns false when the database version does not match (versionMismatch set).
    bool createStep(std::unique_ptr<TUrsaRegistry> settings);
    // Start-up step, run once when the window is first shown: login, loading, first tab.
    // Returns false when nobody logged in (the window is closed).
    bool startupStep();

    void reloadFilterPickers(int kinds, int sides) override;
    void refillRegisterPicker(RegisterPicker picker) override;

    // The tab-change handler: commits tMain and loads what the new tab shows.
    void tabChanged();
    // Position of the current tab as the handler counts it (0 Zákazníci ... 3 Nastavení, 4 Kalendář),
    // whichever tabs the level has.
    int currentTabPosition() const;

    QTabWidget *pageControl() const { return m_pageControl; }
    // The customer register and the settings; null for a level that may not see them.
    CustomersTab *customersTab() const;
    InspectionListTab *performedTab() const { return m_performed; }
    InspectionListTab *plannedTab() const { return m_planned; }
    CalendarTab *calendarTab() const { return m_calendar; }
    SettingsTab *settingsTab() const;
    TFormSplashScreen *splash() const { return m_splash.get(); }
    TUrsaRegistry *localSettings() const { return m_localSettings.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The hand-offs between the areas: windows one area asks for and another builds
    // (mainwindowhandoffs.cpp).
    void connectHandOffs();
    void printCustomers(CustomerListSelection::Kind kind);
    QWidget *buildCustomersPage();
    QWidget *buildListPage(InspectionListTab *tab, const char *manualButton);
    void applyAccessRules();
    void removePage(QWidget *page);
    void onCurrentTabChanged(int index);
    void fillStartupPickers(db::Transaction &transaction);

    Session &m_session;
    StartupDialogs &m_dialogs;
    std::unique_ptr<TUrsaRegistry> m_localSettings;
    std::unique_ptr<TFormSplashScreen> m_splash;
    std::unique_ptr<TFormHistorieSystemu> m_history; // made on first use, then reused
    QTabWidget *m_pageControl;
    // The pages a level may lack are deleted for it, so these pointers may become null.
    QPointer<CustomersTab> m_customers;
    QPointer<QWidget> m_customersPage;
    InspectionListTab *m_performed;
    InspectionListTab *m_planned;
    CalendarTab *m_calendar;
    QPointer<SettingsTab> m_settings;
    QPointer<QWidget> m_shownPage;
    bool m_switchingBack = false;
    bool m_startupDone = false;
};

} // namespace ursa
