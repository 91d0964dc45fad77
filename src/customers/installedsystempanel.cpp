/*
 * Edits one installed system of the customer tree as a RecordPanel. The constructor builds the
 * catalogue form, the PCO group, the description and note tabs and a row of hand-off buttons, then
 * registers the inputs so that edits are noticed. showRecord fills every input from the stored
 * row, derives m_capacity and re-applies the PCO rule. systemChanged recomputes the type and
 * capacity when another catalogue system is picked. saveRecord collects the inputs, checks and
 * writes them, then renames, re-sorts and re-icons the node. m_loaded holds the last stored
 * record, so prices hidden from the access level are written back unchanged.
 */
#include "customers/installedsystempanel.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "customers/cataloguelookups.h"
#include "customers/customertreenodes.h"
#include "customers/formpcofirma.h"
#include "customers/installedsystemrecord.h"
#include "customers/panelwidgets.h"
#include "customers/pcoinputs.h"
#include "customers/treeicons.h"
#include "data/dates.h"
#include "data/pickers.h"
#include "data/texttests.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>

namespace ursa {

namespace {

// Puts the widgets left to right and ends with a stretch, so they keep their natural width at the
// left; the caller adds the returned layout to its own.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *layout = new QHBoxLayout;
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return layout;
}

} // namespace

InstalledSystemPanel::InstalledSystemPanel(Session &session, MainServices &services, QTreeWidget *tree, QWidget *parent)
    : RecordPanel(session, services, tree, LevelSystem, QStringLiteral("Instalovaný systém"), QStringLiteral("Sysobj"),
                  parent)
{
    setObjectName(QStringLiteral("GroupSysobj"));

    auto *columns = new QHBoxLayout;
    columns->addWidget(buildCatalogueForm(), 1);
    columns->addWidget(buildPcoGroup(), 0, Qt::AlignTop);
    contentLayout()->addLayout(columns);
    contentLayout()->addWidget(buildNotes());
    contentLayout()->addLayout(buildHandOffs());

    // While a record is being loaded, changes of the picker are ignored, so showing a record
    // neither rereads the type nor marks it edited.
    connect(m_system, &QComboBox::currentIndexChanged, this, [this] {
        if (!isLoading())
            systemChanged();
    });
    // Each PCO box re-applies the rule at once, so the inputs that depend on it enable and disable
    // as it is toggled.
    for (QCheckBox *box : {m_pco, m_pcoPhone, m_pcoGsm, m_pcoRadio})
        connect(box, &QCheckBox::toggled, this, &InstalledSystemPanel::applyPcoRule);
    connect(m_firmDetails, &QPushButton::clicked, this, &InstalledSystemPanel::showFirmDetails);

    // The inspection lists show the description (and the catalogue system, whose
    // change handler marks the lists itself).
    addInput(m_system);
    track(m_description, Lists::Reload);
    // The static_casts compile only because DateField derives from QLineEdit; they let the date
    // fields share this list with the plain edits.
    for (QLineEdit *edit : {static_cast<QLineEdit *>(m_commissioned), m_inspectionPeriod, m_revisionPeriod, m_price,
                            m_revisionPrice, static_cast<QLineEdit *>(m_pcoSince), m_pcoCode, m_pcoSubCode,
                            m_pcoPhoneNumber, m_pcoGsmNumber, m_pcoRadioCode})
        track(edit);
    track(m_unit);
    track(m_pcoFirm);
    track(m_note);
    for (QCheckBox *box : {m_automatic, m_cancelled, m_pco, m_pcoPhone, m_pcoGsm, m_pcoRadio})
        track(box);

    // Stays disabled until showRecord finds an EZS system that is not a subsystem.
    m_zones->setEnabled(false);
    // Runs with m_capacity still 0, so the PCO inputs start out restricted until a record is
    // shown.
    applyPcoRule();
}

