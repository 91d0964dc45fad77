#pragma once

#include "customers/customerwizardrequest.h"

#include <QObject>

namespace ursa {

class CustomersTab;
class MainServices;
class Session;

// Opens the windows that the customer tab hands work to: the customer wizard for
// "Nový zákazník", "Nový objekt", "Instalovat systém" and the panels' "Nový", the
// search, adding a subsystem and the list of a master's subsystems.
class CustomerDialogs : public QObject
{
    Q_OBJECT

public:
    CustomerDialogs(Session &session, MainServices &services, CustomersTab *tab);

    // The wizard, modal over the tab; true after "Dokončit" wrote its pages.
    bool openWizard(const CustomerWizardRequest &request);
    // The request for one of the tab's wizard modes, built on the tree's current node.
    CustomerWizardRequest requestForMode(int mode) const;

    // "Hledat": the search window; a chosen hit becomes the tree's current node.
    void search();
    // "Přidat subsystém": within the catalogue system's limit, the choices of a new
    // subsystem, then the wizard in subsystem mode.
    void addSubsystem(int masterSysobj);
    // "Přiřazení subsystémů": the master with all its subsystems; a chosen row becomes current.
    void showSubsystems(int sysobj);

private:
    Session &m_session;
    MainServices &m_services;
    CustomersTab *m_tab;
};

} // namespace ursa
