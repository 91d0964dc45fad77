#pragma once

#include <functional>

class QTreeWidgetItem;

namespace ursa {

// Pages of the customer wizard, in the order it shows them.
enum WizardPage { PageCustomer = 0, PageObject = 1, PageSystem = 2 };

// How the customer wizard is opened: where it starts, what it writes and which
// existing tree nodes it builds on. The last page is always the installed system.
struct CustomerWizardRequest
{
    WizardPage startPage = PageCustomer;
    bool writeCustomer = false;
    bool writeObject = false;
    bool writeSystem = true;
    QTreeWidgetItem *customerNode = nullptr;     // an existing customer, or none
    QTreeWidgetItem *objectNode = nullptr;       // an existing object, or none
    QTreeWidgetItem *masterNode = nullptr;       // subsystem mode: the master installed system
    QTreeWidgetItem *sourceObjectNode = nullptr; // subsystem mode: the object that prefills the object page

    bool subsystemMode() const { return masterNode != nullptr; }
};

// Opens the wizard modally; true when "Dokončit" wrote the pages (QDialog::Accepted).
using OpenCustomerWizard = std::function<bool(const CustomerWizardRequest &)>;

} // namespace ursa
