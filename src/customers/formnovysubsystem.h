#pragma once

#include "customers/customerwizardrequest.h"
#include "customers/subsystems.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// "Nový subsystém": how a subsystem of the tree's current installed system (the
// master) is recorded: for a new customer, for the master's customer in its
// object or in a new object, or for another customer in one of its objects or
// in a new one. "OK" opens the customer wizard in subsystem mode through
// openWizard; the dialog is accepted exactly when the wizard wrote the
// subsystem.
class TFormNovySubsystem : public QDialog
{
    Q_OBJECT

public:
    TFormNovySubsystem(Session &session, QTreeWidget *tree, OpenCustomerWizard openWizard, QWidget *parent = nullptr);

    SubsystemChoice choice() const;

private:
    void updateEnabling();
    void fillObjects(db::Transaction &transaction);
    void customerPicked();
    void confirm();

    Session &m_session;
    QTreeWidget *m_tree;
    OpenCustomerWizard m_openWizard;
    QRadioButton *m_newCustomer;
    QRadioButton *m_sameObject;
    QRadioButton *m_newObject;
    QRadioButton *m_otherCustomer;
    QComboBox *m_customers;
    QLineEdit *m_ico;
    QLineEdit *m_dic;
    QLineEdit *m_address[3];
    QCheckBox *m_useObject;
    QComboBox *m_objects;
};

} // namespace ursa