QWidget *InstalledSystemPanel::buildCatalogueForm()
{
    auto *widget = new QWidget(this);
    m_system = newPicker(this, QStringLiteral("soSystem"), 24);
    m_type = lineEdit(QStringLiteral("soTyp"), 8, 8);
    // Read-only because showRecord and systemChanged fill it from the catalogue system.
    m_type->setReadOnly(true);
    m_subsystemLabel = new QLabel(QStringLiteral("Pouze subsystém!"), this);
    m_subsystemLabel->setObjectName(QStringLiteral("LabelSubsystem"));
    m_subsystemLabel->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Shown by showRecord only when the record has a master system.
    m_subsystemLabel->hide();
    m_commissioned = newDateField(this, QStringLiteral("soUvedeni"));
    m_inspectionPeriod = digitEdit(QStringLiteral("soPerKontrol"), 9, 5);
    m_unit = newPicker(this, QStringLiteral("soJednotky"), 8);
    m_revisionPeriod = digitEdit(QStringLiteral("soPerRevizi"), 9, 5);
    // The column holds up to 13 digits in crowns.
    m_price = newPriceEdit(this, QStringLiteral("soCena"), 13, 11);
    m_revisionPrice = newPriceEdit(this, QStringLiteral("soCenaR"), 13, 11);
    m_automatic = form::checkBox(QStringLiteral("soAuto"), QStringLiteral("Automaticky plánovat kontroly"), this);
    m_cancelled = form::checkBox(QStringLiteral("soDisabled"), QStringLiteral("Systém zrušen (odinstalován)"), this);
    m_lastDate = lineEdit(QStringLiteral("soPosledniKont"), 10, 10);
    m_lastType = lineEdit(QStringLiteral("soPosledniKontTyp"), 64, 22);
    m_nextDate = lineEdit(QStringLiteral("soDalsiKont"), 10, 10);
    m_nextType = lineEdit(QStringLiteral("soDalsiKontTyp"), 64, 22);
    // These four are never saved; showRecord fills them from the last inspection and the next one.
    for (QLineEdit *edit : {m_lastDate, m_lastType, m_nextDate, m_nextType})
        edit->setReadOnly(true);
    m_lastLabel = new QLabel(QStringLiteral("Poslední kontrola:"), this);
    m_lastLabel->setObjectName(QStringLiteral("LabelPosledniKont"));
    // Lets eventFilter see clicks on this label.
    m_lastLabel->installEventFilter(this);

    auto *form = newForm();
    // Kept so that showPrices can hide the two price rows.
    m_catalogueForm = form;
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("Systém:"), m_system);
    form->addRow(QStringLiteral("Typ:"), row({m_type, m_subsystemLabel}));
    form->addRow(QStringLiteral("Uvedení do provozu:"), m_commissioned);
    form->addRow(QStringLiteral("Perioda kontrol:"), row({m_inspectionPeriod, m_unit}));
    form->addRow(QStringLiteral("Perioda revizí:"), m_revisionPeriod);
    form->addRow(QStringLiteral("Cena za kontrolu [Kč]:"), m_price);
    form->addRow(QStringLiteral("Cena za revizi [Kč]:"), m_revisionPrice);
    form->addRow(QString(), m_automatic);
    form->addRow(QString(), m_cancelled);
    form->addRow(m_lastLabel, row({m_lastDate, m_lastType}));
    form->addRow(QStringLiteral("Další kontrola:"), row({m_nextDate, m_nextType}));
    widget->setLayout(form);
    return widget;
}

QWidget *InstalledSystemPanel::buildPcoGroup()
{
    auto *group = new QGroupBox(QStringLiteral("PCO"), this);
    group->setObjectName(QStringLiteral("GroupPco"));
    m_pco = form::checkBox(QStringLiteral("soPco"), QStringLiteral("Připojen na PCO"), this);
    m_pcoSince = newDateField(this, QStringLiteral("soPcoOd"));
    m_pcoFirm = newPicker(this, QStringLiteral("soPcoFirma"), 18);
    m_firmDetails = form::button(QStringLiteral("ButtonPcoFirmaSysobj"), QStringLiteral("Podrobnosti"), this);
    m_pcoCode = lineEdit(QStringLiteral("soPcoNr"), 8, 9);
    m_pcoSubCode = lineEdit(QStringLiteral("soPcoSubNr"), 8, 9);
    m_pcoPhone = form::checkBox(QStringLiteral("soPcoTel"), QStringLiteral("Telefon"), this);
    m_pcoPhoneNumber = lineEdit(QStringLiteral("soPcoTelNr"), 64, 18);
    m_pcoGsm = form::checkBox(QStringLiteral("soPcoGsm"), QStringLiteral("GSM"), this);
    m_pcoGsmNumber = lineEdit(QStringLiteral("soPcoGsmNr"), 64, 18);
    m_pcoRadio = form::checkBox(QStringLiteral("soPcoRadio"), QStringLiteral("Rádio"), this);
    m_pcoRadioCode = lineEdit(QStringLiteral("soPcoRadioCode"), 64, 18);

    auto *form = newForm();
    // A single widget in addRow spans both columns of the form.
    form->addRow(m_pco);
    form->addRow(QStringLiteral("Od:"), m_pcoSince);
    form->addRow(QStringLiteral("Firma:"), m_pcoFirm);
    form->addRow(QString(), row({m_firmDetails}));
    form->addRow(QStringLiteral("Kód systému:"), m_pcoCode);
    form->addRow(QStringLiteral("Kód subsystému:"), m_pcoSubCode);
    form->addRow(m_pcoPhone, m_pcoPhoneNumber);
    form->addRow(m_pcoGsm, m_pcoGsmNumber);
    form->addRow(m_pcoRadio, m_pcoRadioCode);
    group->setLayout(form);
    return group;
}

