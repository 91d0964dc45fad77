#include "customers/formnovysubsystem.h"

#include "app/messages.h"
#include "app/session.h"
#include "customers/customerrecord.h"
#include "data/pickers.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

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

QRadioButton *radioButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

QLineEdit *readOnlyField(QWidget *parent, const QString &name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    return field;
}

QComboBox *picker(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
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
        radioButton(this, QStringLiteral("RadioButton1"), QStringLiteral("Nový zákazník, použít stejný  objekt"));
    m_sameObject =
        radioButton(this, QStringLiteral("RadioButton3"), QStringLiteral("Stejný zákazník, použít stejný objekt"));
    m_newObject =
        radioButton(this, QStringLiteral("RadioButton4"), QStringLiteral("Stejný zákazník, založit nový objekt"));
    m_otherCustomer = radioButton(this, QStringLiteral("RadioButton2"), QStringLiteral("Vybrat jiného zákazníka"));

    m_customers = picker(this, QStringLiteral("ComboBox1"));
    m_customers->setMaxVisibleItems(16);
    m_ico = readOnlyField(this, QStringLiteral("Edit1"));
    m_dic = readOnlyField(this, QStringLiteral("Edit2"));
    const char *addressNames[] = {"Edit3", "Edit4", "Edit5"};
    for (int i = 0; i < 3; ++i) {
        m_address[i] = readOnlyField(this, QString::fromLatin1(addressNames[i]));
        m_address[i]->setAccessibleName(QStringLiteral("Adresa %1").arg(i + 1));
    }
    m_useObject = new QCheckBox(QStringLiteral("Použít i stávající objekt:"), this);
    m_useObject->setObjectName(QStringLiteral("CheckBox1"));
    m_objects = picker(this, QStringLiteral("ComboBox2"));
    m_objects->setAccessibleName(QStringLiteral("Stávající objekt"));

    auto *other = new QFormLayout;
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
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (QRadioButton *button : {m_newCustomer, m_sameObject, m_newObject, m_otherCustomer})
        connect(button, &QRadioButton::toggled, this, &TFormNovySubsystem::updateEnabling);
    connect(m_useObject, &QCheckBox::toggled, this, &TFormNovySubsystem::updateEnabling);
    connect(m_customers, &QComboBox::activated, this, &TFormNovySubsystem::customerPicked);

    try {
        fillPicker(m_customers, session.tMain(), QStringLiteral("ZAKAZNIC"), QStringLiteral("NAZEV"));
        fillObjects();
    } catch (const db::DbError &error) {
        session.showError(error);
    }
    m_newCustomer->setChecked(true);
    updateEnabling();
}

SubsystemChoice TFormNovySubsystem::choice() const
{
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
    m_objects->setEnabled(other && m_useObject->isChecked());
}

void TFormNovySubsystem::fillObjects()
{
    fillPickerWhere(m_objects, m_session.tMain(), QStringLiteral("OBJEKTY"), QStringLiteral("NAZEV"),
                    QStringLiteral("ZAKAZNIK=%1").arg(selectedKey(m_customers)));
}

void TFormNovySubsystem::customerPicked()
{
    try {
        fillObjects();
        db::Transaction &transaction = m_session.tMain();
        db::TransactionScope scope(transaction);
        const CustomerRecord customer = readCustomer(transaction, selectedKey(m_customers)).value_or(CustomerRecord{});
        scope.commit();
        m_ico->setText(customer.ico);
        m_dic->setText(customer.dic);
        m_address[0]->setText(customer.address1);
        m_address[1]->setText(customer.address2);
        m_address[2]->setText(customer.address3);
    } catch (const db::DbError &error) {
        m_session.showError(error);
    }
}

void TFormNovySubsystem::confirm()
{
    const SubsystemWizardPlan plan =
        planSubsystemWizard(m_tree, m_tree ? m_tree->currentItem() : nullptr, choice(), m_useObject->isChecked(),
                            selectedKey(m_customers), selectedKey(m_objects));
    if (!plan.isValid()) {
        m_session.messages().notice(plan.failure, QString(), Messages::Icon::Error);
        reject();
        return;
    }
    done(m_openWizard && m_openWizard(plan.request) ? Accepted : Rejected);
}

} // namespace ursa
