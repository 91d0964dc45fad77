/*
 * Shows and edits one object of the customer tree in a RecordPanel. The constructor builds a
 * two-column form of name, address, contact, three pickers and two flags, and registers the inputs
 * for change tracking. showRecord fills the widgets and keeps the record as m_loaded. saveRecord
 * collects the widgets into a record and saves it against m_loaded, then updates the tree node,
 * the parent customer's icon, the tree's order and the object filter pickers.
 */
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

    m_address.makeNameAndAddress(this, {"objNazev", "objAdr1", "objAdr2", "objAdr3", "objPsc"}, 34);
    m_address.makeContact(this, {"objKontakt", "objTel", "objGsm", "objFax", "objEmail"}, 28);
    m_degree = newPicker(this, QStringLiteral("objKategorie"), 12);
    m_zone = newPicker(this, QStringLiteral("objPasmo"), 12);
    m_type = newPicker(this, QStringLiteral("objTyp"), 12);
    m_active = form::checkBox(QStringLiteral("objAktivni"), QStringLiteral("Aktivní"), this);
    m_contract = form::checkBox(QStringLiteral("objSmlouva"), QStringLiteral("Smlouva"), this);

    auto *left = newForm();
    left->addRow(QStringLiteral("Název:"), m_address.input(&Address::name));
    left->addRow(QStringLiteral("Adresa:"), m_address.input(&Address::address1));
    left->addRow(QString(), m_address.input(&Address::address2));
    left->addRow(QString(), m_address.input(&Address::address3));
    left->addRow(QStringLiteral("PSČ:"), m_address.input(&Address::postcode));
    left->addRow(QStringLiteral("Stupeň zabezpečení:"), m_degree);
    left->addRow(QStringLiteral("Pásmo:"), m_zone);
    left->addRow(QStringLiteral("Typ objektu:"), m_type);

    auto *flags = new QHBoxLayout;
    flags->addWidget(m_active);
    flags->addWidget(m_contract);
    flags->addStretch(1);

    auto *right = newForm();
    right->addRow(QStringLiteral("Kontakt:"), m_address.input(&Address::contact));
    right->addRow(QStringLiteral("Tel:"), m_address.input(&Address::phone));
    right->addRow(QStringLiteral("GSM:"), m_address.input(&Address::mobile));
    right->addRow(QStringLiteral("Fax:"), m_address.input(&Address::fax));
    right->addRow(QStringLiteral("Email:"), m_address.input(&Address::email));
    right->addRow(QString(), flags);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(12);
    columns->addLayout(right, 1);
    contentLayout()->addLayout(columns);

    // The inspection lists show the object's name and zone.
    track(m_address.name(), Lists::Reload);
    track(m_zone, Lists::Reload);
    // The address inputs from the second on are tracked without a list reload.
    for (QLineEdit *edit : m_address.inputs().mid(1))
        track(edit);
    track(m_degree);
    track(m_type);
    track(m_active);
    track(m_contract);
}

bool ObjectPanel::showRecord(int key)
{
    // A missing row returns false and leaves the widgets untouched.
    const std::optional<ObjectRecord> found = readObject(m_session.tMain(), key);
    if (!found)
        return false;
    const ObjectRecord &o = *found;
    m_loaded = o;
    m_address.show(o);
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
    m_address.read(o);
    o.zone = m_zone->keyToSave();
    o.securityDegree = m_degree->keyToSave();
    o.type = m_type->keyToSave();
    o.active = m_active->isChecked();
    o.contract = m_contract->isChecked();
    const RecordSave saved = saveObject(m_session, m_loaded, o);
    // Any outcome but Written is returned at once, leaving m_loaded and the tree as they were.
    if (saved.outcome != WorkOutcome::Written)
        return saved.outcome;
    // When the stored row differs, showStored redisplays the node instead of adopting o; otherwise
    // o becomes the baseline, so saving again without edits compares equal.
    if (saved.storedDiffers)
        showStored(node);
    else
        m_loaded = o;
    // Node text and icon come from the widgets, so they match what was just saved.
    node->setText(0, m_address.name()->text());
    setNodeIcon(node, objectIcon(m_active->isChecked(), m_contract->isChecked()));
    // The customer marks are read in their own database work after the save; if that read fails
    // the method returns Failed, with the object already written.
    const std::optional<CustomerMarks> marks =
        readValue(m_session, [key](db::Transaction &t) { return customerMarksOfObject(t, key); });
    if (!marks)
        return WorkOutcome::Failed;
    // A node without a parent gets no customer icon update.
    if (QTreeWidgetItem *customer = node->parent())
        setNodeIcon(customer, customerIconAfterObjectSave(marks->customerActive, marks->objectContract));
    // A renamed object may change its place in the tree, hence the sort.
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
    return objectHasSystemsText();
}

WorkOutcome ObjectPanel::deleteRecord(int key)
{
    return deleteObject(m_session, key);
}

} // namespace ursa
