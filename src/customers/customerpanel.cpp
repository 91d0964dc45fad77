/*
 * Provides the customer panel of the customer tree. It builds a two-column form of name, address,
 * identifiers, contacts, a read-only contract status and an active flag. showRecord reads the
 * customer and keeps it in m_loaded. saveRecord passes that record to saveCustomer together with
 * the edited one, then updates the tree node and the customer filter pickers. The last three
 * methods give the base panel its delete question, its refusal text for a customer with objects,
 * and the delete itself.
 */
#include "customers/customerpanel.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "customers/customerrecord.h"
#include "customers/customertreenodes.h"
#include "customers/panelwidgets.h"
#include "customers/treeicons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeWidgetItem>

namespace ursa {

CustomerPanel::CustomerPanel(Session &session, MainServices &services, QTreeWidget *tree, QWidget *parent)
    : RecordPanel(session, services, tree, LevelCustomer, QStringLiteral("Zákazník"), QStringLiteral("Zakaznik"),
                  parent)
{
    setObjectName(QStringLiteral("GroupZakaznik"));

    // Builds the address fields from these object names at a width of 34; the contact group below
    // uses 28.
    m_address.makeNameAndAddress(this, {"zakNazev", "zakAdr1", "zakAdr2", "zakAdr3", "zakPsc"}, 34);
    m_ico = lineEdit(QStringLiteral("zakIco"), 16, 16);
    m_dic = lineEdit(QStringLiteral("zakDic"), 20, 20);
    m_address.makeContact(this, {"zakKontakt", "zakTel", "zakGsm", "zakFax", "zakEmail"}, 28);
    m_contract = lineEdit(QStringLiteral("Edit26"), 32, 20);
    // The contract field only shows the status computed in showRecord.
    m_contract->setReadOnly(true);
    m_active = form::checkBox(QStringLiteral("zakEnabled"), QStringLiteral("Aktivní"), this);

    auto *left = newForm();
    left->addRow(QStringLiteral("Název:"), m_address.input(&Address::name));
    left->addRow(QStringLiteral("Adresa:"), m_address.input(&Address::address1));
    left->addRow(QString(), m_address.input(&Address::address2));
    left->addRow(QString(), m_address.input(&Address::address3));
    left->addRow(QStringLiteral("PSČ:"), m_address.input(&Address::postcode));
    left->addRow(QStringLiteral("IČO"), m_ico);
    left->addRow(QStringLiteral("DIČ:"), m_dic);

    auto *right = newForm();
    right->addRow(QStringLiteral("Kontakt:"), m_address.input(&Address::contact));
    right->addRow(QStringLiteral("Tel:"), m_address.input(&Address::phone));
    right->addRow(QStringLiteral("GSM:"), m_address.input(&Address::mobile));
    right->addRow(QStringLiteral("Fax:"), m_address.input(&Address::fax));
    right->addRow(QStringLiteral("Email:"), m_address.input(&Address::email));
    right->addRow(QStringLiteral("Smlouva:"), m_contract);
    right->addRow(QString(), m_active);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    contentLayout()->addLayout(columns);

    // The inspection lists show the name, the address and the phones.
    for (QString Address::*field : {&Address::name, &Address::address1, &Address::address2, &Address::address3,
                                    &Address::phone, &Address::mobile})
        track(m_address.input(field), Lists::Reload);
    for (QString Address::*field : {&Address::postcode, &Address::contact, &Address::fax, &Address::email})
        track(m_address.input(field));
    track(m_ico);
    track(m_dic);
    track(m_active);
}

bool CustomerPanel::showRecord(int key)
{
    const std::optional<CustomerRecord> found = readCustomer(m_session.tMain(), key);
    // A missing customer returns false and leaves the fields unchanged.
    if (!found)
        return false;
    const CustomerRecord &c = *found;
    // The record as shown is kept for saveCustomer to compare against on the next save.
    m_loaded = c;
    m_address.show(c);
    m_ico->setText(c.ico);
    m_dic->setText(c.dic);
    m_active->setChecked(c.active);
    // A failure here leaves the customer shown, with the contract status unknown.
    const std::optional<ContractStatus> status =
        readValue(m_session, [key](db::Transaction &t) { return contractStatus(t, key); });
    m_contract->setText(status ? contractStatusText(*status) : QStringLiteral("nezjištěno"));
    return true;
}

WorkOutcome CustomerPanel::saveRecord(QTreeWidgetItem *node, int key)
{
    CustomerRecord c;
    c.key = key;
    m_address.read(c);
    c.ico = m_ico->text();
    c.dic = m_dic->text();
    c.active = m_active->isChecked();
    // The edited record is saved against m_loaded. Anything other than a written outcome returns
    // before the tree is touched.
    const RecordSave saved = saveCustomer(m_session, m_loaded, c);
    if (saved.outcome != WorkOutcome::Written)
        return saved.outcome;
    // When the stored row differs from what was typed, the node is shown again from the database;
    // otherwise the typed record becomes the new baseline.
    if (saved.storedDiffers)
        showStored(node);
    else
        m_loaded = c;
    // A saved customer is renamed in place; the tree keeps its order.
    setNodeIcon(node, customerIcon(m_active->isChecked()));
    node->setText(0, m_address.name()->text());
    // The customer filter pickers on both sides are reloaded so they show the new name and state.
    m_services.reloadFilterPickers(KindCustomers, BothSides);
    return saved.outcome;
}

QString CustomerPanel::deleteQuestion() const
{
    return QStringLiteral("Opravdu vymazat tohoto zákazníka?");
}

QString CustomerPanel::childrenRefusal() const
{
    // Refusal text used when the customer still has objects.
    return customerHasObjectsText();
}

WorkOutcome CustomerPanel::deleteRecord(int key)
{
    return deleteCustomer(m_session, key);
}

} // namespace ursa
