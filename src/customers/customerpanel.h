#pragma once

#include "app/addressinputs.h"
#include "customers/customerrecord.h"
#include "customers/recordpanel.h"

namespace ursa {

// The panel "Zákazník" (GroupZakaznik): the customer of the current tree node.
class CustomerPanel : public RecordPanel
{
    Q_OBJECT

public:
    CustomerPanel(Session &session, MainServices &services, QTreeWidget *tree, QWidget *parent = nullptr);

protected:
    bool showRecord(int key) override;
    WorkOutcome saveRecord(QTreeWidgetItem *node, int key) override;
    QString deleteQuestion() const override;
    QString childrenRefusal() const override;
    WorkOutcome deleteRecord(int key) override;
    FilterKind filterKind() const override { return KindCustomers; }

private:
    AddressInputs m_address;
    QLineEdit *m_ico;
    QLineEdit *m_dic;
    QCheckBox *m_active;
    QLineEdit *m_contract;
    // The customer as shown: what the user's changes are measured against.
    CustomerRecord m_loaded;
};

} // namespace ursa
