/*
 * Builds and runs the inspection editing dialog. The constructor lays out the editable inspection
 * group beside read-only system, customer and object groups and applies the access level to the
 * price row, planned date, type and OK button. It then loads the row at once: load fills both
 * pickers and reads the detail in one transaction, and showDetail copies it into the fields and
 * keeps it as m_loadedRow. The performed date and the performed box keep each other in step
 * through a guard flag. ok validates the price and both dates, builds an InspectionEdit and hands
 * it with m_loadedRow to saveInspectionEdit, closing only on Written or Missing.
 */
#include "inspections/formeditacekontroly.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "data/codelist.h"
#include "data/datefield.h"
#include "data/dates.h"
#include "data/pickers.h"
#include "data/texttests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <algorithm>

namespace ursa {

namespace {

// Note limit in characters, enforced while typing by limitTextLength below.
const int noteLimit = 2048;
// Room for the Czech form of a price of up to seven digits in crowns ("9 999 999,99").
const int priceLimit = priceInputLength(7);

QString customerHint()
{
    return QStringLiteral("Tento údaj lze měnit pouze v přehledu zákazníků.");
}

DateField *dateField(const QString &name, QWidget *parent)
{
    auto *field = new DateField(parent);
    field->setObjectName(name);
    return field;
}

// Blank means nothing entered at all, which the checks in ok() tell apart from text that is not a
// valid date.
bool isBlank(const DateField *field)
{
    return field->enteredText().isEmpty();
}

// The date in the field; invalid while it is empty, incomplete or not a date.
QDate typedDate(const DateField *field)
{
    return field->date();
}

// "Název:" and "Adresa:" in three lines, read-only, in a group of its own.
QGroupBox *nameAndAddressGroup(const QString &title, const QString &prefix, QLineEdit *&name, QLineEdit *(&address)[3],
                               QWidget *parent)
{
    // name and the three address pointers are written back through the references, so the caller's
    // members point at the fields created here, owned by the group.
    auto *group = new QGroupBox(title, parent);
    auto *rows = new QFormLayout(group);
    name = form::readOnlyField(prefix + QStringLiteral("Nazev"), customerHint(), group);
    rows->addRow(QStringLiteral("Název:"), name);
    auto *lines = new QVBoxLayout;
    for (int line = 0; line < 3; ++line) {
        address[line] = form::readOnlyField(prefix + QStringLiteral("Adresa%1").arg(line + 1), customerHint(), group);
        address[line]->setAccessibleName(QStringLiteral("Adresa, řádek %1").arg(line + 1));
        lines->addWidget(address[line]);
    }
    auto *addressLabel = new QLabel(QStringLiteral("Adresa:"), group);
    // The label's buddy is the first address line, so the "Adresa:" label leads to line one.
    addressLabel->setBuddy(address[0]);
    rows->addRow(addressLabel, lines);
    return group;
}

} // namespace

// Both access flags are read once here; a level change while the dialog is open does not affect
// it.
TFormEditaceKontroly::TFormEditaceKontroly(Session &session, int key, const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_key(key)
    , m_limited(accessRules(session.state().accessLevel).inspectionEditLimited)
    , m_pricesShown(accessRules(session.state().accessLevel).pricesShown)
{
    setObjectName(QStringLiteral("TFormEditaceKontroly"));
    setWindowTitle(caption);

    auto *inspection = new QGroupBox(QStringLiteral("Kontrola"), this);
    m_inspectionForm = new QFormLayout(inspection);
    buildInspectionGroup(m_inspectionForm);

    auto *system = new QGroupBox(QStringLiteral("Systém"), this);
    auto *systemForm = new QFormLayout(system);
    m_system = form::readOnlyField(QStringLiteral("edSystem"), customerHint(), system);
    m_typSystemu = form::readOnlyField(QStringLiteral("edTypSystemu"), customerHint(), system);
    m_popis = form::readOnlyText(QStringLiteral("memoPopisSystemu"), 0, system);
    m_popis->setToolTip(QStringLiteral("Popis systému lze editovat pouze v přehledu instalací."));
    m_popis->setMaximumHeight(m_popis->fontMetrics().height() * 4);
    systemForm->addRow(QStringLiteral("Systém:"), m_system);
    systemForm->addRow(QStringLiteral("Typ systému:"), m_typSystemu);
    systemForm->addRow(QStringLiteral("Popis:"), m_popis);

    auto *customer =
        nameAndAddressGroup(QStringLiteral("Zákazník"), QStringLiteral("edZak"), m_zakNazev, m_zakAdresa, this);
    auto *object =
        nameAndAddressGroup(QStringLiteral("Objekt"), QStringLiteral("edObj"), m_objNazev, m_objAdresa, this);

    m_ok = form::button(QStringLiteral("ButtonOK"), QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    auto *storno = form::button(QStringLiteral("ButtonStorno"), QStringLiteral("Storno"), this);
    connect(m_ok, &QPushButton::clicked, this, &TFormEditaceKontroly::ok);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(storno);

    auto *right = new QVBoxLayout;
    right->addWidget(system);
    right->addWidget(customer);
    right->addWidget(object);
    right->addStretch();
    auto *columns = new QHBoxLayout;
    columns->addWidget(inspection);
    columns->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // Levels without prices see no price; the inspections-only levels keep the planned
    // date and the type (the save refuses such changes whatever road they come by).
    m_inspectionForm->setRowVisible(m_cena, m_pricesShown);
    if (m_limited) {
        m_datumPlan->setEnabled(false);
        m_typ->setEnabled(false);
    }
    // A read-only level never writes, whoever opens the dialog.
    m_ok->setEnabled(!session.state().readOnly);

    // Loaded last, after every widget exists, since showDetail writes into all of them.
    load(key);

    // The width is fixed to the layout's hint while the height only has a minimum, so the dialog
    // can be made taller but not wider.
    setFixedWidth(sizeHint().width());
    setMinimumHeight(sizeHint().height());
}

void TFormEditaceKontroly::buildInspectionGroup(QFormLayout *rows)
{
    // rows was created on the inspection group, so the fields made here are owned by that group.
    QWidget *group = rows->parentWidget();
    m_datumPlan = dateField(QStringLiteral("edDatumPlan"), group);
    m_datumProvedena = dateField(QStringLiteral("edDatumProvedena"), group);
    m_typ = form::comboBox(QStringLiteral("cbTypKontroly"), group);
    m_poznamka = new QPlainTextEdit(group);
    m_poznamka->setObjectName(QStringLiteral("memoPoznamka"));
    m_poznamka->setMinimumHeight(m_poznamka->fontMetrics().height() * 5);
    // The note holds at most 2048 characters: what is typed beyond is dropped.
    limitTextLength(m_poznamka, noteLimit);
    setTabMovesFocus(m_poznamka);
    m_pracovnik = form::comboBox(QStringLiteral("cbPracovnik"), group);
    m_cena = form::lineEdit(QStringLiteral("edCena"), priceLimit, group);
    m_cena->setFixedWidth(m_cena->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 14);
    // Shows AUTOGENER only: nothing the dialog writes depends on it.
    m_generAut = form::checkBox(QStringLiteral("cbGenerAut"), QStringLiteral("Generována automaticky"), group);
    m_generAut->setEnabled(false);
    m_provedena = form::checkBox(QStringLiteral("cbProvedena"), QStringLiteral("Kontrola je provedena"), group);

    rows->addRow(QStringLiteral("Naplánována na:"), m_datumPlan);
    rows->addRow(QStringLiteral("Provedena:"), m_datumProvedena);
    rows->addRow(QStringLiteral("Typ kontroly:"), m_typ);
    rows->addRow(QStringLiteral("Poznámka ke kontrole:"), m_poznamka);
    rows->addRow(QStringLiteral("Pracovník:"), m_pracovnik);
    rows->addRow(QStringLiteral("Cena za kontrolu:"), m_cena);
    rows->addRow(m_generAut);
    rows->addRow(m_provedena);

    // These signals also fire while showDetail fills the fields; both handlers return while
    // m_loaded is still false, and ignore each other's echoes through m_syncing.
    connect(m_datumProvedena, &QLineEdit::textChanged, this, &TFormEditaceKontroly::performedDateChanged);
    connect(m_provedena, &QCheckBox::toggled, this, &TFormEditaceKontroly::performedToggled);
}

void TFormEditaceKontroly::load(int key)
{
    // The pickers are filled before the detail is read, in the same transaction, so showDetail can
    // select the stored technician and type.
    const auto detail = readValue(m_session, [&](db::Transaction &transaction) {
        fillCodeListPicker(m_pracovnik, transaction, CodeList::Technicians, PickerText::Usual, true);
        fillCodeListPicker(m_typ, transaction, CodeList::InspectionTypes, PickerText::Abbreviation);
        return readInspectionDetail(transaction, key);
    });
    // A failed read leaves m_loaded false, so the caller must not run the dialog.
    if (!detail)
        return;
    if (!*detail) {
        m_missing = true;
        reportMissingRecord(m_session.messages());
        return;
    }
    showDetail(**detail);
    m_loaded = true;
}

void TFormEditaceKontroly::showDetail(const InspectionDetail &detail)
{
    const InspectionRow &stored = detail.stored;
    // Kept as shown so ok() can give the save the row the user started from, and so ticking
    // "provedena" can restore the stored performed date.
    m_loadedRow = stored;
    m_datumPlan->setText(dateText(stored.datum));
    // An invalid stored performed date shows as an empty field rather than as text.
    m_datumProvedena->setText(stored.datump.isValid() ? dateText(stored.datump) : QString());
    selectByKey(m_pracovnik, stored.pracovnik);
    selectByKey(m_typ, stored.typ);
    const QString price = priceInputText(stored.cena);
    // A stored price longer than the field allows is shown whole, never cut.
    m_cena->setMaxLength(std::max(priceLimit, int(price.size())));
    m_cena->setText(price);
    m_poznamka->setPlainText(stored.pozn);
    m_system->setText(detail.systemName);
    m_typSystemu->setText(detail.systemType);
    m_popis->setPlainText(detail.systemDescription);
    m_zakNazev->setText(detail.customerName);
    m_objNazev->setText(detail.objectName);
    for (int line = 0; line < 3; ++line) {
        m_zakAdresa[line]->setText(detail.customerAddress[line]);
        m_objAdresa[line]->setText(detail.objectAddress[line]);
    }
    m_generAut->setChecked(stored.autogener);
    m_provedena->setChecked(stored.hotovo);
    // The type of an automatic inspection cannot be changed.
    if (stored.autogener)
        m_typ->setEnabled(false);
}

void TFormEditaceKontroly::performedDateChanged()
{
    // A complete, valid date ticks the box and an emptied field unticks it; incomplete or invalid
    // text leaves the box as it is.
    if (!m_loaded || m_syncing)
        return;
    // Set for this call only, so the toggled signal raised by setChecked returns at once instead
    // of rewriting the date being typed.
    const QScopedValueRollback guard(m_syncing, true);
    if (typedDate(m_datumProvedena).isValid())
        m_provedena->setChecked(true);
    else if (isBlank(m_datumProvedena))
        m_provedena->setChecked(false);
}

void TFormEditaceKontroly::performedToggled(bool checked)
{
    if (!m_loaded || m_syncing)
        return;
    const QScopedValueRollback guard(m_syncing, true);
    // Unticking clears the date; ticking restores the stored performed date, or today from m_clock
    // when none was stored.
    if (!checked)
        m_datumProvedena->clear();
    else
        m_datumProvedena->setText(dateText(m_loadedRow.datump.isValid() ? m_loadedRow.datump : m_clock()));
}

void TFormEditaceKontroly::ok()
{
    Messages &messages = m_session.messages();
    // Inputs that cannot be stored stop the save before anything else is checked; the dialog stays
    // open.
    if (!checkStorableInputs(this, messages))
        return;
    InspectionEdit edit;
    edit.key = m_key;
    // The hidden price field's text is never parsed: the loaded price goes back unchanged.
    if (!m_pricesShown) {
        edit.cena = m_loadedRow.cena; // not shown, not the user's to change
    } else {
        // An empty result means the text could not be read as a price; the notice is shown and the
        // input stays.
        edit.cena = parsePrice(m_cena->text());
        if (!edit.cena) {
            messages.notice(QStringLiteral("Cena za kontrolu je zadána chybně."));
            return;
        }
    }
    edit.datum = typedDate(m_datumPlan);
    // A blank planned date passes as an invalid QDate; only text that is not a date is refused.
    if (!edit.datum.isValid() && !isBlank(m_datumPlan)) {
        messages.notice(QStringLiteral("Datum plánované kontroly je zadáno chybně."), QString(), Messages::Icon::Error);
        return;
    }
    // A performed date that is typed but is no date ("31.06.2026") is refused whether the
    // box is ticked or not: it must never leave the visit planned without a word.
    const QDate performed = typedDate(m_datumProvedena);
    if (!performed.isValid() && !isBlank(m_datumProvedena)) {
        messages.notice(QStringLiteral("Datum provedení kontroly je zadáno chybně."), QString(), Messages::Icon::Error);
        return;
    }
    // An unticked box discards any typed performed date; a ticked box with an empty field sends an
    // invalid date.
    edit.hotovo = m_provedena->isChecked();
    edit.datump = edit.hotovo ? performed : QDate();
    edit.typ = selectedKey(m_typ);
    edit.pracovnik = selectedKey(m_pracovnik);
    edit.pozn = m_poznamka->toPlainText();

    // Written field by field: what another workstation changed since the dialog was
    // opened stays, and the list shows the row as stored.
    const InspectionSave saved = saveInspectionEdit(m_session, m_loadedRow, edit);
    // Written keeps the stored row and names for the list and accepts; Missing sets
    // recordMissing() and rejects; any other outcome keeps the dialog open.
    switch (saved.outcome) {
    case WorkOutcome::Written:
        m_saved = saved.saved;
        m_savedNames = saved.names;
        accept();
        return;
    case WorkOutcome::Missing:
        m_missing = true;
        reject();
        return;
    default:
        return; // the message has been shown; the user's input stays
    }
}

} // namespace ursa
