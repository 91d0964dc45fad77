/*
 * Runs a three-page wizard for a customer, its object and an installed system, starting at the
 * page and with the tree nodes the request gives. The pages sit in one stacked widget in page
 * order, so a page's enum value is also its stack index and its slot in m_buttons. Moving forward
 * validates the page, then loads or prepares the next one inside the same reading transaction.
 * prepareSystemPage fills the system page from the master in subsystem mode, or else from the
 * security degree's defaults. finish validates the current page again and collects the rows the
 * request asks to write, from the start page to the current one. It hands them, with the system's
 * name, to the write callback.
 */
#include "customers/formpruvodcezakaznikem.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "customers/cataloguelookups.h"
#include "customers/customertreenodes.h"
#include "customers/panelwidgets.h"
#include "data/codelist.h"
#include "data/dates.h"
#include "data/pickers.h"
#include "data/texttests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ursa {

namespace {

// A text of a few lines that Tab leaves (Ctrl+Tab types a tab).
QPlainTextEdit *newTextArea(QWidget *parent, const QString &name, int maxLength)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    edit->setTabChangesFocus(true);
    // Four text lines plus 12 pixels for the frame set the greatest height. A maxLength of 0 skips
    // limitTextLength, as for the note.
    edit->setMaximumHeight(edit->fontMetrics().lineSpacing() * 4 + 12);
    if (maxLength > 0)
        limitTextLength(edit, maxLength);
    return edit;
}

// Three address lines under one caption, the first one tied to it.
void addAddressRows(QFormLayout *form, QLineEdit *first, QLineEdit *second, QLineEdit *third)
{
    form->addRow(QStringLiteral("Adresa:"), first);
    form->addRow(QString(), second);
    form->addRow(QString(), third);
}

