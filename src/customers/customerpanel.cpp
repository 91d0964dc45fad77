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

    m_name = lineEdit(QStringLiteral("zakNazev"), 64, 34);
    m_address1 = lineEdit(QStringLiteral("zakAdr1"), 64, 34);
    m_address2 = lineEdit(QStringLiteral("zakAdr2"), 64, 34);
    m_address3 = lineEdit(QStringLiteral("zakAdr3"), 64, 34);
    m_postcode = digitEdit(QStringLiteral("zakPsc"), 5, 6);
    m_ico = lineEdit(QStringLiteral("zakIco"), 16, 16);
    m_dic = lineEdit(QStringLiteral("zakDic"), 20, 20);
    m_contact = lineEdit(QStringLiteral("zakKontakt"), 64, 28);
    m_phone = lineEdit(QStringLiteral("zakTel"), 64, 28);
    m_mobile = lineEdit(QStringLiteral("zakGsm"), 64, 28);
    m_fax = lineEdit(QStringLiteral("zakFax"), 64, 28);
    m_email = lineEdit(QStringLiteral("zakEmail"), 64, 28);
    m_contract = lineEdit(QStringLiteral("Edit26"), 32, 20);
    m_contract->setReadOnly(true);
    m_active = form::checkBox(QStringLiteral("zakEnabled"), QStringLiteral("Aktivní"), this);

    auto *left = newForm();
    left->addRow(QStringLiteral("Název:"), m_name);
    left->addRow(QStringLiteral("Adresa:"), m_address1);
    left->addRow(QString(), m_address2);
    left->addRow(QString(), m_address3);
    left->addRow(QStringLiteral("PSČ:"), m_postcode);
    left->addRow(QStringLiteral("IČO"), m_ico);
    left->addRow(QStringLiteral("DIČ:"), m_dic);

    auto *right = newForm();
    right->addRow(QStringLiteral("Kontakt:"), m_contact);
    right->addRow(QStringLiteral("Tel:"), m_phone);
    right->addRow(QStringLiteral("GSM:"), m_mobile);
    right->addRow(QStringLiteral("Fax:"), m_fax);
    right->addRow(QStringLiteral("Email:"), m_email);
    right->addRow(QStringLiteral("Smlouva:"), m_contract);
    right->addRow(QString(), m_active);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    contentLayout()->addLayout(columns);

    // The inspection lists show the name, the address and the phones.
    for (QLineEdit *edit : {m_name, m_address1, m_address2, m_address3, m_phone, m_mobile})
        track(edit, Lists::Reload);
    for (QLineEdit *edit : {m_postcode, m_contact, m_fax, m_email, m_ico, m_dic})
        track(edit);
    track(m_active);
}

bool CustomerPanel::showRecord(int key)
{
    const std::optional<CustomerRecord> found = readCustomer(m_session.tMain(), key);
    if (!found)
        return false;
    const CustomerRecord &c = *found;
    m_loaded = c;
    m_name->setText(c.name);
    m_address1->setText(c.address1);
    m_address2->setText(c.address2);
    m_address3->setText(c.address3);
    m_postcode->setText(c.postcode);
    m_contact->setText(c.contact);
    m_phone->setText(c.phone);
    m_mobile->setText(c.mobile);
    m_fax->setText(c.fax);
    m_email->setText(c.email);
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
    c.name = m_name->text();
    c.address1 = m_address1->text();
    c.address2 = m_address2->text();
    c.address3 = m_address3->text();
    c.postcode = m_postcode->text();
    c.contact = m_contact->text();
    c.phone = m_phone->text();
    c.mobile = m_mobile->text();
    c.fax = m_fax->text();
    c.email = m_email->text();
    c.ico = m_ico->text();
    c.dic = m_dic->text();
    c.active = m_active->isChecked();
    const RecordSave saved = saveCustomer(m_session, m_loaded, c);
    if (saved.outcome != WorkOutcome::Written)
        return saved.outcome;
    if (saved.storedDiffers)
        showStored(node);
    else
        m_loaded = c;
    // A saved customer is renamed in place; the tree keeps its order.
    setNodeIcon(node, customerIcon(m_active->isChecked()));
    node->setText(0, m_name->text());
    m_services.reloadFilterPickers(KindCustomers, BothSides);
    return saved.outcome;
}

QString CustomerPanel::deleteQuestion() const
{
    return QStringLiteral("Opravdu vymazat tohoto zákazníka?");
}

QString CustomerPanel::childrenRefusal() const
{
    return QStringLiteral("K tomuto zákaznikovi je přiřazen nejméně jeden objekt. Operaci nelze provést.");
}

WorkOutcome CustomerPanel::deleteRecord(int key)
{
    return deleteCustomer(m_session, key);
}

} // namespace ursa