QWidget *InstalledSystemPanel::buildNotes()
{
    m_notes = new QTabWidget(this);
    m_notes->setObjectName(QStringLiteral("PageControlPopis"));
    m_description = new QPlainTextEdit(m_notes);
    m_description->setObjectName(QStringLiteral("soPopis"));
    // The description accepts at most 2048 characters.
    limitTextLength(m_description, 2048);
    m_note = new QPlainTextEdit(m_notes);
    m_note->setObjectName(QStringLiteral("soPoznamka"));
    m_notes->addTab(m_description, QStringLiteral("Popis"));
    m_notes->addTab(m_note, QStringLiteral("Poznámka"));
    m_notes->setMinimumHeight(90);
    m_notes->setMaximumHeight(140);
    return m_notes;
}

QLayout *InstalledSystemPanel::buildHandOffs()
{
    m_history = form::button(QStringLiteral("Button30"), QStringLiteral("Historie systému"), this);
    m_plan = form::button(QStringLiteral("Button31"), QStringLiteral("Naplánovat kontrolu"), this);
    m_zones = form::button(QStringLiteral("Button6"), QStringLiteral("Zóny EZS"), this);
    m_subsystems = form::button(QStringLiteral("Button44"), QStringLiteral("Přiřazení subsystémů"), this);

    // Each hand-off button reads the current node when clicked and does nothing when there is
    // none.
    connect(m_history, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem *node = currentNode())
            emit systemHistoryRequested(nodeTag(node).key);
    });
    connect(m_plan, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem *node = currentNode();
        // Planning and subsystem assignment also require editing rights; applyEditingAllowed
        // disables the same two buttons.
        if (node && isEditingAllowed())
            emit inspectionWizardRequested(keyAtLevel(node, LevelCustomer), keyAtLevel(node, LevelObject),
                                           nodeTag(node).key);
    });
    connect(m_zones, &QPushButton::clicked, this, [this] {
        if (QTreeWidgetItem *node = currentNode())
            emit zonesRequested(nodeTag(node).key, m_system->currentText());
    });
    connect(m_subsystems, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem *node = currentNode();
        if (node && isEditingAllowed())
            emit subsystemsRequested(nodeTag(node).key);
    });
    return row({m_history, m_plan, m_zones, m_subsystems});
}

void InstalledSystemPanel::applyEditingAllowed(bool allowed)
{
    m_plan->setEnabled(allowed);
    m_subsystems->setEnabled(allowed);
    // The PCO rule depends on isEditingAllowed, so it has to be re-applied whenever the rights
    // change.
    applyPcoRule();
}

bool InstalledSystemPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Releasing the mouse over "Poslední kontrola:" asks for the planned-inspection filters to be
    // cleared; the event is still passed on to RecordPanel.
    if (watched == m_lastLabel && event->type() == QEvent::MouseButtonRelease)
        emit plannedFiltersClearRequested();
    return RecordPanel::eventFilter(watched, event);
}