// Tab visits the widgets in this order (and then what followed the last one).
void setTabChain(std::initializer_list<QWidget *> widgets)
{
    // Each widget is chained after the one before it; the first widget keeps whatever came before
    // it in the focus chain.
    QWidget *previous = nullptr;
    for (QWidget *widget : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

} // namespace

TFormPruvodceZakaznikem::TFormPruvodceZakaznikem(Session &session, const CustomerWizardRequest &request,
                                                 WriteWizardRows write, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_write(std::move(write))
    , m_request(request)
    , m_page(request.startPage)
    , m_customerNode(request.customerNode)
    , m_objectNode(request.objectNode)
{
    setObjectName(QStringLiteral("FormPruvodceZakaznikem"));
    setWindowTitle(QStringLiteral("Průvodce přidáním zákazníka, objektu a instalace systému"));
    m_pages = new QStackedWidget(this);
    // Pages are added in the order of the WizardPage values, because showPage uses those values as
    // stack indices.
    m_pages->addWidget(buildCustomerPage());
    m_pages->addWidget(buildObjectPage());
    m_pages->addWidget(buildSystemPage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    resize(760, 420);

    // Pickers are filled before any record is loaded, so that selectByKey in loadObject and
    // prepareSystemPage can find the keys among the items.
    fillPickers();
    if (m_request.subsystemMode())
        m_masterKey = nodeTag(m_request.masterNode).key;
    // The start page is shown before the reading, so its buttons and focus are set even if the
    // reading fails.
    showPage(m_page);
    runReading(m_session, [this](db::Transaction &t) {
        switch (m_page) {
        case PageCustomer:
            // Starting at the customer page means a new customer, so there is neither a key nor a
            // node.
            m_customerKey = 0;
            m_customerNode = nullptr;
            break;
        case PageObject:
            // Starting at the object page takes the existing customer from its node and shows it.
            // loadObject prefills the object page when the request names a source object.
            m_customerKey = nodeTag(m_customerNode).key;
            loadCustomer(t);
            loadObject(t);
            break;
        case PageSystem:
            // Starting at the system page also takes the existing object's key, shows both
            // records, and then fills the system page.
            m_customerKey = nodeTag(m_customerNode).key;
            m_objectKey = nodeTag(m_objectNode).key;
            loadCustomer(t);
            loadObject(t);
            prepareSystemPage(t);
            break;
        }
    });
}

QHBoxLayout *TFormPruvodceZakaznikem::pageButtons(WizardPage page, QWidget *owner)
{
    // The page values 0, 1 and 2 index these suffixes, giving names such as bNextO on the object
    // page.
    static const char *const suffixes[] = {"Z", "O", "S"};
    const QString suffix = QString::fromLatin1(suffixes[page]);
    const auto button = [owner](const QString &name, const QString &caption) {
        return form::commandButton(name, caption, owner);
    };
    auto *storno = button(QStringLiteral("bStorno") + suffix, QStringLiteral("Storno"));
    auto *back = button(QStringLiteral("bBack") + suffix, QStringLiteral("<<"));
    auto *next = button(QStringLiteral("bNext") + suffix, QStringLiteral(">>"));
    auto *finish = button(QStringLiteral("bDokoncit") + suffix, QStringLiteral("Dokončit"));
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, this, &TFormPruvodceZakaznikem::goBack);
    connect(next, &QPushButton::clicked, this, &TFormPruvodceZakaznikem::goNext);
    connect(finish, &QPushButton::clicked, this, &TFormPruvodceZakaznikem::finish);
    // Only back, next and finish are kept per page, because showPage switches exactly these three.
    m_buttons[page] = {back, next, finish};
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton *b : {storno, back, next, finish})
        row->addWidget(b);
    return row;
}

void TFormPruvodceZakaznikem::makeAddressInputs(AddressInputs &inputs, QWidget *page, int firstNumber,
                                                int contactNumber)
{
    // Five consecutive names starting at first; for example, 13 gives Edit13 to Edit17.
    const auto names = [](int first) {
        std::array<QString, 5> five;
        for (int i = 0; i < 5; ++i)
            five[size_t(i)] = QStringLiteral("Edit%1").arg(first + i);
        return five;
    };
    inputs.makeNameAndAddress(page, names(firstNumber), 40);
    inputs.makeContact(page, names(contactNumber), 30);
}

namespace {

QFormLayout *addressForm(const AddressInputs &in)
{
    auto *form = newForm();
    form->addRow(QStringLiteral("Název:"), in.name());
    addAddressRows(form, in.input(&Address::address1), in.input(&Address::address2), in.input(&Address::address3));
    form->addRow(QStringLiteral("PSČ:"), in.input(&Address::postcode));
    return form;
}

QFormLayout *contactForm(const AddressInputs &in)
{
    auto *form = newForm();
    form->addRow(QStringLiteral("Kontaktní osoba:"), in.input(&Address::contact));
    form->addRow(QStringLiteral("Telefon:"), in.input(&Address::phone));
    form->addRow(QStringLiteral("GSM:"), in.input(&Address::mobile));
    form->addRow(QStringLiteral("Fax:"), in.input(&Address::fax));
    form->addRow(QStringLiteral("Email:"), in.input(&Address::email));
    return form;
}

} // namespace

void TFormPruvodceZakaznikem::layOutPage(QGroupBox *page, WizardPage which, QLayout *left, QLayout *right)
{
    auto *columns = new QHBoxLayout;
    // The address column gets three parts of the width, and the contact column gets two.
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    // The stretch keeps the buttons at the bottom of the page.
    layout->addStretch(1);
    layout->addLayout(pageButtons(which, page));
}

QGroupBox *TFormPruvodceZakaznikem::buildCustomerPage()
{
    auto *page = new QGroupBox(QStringLiteral(" Zákazník "));
    page->setObjectName(QStringLiteral("gbZakaznik"));
    // 1 gives Edit1 to Edit5 for the name and address, and 8 gives Edit8 to Edit12 for the
    // contact. IČO and DIČ take Edit6 and Edit7, which lie in between.
    makeAddressInputs(m_c, page, 1, 8);
    m_cIco = newLineEdit(page, QStringLiteral("Edit6"), 16, 16);
    m_cDic = newLineEdit(page, QStringLiteral("Edit7"), 20, 20);
    QFormLayout *left = addressForm(m_c);
    left->addRow(QStringLiteral("IČO:"), m_cIco);
    left->addRow(QStringLiteral("DIČ:"), m_cDic);
    layOutPage(page, PageCustomer, left, contactForm(m_c));
    // Tab goes down the left column, then down the right one.
    const QList<QLineEdit *> c = m_c.inputs();
    setTabChain({c[0], c[1], c[2], c[3], c[4], m_cIco, m_cDic, c[5], c[6], c[7], c[8], c[9]});
    return page;
}

QGroupBox *TFormPruvodceZakaznikem::buildObjectPage()
{
    auto *page = new QGroupBox(QStringLiteral(" Objekt "));
    page->setObjectName(QStringLiteral("gbObjekt"));
    // The object page uses Edit13 to Edit17 for the name and address, and Edit18 to Edit22 for the
    // contact.
    makeAddressInputs(m_o, page, 13, 18);
    m_oZone = form::comboBox(QStringLiteral("ComboBox1"), page);
    m_oDegree = form::comboBox(QStringLiteral("ComboBox2"), page);
    m_oType = form::comboBox(QStringLiteral("ComboBox3"), page);
    m_oContract = form::checkBox(QStringLiteral("CheckBox2"), QStringLiteral("Smlouva"), page);
    m_oActive = form::checkBox(QStringLiteral("CheckBox3"), QStringLiteral("Aktivní"), page, true);
    QPushButton *asCustomer =
        form::commandButton(QStringLiteral("bJakoZakaznik"), QStringLiteral("Jako zákazník"), page);
    connect(asCustomer, &QPushButton::clicked, this, &TFormPruvodceZakaznikem::copyCustomerToObject);
    // The chosen degree's key is kept as soon as the user picks it. prepareSystemPage outside
    // subsystem mode reads the picker again before taking the degree's defaults.
    connect(m_oDegree, &QComboBox::activated, this, [this] { m_degreeKey = selectedKey(m_oDegree); });

    QFormLayout *left = addressForm(m_o);
    left->addRow(QStringLiteral("Pásmo:"), m_oZone);
    left->addRow(QStringLiteral("Stupeň zabezp.:"), m_oDegree);
    left->addRow(QStringLiteral("Typ objektu:"), m_oType);
    QFormLayout *right = contactForm(m_o);
    right->addRow(QString(), m_oContract);
    right->addRow(QString(), m_oActive);
    right->addRow(QString(), asCustomer);
    layOutPage(page, PageObject, left, right);
    // Tab goes down the left column, then down the right one.
    const QList<QLineEdit *> o = m_o.inputs();
    setTabChain({o[0], o[1], o[2], o[3], o[4], m_oZone, m_oDegree, m_oType, o[5], o[6], o[7], o[8], o[9], m_oContract,
                 m_oActive, asCustomer});
    return page;
}

QGroupBox *TFormPruvodceZakaznikem::buildSystemPage()
{
    auto *page = new QGroupBox(QStringLiteral(" Instalovaný systém "));
    page->setObjectName(QStringLiteral("gbSysobj"));
    m_sSystem = form::comboBox(QStringLiteral("nsoSys"), page);
    m_sType = newLineEdit(page, QStringLiteral("nsoTyp"), 8, 8);
    // The type is shown, not typed: catalogueSystemChanged writes it from the chosen catalogue
    // system.
    m_sType->setReadOnly(true);
    m_sDescription = newTextArea(page, QStringLiteral("nsoPopis"), 2048);
    // A length of 0 leaves the note without a limit.
    m_sNote = newTextArea(page, QStringLiteral("nsoPoznamka"), 0);
    m_sCommissioned = newDateField(page, QStringLiteral("nsoUvedeni"));
    m_sFirstInspection = newDateField(page, QStringLiteral("nsoPrvni"));
    m_sInspectionPeriod = newDigitEdit(page, QStringLiteral("nsoPerKon"), 2, 3);
    m_sUnit = form::comboBox(QStringLiteral("nsoJedn"), page);
    m_sRevisionPeriod = newDigitEdit(page, QStringLiteral("nsoPerRev"), 2, 3);
    m_sPrice = newPriceEdit(page, QStringLiteral("nsoCena"), 7, 11);
    m_sRevisionPrice = newPriceEdit(page, QStringLiteral("nsoCenaR"), 7, 11);
    m_sAutomatic = form::checkBox(QStringLiteral("nsoPlanovat"), QStringLiteral("Automaticky plánovat"), page);
    m_sActive = form::checkBox(QStringLiteral("nsoAktivni"), QStringLiteral("Aktivní"), page, true);

    auto *left = newForm();
    left->addRow(QStringLiteral("Systém:"), m_sSystem);
    left->addRow(QStringLiteral("Typ systému:"), m_sType);
    left->addRow(QStringLiteral("Popis:"), m_sDescription);
    left->addRow(QStringLiteral("Poznámka:"), m_sNote);
    auto *right = newForm();
    right->addRow(QStringLiteral("Datum uvedení do provozu:"), m_sCommissioned);
    right->addRow(QStringLiteral("Datum první kontroly:"), m_sFirstInspection);
    auto *period = new QHBoxLayout;
    period->addWidget(m_sInspectionPeriod);
    period->addWidget(m_sUnit, 1);
    right->addRow(QStringLiteral("Perioda kontrol:"), period);
    // A caption added with a layout as its field gets no buddy by itself. Tying it to the period
    // number lets the caption's shortcut reach that field.
    qobject_cast<QLabel *>(right->labelForField(period))->setBuddy(m_sInspectionPeriod);
    right->addRow(QStringLiteral("Perioda revizí:"), m_sRevisionPeriod);
    right->addRow(QStringLiteral("Cena za kontrolu [Kč]:"), m_sPrice);
    right->addRow(QStringLiteral("Cena za revizi [Kč]:"), m_sRevisionPrice);
    right->addRow(QString(), m_sAutomatic);
    right->addRow(QString(), m_sActive);

    m_pcoGroup = new QGroupBox(QStringLiteral(" Připojení na PCO "), page);
    m_pcoGroup->setObjectName(QStringLiteral("gbPco"));
    m_sPco = form::checkBox(QStringLiteral("nsoPco"), QStringLiteral("Systém je připojen na PCO"), m_pcoGroup);
    m_sPcoSince = newDateField(m_pcoGroup, QStringLiteral("nsoPcoOd"));
    m_sFirm = form::comboBox(QStringLiteral("nsoPcoFirma"), m_pcoGroup);
    m_sPcoCode = newLineEdit(m_pcoGroup, QStringLiteral("nsoPcoNr"), 8, 9);
    m_sPcoSubCode = newLineEdit(m_pcoGroup, QStringLiteral("nsoPcoSubNr"), 8, 9);
    m_sPcoPhone = form::checkBox(QStringLiteral("nsoPcoTel"), QStringLiteral("Telefon:"), m_pcoGroup);
    m_sPcoPhoneNumber = newLineEdit(m_pcoGroup, QStringLiteral("nsoPcoTelNr"), 64, 22);
    m_sPcoGsm = form::checkBox(QStringLiteral("nsoPcoGsm"), QStringLiteral("GSM:"), m_pcoGroup);
    m_sPcoGsmNumber = newLineEdit(m_pcoGroup, QStringLiteral("nsoPcoGsmNr"), 64, 22);
    m_sPcoRadio = form::checkBox(QStringLiteral("nsoPcoRadio"), QStringLiteral("Rádio"), m_pcoGroup);
    m_sPcoRadioCode = newLineEdit(m_pcoGroup, QStringLiteral("nsoPcoRadioCode"), 64, 22);
    // The channel boxes are the captions of their numbers.
    m_sPcoPhoneNumber->setAccessibleName(QStringLiteral("Telefon"));
    m_sPcoGsmNumber->setAccessibleName(QStringLiteral("GSM"));
    m_sPcoRadioCode->setAccessibleName(QStringLiteral("Rádio"));
    auto *pcoLeft = newForm();
    pcoLeft->addRow(QString(), m_sPco);
    pcoLeft->addRow(QStringLiteral("Připojen od:"), m_sPcoSince);
    pcoLeft->addRow(QStringLiteral("Firma:"), m_sFirm);
    pcoLeft->addRow(QStringLiteral("Kód systému:"), m_sPcoCode);
    pcoLeft->addRow(QStringLiteral("Kód subsystému:"), m_sPcoSubCode);
    auto *pcoRight = new QGridLayout;
    pcoRight->addWidget(m_sPcoPhone, 0, 0);
    pcoRight->addWidget(m_sPcoPhoneNumber, 0, 1);
    pcoRight->addWidget(m_sPcoGsm, 1, 0);
    pcoRight->addWidget(m_sPcoGsmNumber, 1, 1);
    pcoRight->addWidget(m_sPcoRadio, 2, 0);
    pcoRight->addWidget(m_sPcoRadioCode, 2, 1);
    pcoRight->setRowStretch(3, 1);
    auto *pcoLayout = new QHBoxLayout(m_pcoGroup);
    pcoLayout->addLayout(pcoLeft, 1);
    pcoLayout->addLayout(pcoRight, 1);
    // The group stays disabled until catalogueSystemChanged finds a system with a non-zero
    // monitoring capacity.
    m_pcoGroup->setEnabled(false);
    // These groups are handed to ursa::applyPcoRule on every call, so a new PCO control has to be
    // added here to take part in the rule.
    m_pcoInputs = {m_sPco,
                   {m_sPcoSince, m_sPcoCode},
                   {m_sFirm, m_sPcoPhone, m_sPcoGsm, m_sPcoRadio},
                   m_sPcoSubCode,
                   {{m_sPcoPhone, m_sPcoPhoneNumber}, {m_sPcoGsm, m_sPcoGsmNumber}, {m_sPcoRadio, m_sPcoRadioCode}}};

    connect(m_sSystem, &QComboBox::activated, this, &TFormPruvodceZakaznikem::catalogueSystemChanged);
    // Each change of the commissioning text recomputes the first inspection date.
    connect(m_sCommissioned, &QLineEdit::textChanged, this, &TFormPruvodceZakaznikem::commissioningChanged);
    // clicked is emitted only on a user's click. A PCO state copied from the master by setChecked
    // therefore keeps the master's date, while a user's tick sets today's date.
    connect(m_sPco, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked)
            m_sPcoSince->setDate(QDate::currentDate());
        applyPcoRule();
    });
    // Turning a channel on or off reapplies the rule, so the number inputs follow the boxes.
    for (QCheckBox *box : {m_sPcoPhone, m_sPcoGsm, m_sPcoRadio})
        connect(box, &QCheckBox::toggled, this, &TFormPruvodceZakaznikem::applyPcoRule);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(columns);
    layout->addWidget(m_pcoGroup);
    layout->addStretch(1);
    layout->addLayout(pageButtons(PageSystem, page));
    return page;
}

