/*
 * Lets the user pick one of four ways to record a subsystem, turns that choice into a plan, and
 * hands the plan's request to the customer wizard. The radio buttons and the use-object box drive
 * updateEnabling. It opens the customer details and both pickers only for the other-customer
 * choice. Picking a customer refills the object picker and the read-only details within one
 * reading. confirm passes the tree's current item, the choice and both picker keys to
 * planSubsystemWizard. An invalid plan is reported and rejects the dialog; for a valid one, the
 * result depends on what openWizard returns.
 */
#include "customers/formnovysubsystem.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "customers/customerrecord.h"
#include "data/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ursa {

namespace {

// A picker wide enough for a customer's or an object's name.
QComboBox *picker(QWidget *parent, const QString &name)
{
    QComboBox *combo = form::comboBox(name, parent);
    // The dialog is fixed to its size hint (see the layout), so this minimum of forty digit widths
    // is what sets the pickers' width.
    combo->setMinimumWidth(combo->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    return combo;
}

} // namespace

TFormNovySubsystem::TFormNovySubsystem(Session &session, QTreeWidget *tree, OpenCustomerWizard openWizard,
                                       QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_tree(tree)
    , m_openWizard(std::move(openWizard))
{
    setObjectName(QStringLiteral("TFormNovySubsystem"));
    setWindowTitle(QStringLiteral("Nový subsystém"));

    m_newCustomer =
        form::radioButton(QStringLiteral("RadioButton1"), QStringLiteral("Nový zákazník, použít stejný  objekt"), this);
    m_sameObject = form::radioButton(QStringLiteral("RadioButton3"),
                                     QStringLiteral("Stejný zákazník, použít stejný objekt"), this);
    m_newObject =
        form::radioButton(QStringLiteral("RadioButton4"), QStringLiteral("Stejný zákazník, založit nový objekt"), this);
    m_otherCustomer =
        form::radioButton(QStringLiteral("RadioButton2"), QStringLiteral("Vybrat jiného zákazníka"), this);

    m_customers = picker(this, QStringLiteral("ComboBox1"));
    // Up to sixteen names show at once when the list drops down.
    m_customers->setMaxVisibleItems(16);
    m_ico = form::readOnlyField(QStringLiteral("Edit1"), {}, this);
    m_dic = form::readOnlyField(QStringLiteral("Edit2"), {}, this);
    // The address fields are named Edit3 to Edit5. The second and third rows have no visible
    // caption, so each field gets its own accessible name, Adresa 1 to Adresa 3.
    const char *addressNames[] = {"Edit3", "Edit4", "Edit5"};
    for (int i = 0; i < 3; ++i) {
        m_address[i] = form::readOnlyField(QString::fromLatin1(addressNames[i]), {}, this);
        m_address[i]->setAccessibleName(QStringLiteral("Adresa %1").arg(i + 1));
    }
    m_useObject = form::checkBox(QStringLiteral("CheckBox1"), QStringLiteral("Použít i stávající objekt:"), this);
    m_objects = picker(this, QStringLiteral("ComboBox2"));
    m_objects->setAccessibleName(QStringLiteral("Stávající objekt"));

    auto *other = new QFormLayout;
    // The left margin indents the other-customer block under its radio button.
    other->setContentsMargins(24, 0, 0, 0);
    other->addRow(QStringLiteral("Název:"), m_customers);
    other->addRow(QStringLiteral("IČO:"), m_ico);
    other->addRow(QStringLiteral("DIČ:"), m_dic);
    other->addRow(QStringLiteral("Adresa:"), m_address[0]);
    other->addRow(QString(), m_address[1]);
    other->addRow(QString(), m_address[2]);
    other->addRow(m_useObject, m_objects);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    QPushButton *storno = buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    storno->setObjectName(QStringLiteral("Button2"));
    connect(ok, &QPushButton::clicked, this, &TFormNovySubsystem::confirm);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_newCustomer);
    layout->addWidget(m_sameObject);
    layout->addWidget(m_newObject);
    layout->addWidget(m_otherCustomer);
    layout->addLayout(other);
    layout->addWidget(buttons);
    // The dialog takes exactly its size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Every change of choice or of the use-object box recomputes which controls are enabled.
    for (QRadioButton *button : {m_newCustomer, m_sameObject, m_newObject, m_otherCustomer})
        connect(button, &QRadioButton::toggled, this, &TFormNovySubsystem::updateEnabling);
    connect(m_useObject, &QCheckBox::toggled, this, &TFormNovySubsystem::updateEnabling);
    // activated is emitted only when the user picks a customer. Filling the picker in the
    // constructor does not trigger it, so the details stay empty until a pick is made.
    connect(m_customers, &QComboBox::activated, this, &TFormNovySubsystem::customerPicked);

    // Customers are filled before objects because fillObjects filters by the customer the picker
    // holds once it is filled.
    runReading(session, [this](db::Transaction &t) {
        fillPicker(m_customers, t, QStringLiteral("ZAKAZNIC"), QStringLiteral("NAZEV"));
        fillObjects(t);
    });
    // The new-customer choice is the default, which leaves every other-customer control disabled.
    m_newCustomer->setChecked(true);
    updateEnabling();
}

SubsystemChoice TFormNovySubsystem::choice() const
{
    // The four buttons share one parent and so are exclusive: the first checked one wins. With
    // none checked, the result is the new-customer choice.
    if (m_sameObject->isChecked())
        return SubsystemChoice::SameCustomerSameObject;
    if (m_newObject->isChecked())
        return SubsystemChoice::SameCustomerNewObject;
    if (m_otherCustomer->isChecked())
        return SubsystemChoice::OtherCustomer;
    return SubsystemChoice::NewCustomerSameObject;
}

void TFormNovySubsystem::updateEnabling()
{
    const bool other = m_otherCustomer->isChecked();
    const std::initializer_list<QWidget *> controls{m_customers,  m_ico,        m_dic,      m_address[0],
                                                    m_address[1], m_address[2], m_useObject};
    for (QWidget *widget : controls)
        widget->setEnabled(other);
    // The object picker needs both the other-customer choice and a checked use-object box.
    m_objects->setEnabled(other && m_useObject->isChecked());
}

void TFormNovySubsystem::fillObjects(db::Transaction &transaction)
{
    // Lists the names of OBJEKTY rows whose ZAKAZNIK equals the key of the customer now selected;
    // that key is put straight into the condition text.
    fillPickerWhere(m_objects, transaction, QStringLiteral("OBJEKTY"), QStringLiteral("NAZEV"),
                    QStringLiteral("ZAKAZNIK=%1").arg(selectedKey(m_customers)));
}

void TFormNovySubsystem::customerPicked()
{
    // The objects and the details are read in one transaction, so they describe the same customer.
    runReading(m_session, [this](db::Transaction &t) {
        fillObjects(t);
        // A key with no customer row gives an empty record, which clears all five fields.
        const CustomerRecord customer = readCustomer(t, selectedKey(m_customers)).value_or(CustomerRecord{});
        m_ico->setText(customer.ico);
        m_dic->setText(customer.dic);
        m_address[0]->setText(customer.address1);
        m_address[1]->setText(customer.address2);
        m_address[2]->setText(customer.address3);
    });
}

void TFormNovySubsystem::confirm()
{
    // Both picker keys are passed whatever the choice, and planSubsystemWizard decides which of
    // them it uses. With no tree, the current item passed is null.
    const SubsystemWizardPlan plan =
        planSubsystemWizard(m_tree, m_tree ? m_tree->currentItem() : nullptr, choice(), m_useObject->isChecked(),
                            selectedKey(m_customers), selectedKey(m_objects));
    // An invalid plan carries its own failure text. After showing it, the dialog closes rejected.
    if (!plan.isValid()) {
        m_session.messages().notice(plan.failure, QString(), Messages::Icon::Error);
        reject();
        return;
    }
    // Accepted only when a wizard opener is set and it returns true; otherwise the dialog ends
    // rejected.
    done(m_openWizard && m_openWizard(plan.request) ? Accepted : Rejected);
}

} // namespace ursa