bool InstalledSystemPanel::showRecord(int key)
{
    // Everything is read in the session's main transaction.
    std::optional<InstalledSystemRecord> found = readInstalledSystem(m_session.tMain(), key);
    if (!found) {
        // A system whose catalogue entry is gone shows its own columns all the same.
        found = readInstalledSystemRow(m_session.tMain(), key);
        // When neither read finds the key, the inputs are left untouched and false is returned.
        if (!found)
            return false;
    }
    const InstalledSystemRecord &s = *found;
    // saveRecord passes m_loaded to saveInstalledSystem, and uses its prices when the level hides
    // them.
    m_loaded = s;
    m_system->showKey(s.system);
    m_type->setText(s.systemType);
    m_commissioned->setDate(s.commissioned);
    m_inspectionPeriod->setText(QString::number(s.inspectionPeriod));
    m_revisionPeriod->setText(QString::number(s.revisionPeriod));
    m_unit->showKey(s.unit);
    showPrices(s);
    m_description->setPlainText(s.description);
    m_note->setPlainText(s.note);
    // Every record opens on the "Popis" tab.
    m_notes->setCurrentIndex(0);
    m_pcoSince->setDate(s.pcoSince);
    m_pcoFirm->showKey(s.pcoFirm);
    m_pcoCode->setText(s.pcoCode);
    m_pcoSubCode->setText(s.pcoSubCode);
    m_pcoPhoneNumber->setText(s.pcoPhoneNumber);
    m_pcoGsmNumber->setText(s.pcoGsmNumber);
    m_pcoRadioCode->setText(s.pcoRadioCode);
    m_automatic->setChecked(s.automaticPlanning);
    m_cancelled->setChecked(s.cancelled);
    m_pco->setChecked(s.pco);
    m_pcoPhone->setChecked(s.pcoPhone);
    m_pcoGsm->setChecked(s.pcoGsm);
    m_pcoRadio->setChecked(s.pcoRadio);

    // Capacity comes from allowPco and the subsystems; a result of 0 means the system cannot be
    // monitored.
    m_capacity = monitoringCapacity(s.allowPco, s.subsystems);
    m_subsystemLabel->setVisible(s.masterSystem != 0);
    // Only alarm systems that are not subsystems have a zone table.
    m_zones->setEnabled(s.systemType == QLatin1String("EZS") && s.masterSystem == 0);
    // A stored PCO flag is unchecked when there is no capacity, so a later save writes it as
    // false.
    if (m_capacity == 0)
        m_pco->setChecked(false);
    applyPcoRule();

    // The last inspection is looked up without a date, the next one relative to today; either pair
    // of fields is emptied when none is found.
    const std::optional<InspectionMark> last = lastInspection(m_session.tMain(), key);
    m_lastDate->setText(last ? dateText(last->date) : QString());
    m_lastType->setText(last ? last->type : QString());
    const std::optional<InspectionMark> next = nextInspection(m_session.tMain(), key, QDate::currentDate());
    m_nextDate->setText(next ? dateText(next->date) : QString());
    m_nextType->setText(next ? next->type : QString());
    return true;
}

void InstalledSystemPanel::applyPcoRule()
{
    // Text fields are made read-only with the others; boxes and pickers can only be disabled.
    const PcoInputs inputs{m_pco,
                           {m_pcoSince, m_firmDetails, m_pcoCode},
                           {m_pcoFirm, m_pcoPhone, m_pcoGsm, m_pcoRadio},
                           m_pcoSubCode,
                           {{m_pcoPhone, m_pcoPhoneNumber}, {m_pcoGsm, m_pcoGsmNumber}, {m_pcoRadio, m_pcoRadioCode}}};
    // The qualified name calls the free function rather than this method; it receives the capacity
    // and the editing right along with the inputs.
    ursa::applyPcoRule(inputs, m_capacity, isEditingAllowed());
}

void InstalledSystemPanel::systemChanged()
{
    // The key is taken from the picker before the transaction starts.
    const int systemKey = selectedKey(m_system);
    runReading(m_session, [&](db::Transaction &t) {
        m_type->setText(systemTypeAbbreviation(t, systemKey));
        m_capacity = monitoringCapacity(t, systemKey);
    });
    // A system that has no capacity cannot remain on PCO, so the box is unchecked before the rule
    // is applied.
    if (m_capacity == 0)
        m_pco->setChecked(false);
    applyPcoRule();
    // Marks the record edited and the lists for reload, since the lists show the catalogue system.
    markEdited(Lists::Reload);
}

bool InstalledSystemPanel::pricesShown() const
{
    // Whether prices are visible depends only on the access level held in the session state.
    return accessRules(m_session.state().accessLevel).pricesShown;
}