void TFormPruvodceZakaznikem::fillPickers()
{
    runReading(m_session, [this](db::Transaction &t) {
        fillCodeListPicker(m_oZone, t, CodeList::Zones);
        fillCodeListPicker(m_oDegree, t, CodeList::SecurityDegrees);
        fillCodeListPicker(m_oType, t, CodeList::ObjectTypes);
        fillCodeListPicker(m_sSystem, t, CodeList::Systems);
        fillCodeListPicker(m_sUnit, t, CodeList::Units);
        fillCodeListPicker(m_sFirm, t, CodeList::MonitoringFirms);
    });
    // m_degreeKey starts from whatever the freshly filled picker selects, in case the user never
    // picks a degree.
    m_degreeKey = selectedKey(m_oDegree);
}

void TFormPruvodceZakaznikem::showPage(WizardPage page)
{
    m_page = page;
    m_pages->setCurrentIndex(page);
    // Back is enabled only on the current page, and only past the start page. Example: a wizard
    // started at PageObject can go back from PageSystem but not from PageObject, and the customer
    // page's back button is never enabled.
    const bool afterStart = page > m_request.startPage;
    m_buttons[PageCustomer].back->setEnabled(false);
    m_buttons[PageCustomer].next->setEnabled(true);
    m_buttons[PageObject].back->setEnabled(page == PageObject && afterStart);
    m_buttons[PageObject].next->setEnabled(true);
    m_buttons[PageSystem].back->setEnabled(page == PageSystem && afterStart);
    // The system page is the last one, so its ">>" stays disabled.
    m_buttons[PageSystem].next->setEnabled(false);
    // Enter goes on with ">>" on every page but the last, where it finishes: a half
    // filled customer is never written by a key pressed in a field.
    for (int each = PageCustomer; each <= PageSystem; ++each) {
        m_buttons[each].next->setDefault(each == page && page != PageSystem);
        m_buttons[each].finish->setDefault(each == page && page == PageSystem);
    }
    // The first input of the page takes the typing.
    QWidget *first = page == PageCustomer ? static_cast<QWidget *>(m_c.name())
                     : page == PageObject ? static_cast<QWidget *>(m_o.name())
                                          : static_cast<QWidget *>(m_sSystem);
    first->setFocus();
}

