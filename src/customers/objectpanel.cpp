#include "customers/objectpanel.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "customers/customertreenodes.h"
#include "customers/objectrecord.h"
#include "customers/panelwidgets.h"
#include "customers/treeicons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTreeWidget>

namespace ursa {

ObjectPanel::ObjectPanel(Session &session, MainServices &services, QTreeWidget *tree, QWidget *parent)
    : RecordPanel(session, services, tree, LevelObject, QStringLiteral("Objekt"), QStringLiteral("Objekt"), parent)
{
    setObjectName(QStringLiteral("GroupObjekt"));

    m_name = lineEdit(QStringLiteral("objNazev"), 64, 34);
    m_address1 = lineEdit(QStringLiteral("objAdr1"), 64, 34);
    m_address2 = lineEdit(QStringLiteral("objAdr2"), 64, 34);
    m_address3 = lineEdit(QStringLiteral("objAdr3"), 64, 34);
    m_postcode = digitEdit(QStringLiteral("objPsc"), 5, 6);
    m_contact = lineEdit(QStringLiteral("objKontakt"), 64, 28);
    m_phone = lineEdit(QStringLiteral("objTel"), 64, 28);
    m_mobile = lineEdit(QStringLiteral("objGsm"), 64, 28);
    m_fax = lineEdit(QStringLiteral("objFax"), 64, 28);
    m_email = lineEdit(QStringLiteral("objEmail"), 64, 28);
    m_degree = newPicker(this, QStringLiteral("objKategorie"), 12);
    m_zone = newPicker(this, QStringLiteral("objPasmo"), 12);
    m_type = newPicker(this, QStringLiteral("objTyp"), 12);
    m_active = form::checkBox(QStringLiteral("objAktivni"), QStringLiteral("Aktivní"), this);
    m_contract = form::checkBox(QStringLiteral("objSmlouva"), QStringLiteral("Smlouva"), this);

    auto *left = newForm();
    left->addRow(QStringLiteral("Název:"), m_name);
    left->addRow(QStringLiteral("Adresa:"), m_address1);
    left->addRow(QString(), m_address2);
    left->addRow(QString(), m_address3);
    left->addRow(QStringLiteral("PSČ:"), m_postcode);
    left->addRow(QStringLiteral("Stupeň zabezpečení:"), m_degree);
    left->addRow(QStringLiteral("Pásmo:"), m_zone);
    left->addRow(QStringLiteral("Typ objektu:"), m_type);

    auto *flags = new QHBoxLayout;
    flags->addWidget(m_active);
    flags->addWidget(m_contract);
    flags->addStretch(1);

    auto *right = newForm();
    right->addRow(QStringLiteral("Kontakt:"), m_contact);
    right->addRow(QStringLiteral("Tel:"), m_phone);
    right->addRow(QStringLiteral("GSM:"), m_mobile);
    right->addRow(QStringLiteral("Fax:"), m_fax);
    right->addRow(QStringLiteral("Email:"), m_email);
    right->addRow(QString(), flags);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    contentLayout()->addLayout(columns);

    // The inspection lists show the object's name and zone.
    track(m_name, Lists::Reload);
    track(m_zone, Lists::Reload);
    for (QLineEdit *edit : {m_address1, m_address2, m_address3, m_postcode, m_contact, m_phone, m_mobile, m_fax,
                            m_email})
        track(edit);
    track(m_degree);
    track(m_type);
    track(m_active);
    track(m_contract);
}

bool ObjectPanel::showRecord(int key)
{
    const std::optional<ObjectRecord> found = readObject(m_session.tMain(), key);
    if (!found)
        return false;
    const ObjectRecord &o = *found;
    m_loaded = o;
    m_name->setText(o.name);
    m_address1->setText(o.address1);
    m_address2->setText(o.address2);
    m_address3->setText(o.address3);
    m_postcode->setText(o.postcode);
    m_contact->setText(o.contact);
    m_phone->setText(o.phone);
    m_mobile->setText(o.mobile);
    m_fax->setText(o.fax);
    m_email->setText(o.email);
    m_contract->setChecked(o.contract);
    m_active->setChecked(o.active);
    m_zone->showKey(o.zone);
    m_degree->showKey(o.securityDegree);
    m_type->showKey(o.type);
    return true;
}

WorkOutcome ObjectPanel::saveRecord(QTreeWidgetItem *node, int key)
{
    ObjectRecord o;
    o.key = key;
    o.name = m_name->text();
    o.address1 = m_address1->text();
    o.address2 = m_address2->text();
    o.address3 = m_address3->text();
    o.postcode = m_postcode->text();
    o.contact = m_contact->text();
    o.phone = m_phone->text();
    o.mobile = m_mobile->text();
    o.fax = m_fax->text();
    o.email = m_email->text();
    o.zone = m_zone->keyToSave();
    o.securityDegree = m_degree->keyToSave();
    o.type = m_type->keyToSave();
    o.active = m_active->isChecked();
    o.contract = m_contract->isChecked();
    const RecordSave saved = saveObject(m_session, m_loaded, o);
    if (saved.outcome != WorkOutcome::Written)
        return saved.outcome;
    if (saved.storedDiffers)
        showStored(node);
    else
        m_loaded = o;
    node->setText(0, m_name->text());
    setNodeIcon(node, objectIcon(m_active->isChecked(), m_contract->isChecked()));
    const std::optional<CustomerMarks> marks =
        readValue(m_session, [key](db::Transaction &t) { return customerMarksOfObject(t, key); });
    if (!marks)
        return WorkOutcome::Failed;
    if (QTreeWidgetItem *customer = node->parent())
        setNodeIcon(customer, customerIconAfterObjectSave(marks->customerActive, marks->objectContract));
    sortCustomerTree(tree());
    m_services.reloadFilterPickers(KindObjects, BothSides);
    return saved.outcome;
}

QString ObjectPanel::deleteQuestion() const
{
    return QStringLiteral("Opravdu vymazat tento objekt?");
}

QString ObjectPanel::childrenRefusal() const
{
    return QStringLiteral("V tomto objektu jsou nainstalované systémy. Operaci nelze provést.");
}

WorkOutcome ObjectPanel::deleteRecord(int key)
{
    return deleteObject(m_session, key);
}

} // namespace ursa