void InstalledSystemPanel::showPrices(const InstalledSystemRecord &s)
{
    // A level that sees no prices gets neither the rows nor the amounts in them.
    const bool shown = pricesShown();
    for (const auto &[edit, price] : {std::pair{m_price, s.price}, std::pair{m_revisionPrice, s.revisionPrice}}) {
        // The edit sends no signals while its text is set, so showing prices does not count as
        // typing.
        const QSignalBlocker quiet(edit);
        m_catalogueForm->setRowVisible(edit, shown);
        edit->setText(shown ? priceInputText(price) : QString());
    }
}

void InstalledSystemPanel::showFirmDetails()
{
    // Opens a modal dialog for the firm currently picked.
    TFormPCOFirma dialog(m_session, selectedKey(m_pcoFirm), this);
    dialog.exec();
}

WorkOutcome InstalledSystemPanel::saveRecord(QTreeWidgetItem *node, int key)
{
    // The inputs are passed as entered text; checkedInstalledSystem parses them and reports any
    // problem through the session's messages.
    InstalledSystemInput in;
    in.key = key;
    in.system = m_system->keyToSave();
    in.commissioned = m_commissioned->enteredText();
    in.inspectionPeriod = m_inspectionPeriod->text();
    in.revisionPeriod = m_revisionPeriod->text();
    in.unit = m_unit->keyToSave();
    // Prices the level does not see stay as stored.
    in.price = pricesShown() ? m_price->text() : priceInputText(m_loaded.price);
    in.revisionPrice = pricesShown() ? m_revisionPrice->text() : priceInputText(m_loaded.revisionPrice);
    in.description = m_description->toPlainText();
    in.note = m_note->toPlainText();
    in.pco = m_pco->isChecked();
    in.pcoPhone = m_pcoPhone->isChecked();
    in.pcoGsm = m_pcoGsm->isChecked();
    in.pcoRadio = m_pcoRadio->isChecked();
    in.pcoPhoneNumber = m_pcoPhoneNumber->text();
    in.pcoGsmNumber = m_pcoGsmNumber->text();
    in.pcoRadioCode = m_pcoRadioCode->text();
    in.pcoCode = m_pcoCode->text();
    in.pcoSubCode = m_pcoSubCode->text();
    in.pcoFirm = m_pcoFirm->keyToSave();
    in.pcoSince = m_pcoSince->enteredText();
    in.cancelled = m_cancelled->isChecked();
    in.automaticPlanning = m_automatic->isChecked();
    const std::optional<InstalledSystemRecord> checked = checkedInstalledSystem(m_session.messages(), in);
    // A refused check writes nothing and leaves the inputs as typed.
    if (!checked)
        return WorkOutcome::Refused;
    const RecordSave saved = saveInstalledSystem(m_session, m_loaded, *checked);
    // Any outcome other than Written returns before the node or the lists are touched.
    if (saved.outcome != WorkOutcome::Written)
        return saved.outcome;
    // When the store holds something other than what was typed, the stored values are shown again;
    // otherwise the checked record becomes the loaded one.
    if (saved.storedDiffers) {
        showStored(node);
    } else {
        m_loaded = *checked;
        // As stored, whatever form they were typed in ("2500" shows as "2 500,00").
        showPrices(*checked);
    }
    // The node is renamed only when a catalogue system is picked; an index of -1 keeps the old
    // text.
    if (m_system->currentIndex() >= 0)
        node->setText(0, m_system->currentText());
    // The tree is re-sorted after the rename, since the new name can change the node's place.
    sortCustomerTree(tree());
    // The icon follows the cancelled and automatic-planning boxes as just saved.
    setNodeIcon(node, systemIcon(m_cancelled->isChecked(), m_automatic->isChecked()));
    // The installed-system filter pickers are reloaded on both sides, so they pick up the saved
    // values.
    m_services.reloadFilterPickers(KindInstalledSystems, BothSides);
    return saved.outcome;
}

QString InstalledSystemPanel::deleteQuestion() const
{
    return QStringLiteral("Opravdu vymazat tento systém?");
}

WorkOutcome InstalledSystemPanel::deleteRecord(int key)
{
    // Confirmation is asked with deleteQuestion; the removal itself is left to
    // deleteInstalledSystem, whose outcome is returned as is.
    return deleteInstalledSystem(m_session, key);
}

} // namespace ursa