void TFormPruvodceZakaznikem::goNext()
{
    // Validating the page and reading for the next page share one transaction.
    runReading(m_session, [this](db::Transaction &t) {
        if (m_page == PageCustomer) {
            if (validate(t, PageCustomer))
                showPage(PageObject);
            loadObject(t);
        } else if (m_page == PageObject && validate(t, PageObject)) {
            // Each entry into the system page prepares it again, so the fields prepareSystemPage
            // sets replace what was typed there before going back.
            showPage(PageSystem);
            prepareSystemPage(t);
        }
    });
}

void TFormPruvodceZakaznikem::goBack()
{
    // The wizard never goes back past the page it started on.
    if (m_page > m_request.startPage)
        showPage(WizardPage(m_page - 1));
}

void TFormPruvodceZakaznikem::copyCustomerToObject()
{
    // Only the shared address fields are copied across; the object's pickers and boxes stay as
    // they are.
    Address customer;
    m_c.read(customer);
    m_o.show(customer);
}

void TFormPruvodceZakaznikem::loadCustomer(db::Transaction &transaction)
{
    // A key of 0 or less is a new customer with nothing to show. A key with no row leaves the page
    // as it is.
    if (m_customerKey <= 0)
        return;
    const std::optional<CustomerRecord> c = readCustomer(transaction, m_customerKey);
    if (!c)
        return;
    m_c.show(*c);
    m_cIco->setText(c->ico);
    m_cDic->setText(c->dic);
}

void TFormPruvodceZakaznikem::loadObject(db::Transaction &transaction)
{
    // A source object from the request takes precedence over the object key, so its data prefill
    // the page.
    const int key = m_request.sourceObjectNode ? nodeTag(m_request.sourceObjectNode).key : m_objectKey;
    if (key <= 0)
        return;
    const std::optional<ObjectRecord> o = readObject(transaction, key);
    if (!o)
        return;
    m_o.show(*o);
    m_oContract->setChecked(o->contract);
    m_oActive->setChecked(o->active);
    // A record with no zone or degree selects key 0.
    selectByKey(m_oZone, o->zone.value_or(0));
    // The object type is not taken over: a new object gets the type chosen here.
    m_degreeKey = o->securityDegree.value_or(0);
    selectByKey(m_oDegree, m_degreeKey);
}

void TFormPruvodceZakaznikem::prepareSystemPage(db::Transaction &t)
{
    if (m_request.subsystemMode()) {
        // A subsystem starts as a copy of its master; planning is chosen anew.
        m_firstInspectionCount = 0;
        m_firstInspectionUnit = 0;
        // With no master row, the copied fields keep what they held and only the commissioning
        // date is set below.
        if (const std::optional<InstalledSystemRecord> master = readInstalledSystem(t, m_masterKey)) {
            selectByKey(m_sSystem, master->system.value_or(0));
            m_sDescription->setPlainText(master->description);
            m_sNote->setPlainText(master->note);
            m_sInspectionPeriod->setText(QString::number(master->inspectionPeriod));
            m_sRevisionPeriod->setText(QString::number(master->revisionPeriod));
            selectByKey(m_sUnit, master->unit.value_or(0));
            m_sPrice->setText(priceInputText(master->price));
            m_sRevisionPrice->setText(priceInputText(master->revisionPrice));
            m_sPco->setChecked(master->pco);
            // Connection details are copied only from a connected master, and each channel's
            // number only when that channel is on.
            if (master->pco) {
                m_sPcoSince->setDate(master->pcoSince);
                selectByKey(m_sFirm, master->pcoFirm.value_or(0));
                m_sPcoCode->setText(master->pcoCode);
                m_sPcoSubCode->setText(master->pcoSubCode);
                m_sPcoPhone->setChecked(master->pcoPhone);
                m_sPcoGsm->setChecked(master->pcoGsm);
                m_sPcoRadio->setChecked(master->pcoRadio);
                m_sPcoPhoneNumber->setText(master->pcoPhone ? master->pcoPhoneNumber : QString());
                m_sPcoGsmNumber->setText(master->pcoGsm ? master->pcoGsmNumber : QString());
                m_sPcoRadioCode->setText(master->pcoRadio ? master->pcoRadioCode : QString());
            }
        }
        m_sCommissioned->setDate(QDate::currentDate());
    } else {
        // The defaults come from the degree now selected on the object page; a degree with no row
        // gives zeros.
        m_degreeKey = selectedKey(m_oDegree);
        const SecurityDegreeDefaults defaults = securityDegreeDefaults(t, m_degreeKey);
        m_firstInspectionCount = defaults.firstInspection;
        m_firstInspectionUnit = defaults.firstInspectionUnit;
        m_sCommissioned->setDate(QDate::currentDate());
        m_sInspectionPeriod->setText(QString::number(defaults.inspectionPeriod));
        m_sRevisionPeriod->setText(QString::number(defaults.revisionPeriod));
        selectByKey(m_sUnit, defaults.unit.value_or(0));
        // Prices start at 0, because the degree's defaults carry no prices.
        m_sPrice->setText(QStringLiteral("0"));
        m_sRevisionPrice->setText(QStringLiteral("0"));
    }
    // The first inspection date, and then the type and PCO state, are derived from the values just
    // filled. Both calls run in either mode, even when the master was not found.
    commissioningChanged();
    catalogueSystemChanged();
}

void TFormPruvodceZakaznikem::catalogueSystemChanged()
{
    const int systemKey = selectedKey(m_sSystem);
    // A failed reading leaves the capacity at 0. Like a system with no capacity, that unchecks PCO
    // and disables its group.
    if (!runReading(m_session, [&](db::Transaction &t) {
            m_sType->setText(systemTypeAbbreviation(t, systemKey));
            m_capacity = monitoringCapacity(t, systemKey);
        }))
        m_capacity = 0;
    if (m_capacity == 0)
        m_sPco->setChecked(false);
    m_pcoGroup->setEnabled(m_capacity != 0);
    // The rule runs after PCO may have been unchecked, so it sees the final state.
    applyPcoRule();
}

void TFormPruvodceZakaznikem::commissioningChanged()
{
    const QDate commissioned = m_sCommissioned->date();
    // While the text is not a valid date, the first inspection keeps its last value.
    if (commissioned.isValid())
        m_sFirstInspection->setDate(addPeriod(m_firstInspectionCount, m_firstInspectionUnit, commissioned));
}

void TFormPruvodceZakaznikem::applyPcoRule()
{
    ursa::applyPcoRule(m_pcoInputs, m_capacity, true);
}

CustomerRecord TFormPruvodceZakaznikem::customerInput() const
{
    CustomerRecord c;
    m_c.read(c);
    c.ico = m_cIco->text();
    c.dic = m_cDic->text();
    // A customer written by the wizard is always active.
    c.active = true;
    return c;
}

ObjectRecord TFormPruvodceZakaznikem::objectInput() const
{
    const auto key = [](const QComboBox *picker) {
        const int k = selectedKey(picker);
        // A negative key, as from a picker with nothing selected, becomes no value rather than a
        // key.
        return k < 0 ? std::nullopt : std::optional<int>(k);
    };
    ObjectRecord o;
    m_o.read(o);
    o.zone = key(m_oZone);
    o.securityDegree = key(m_oDegree);
    o.type = key(m_oType);
    o.contract = m_oContract->isChecked();
    o.active = m_oActive->isChecked();
    return o;
}

InstalledSystemInput TFormPruvodceZakaznikem::systemInput() const
{
    const auto key = [](const QComboBox *picker) {
        const int k = selectedKey(picker);
        return k < 0 ? std::nullopt : std::optional<int>(k);
    };
    InstalledSystemInput s;
    s.system = key(m_sSystem);
    s.commissioned = m_sCommissioned->enteredText();
    s.inspectionPeriod = m_sInspectionPeriod->text();
    s.revisionPeriod = m_sRevisionPeriod->text();
    s.unit = key(m_sUnit);
    s.price = m_sPrice->text();
    s.revisionPrice = m_sRevisionPrice->text();
    s.description = m_sDescription->toPlainText();
    s.note = m_sNote->toPlainText();
    s.automaticPlanning = m_sAutomatic->isChecked();
    // The row stores cancellation while the page shows activity, hence the negation.
    s.cancelled = !m_sActive->isChecked();
    s.pco = m_sPco->isChecked();
    s.pcoSince = m_sPcoSince->enteredText();
    s.pcoFirm = key(m_sFirm);
    s.pcoCode = m_sPcoCode->text();
    s.pcoSubCode = m_sPcoSubCode->text();
    s.pcoPhone = m_sPcoPhone->isChecked();
    s.pcoGsm = m_sPcoGsm->isChecked();
    s.pcoRadio = m_sPcoRadio->isChecked();
    s.pcoPhoneNumber = m_sPcoPhoneNumber->text();
    s.pcoGsmNumber = m_sPcoGsmNumber->text();
    s.pcoRadioCode = m_sPcoRadioCode->text();
    return s;
}

bool TFormPruvodceZakaznikem::validate(db::Transaction &transaction, WizardPage page)
{
    std::optional<QString> refusal;
    switch (page) {
    case PageCustomer:
        refusal = customerPageRefusal(transaction, customerInput());
        break;
    case PageObject:
        refusal = objectPageRefusal(objectInput());
        break;
    case PageSystem:
        // The system page is also checked against the first inspection text and the master key.
        refusal = systemPageRefusal(transaction, systemInput(), m_sFirstInspection->enteredText(), m_masterKey);
        break;
    }
    if (refusal)
        m_session.messages().notice(*refusal, QString(), Messages::Icon::Error);
    return !refusal;
}

void TFormPruvodceZakaznikem::finish()
{
    // Inputs are first checked for storable text, without touching the database.
    if (!checkStorableInputs(this, m_session.messages()))
        return;
    bool valid = false;
    // Only the current page is validated here, because every earlier page passed validate when
    // ">>" left it. A reading that fails counts as a refusal.
    if (!runReading(m_session, [&](db::Transaction &t) { valid = validate(t, m_page); }) || !valid)
        return;
    WizardRows rows;
    // Example: started at PageObject, now on PageSystem, with writeObject and writeSystem set. The
    // rows then hold an object and a system, and customerKey names the existing customer. Pages
    // after the current one are never written, even if they were filled before going back.
    for (int page = m_request.startPage; page <= m_page; ++page) {
        if (page == PageCustomer && m_request.writeCustomer)
            rows.customer = customerInput();
        else if (page == PageObject && m_request.writeObject)
            rows.object = objectInput();
        else if (page == PageSystem && m_request.writeSystem)
            rows.system = systemInput();
    }
    rows.customerKey = m_customerKey;
    rows.objectKey = m_objectKey;
    rows.masterKey = m_masterKey;
    // With no system selected, the name passed to the write callback is empty.
    const QString systemName = m_sSystem->currentIndex() >= 0 ? m_sSystem->currentText() : QString();
    // After a failure nothing was written: the pages keep what the user typed.
    if (m_write && m_write(rows, systemName))
        accept();
}

} // namespace ursa
