/*
 * Holds the editable catalogue page of system kinds and its "Nový systém" dialog, which share one
 * form: name, description, type, active, monitoring-station and divisible flags, and a maximum of
 * subsystems. In both, enableSubsystems lets the divisible box depend on the monitoring flag and
 * the maximum on both flags. Both build a CatalogueSystem from the fields and refuse it when
 * subsystemMaximumProblem returns text. The page shows the selected row in showCurrent, saves with
 * updateCatalogueSystem, then reloads and refreshes its dependants. The dialog inserts with
 * insertCatalogueSystem and returns the new key.
 */
#include "codelists/systemscataloguepage.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "codelists/systemscatalogue.h"
#include "data/codelist.h"
#include "data/pickers.h"
#include "data/texttests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace ursa {

namespace {

// The page refuses only an empty name, while the dialog also refuses a name with no letter or
// digit, such as "  ".
const QString nameMessage = QStringLiteral("Musíte zadat název systému.");

// "Lze dělit na subsystémy" only for a system that can be connected to a monitoring
// station, the maximum only while both are ticked.
void enableSubsystems(const QCheckBox *pco, QCheckBox *divisible, QComboBox *maximum)
{
    // Disabling a box leaves it ticked, so a CatalogueSystem can carry divisible true with the
    // monitoring flag false; the header's rule then stores SUBSYS as 0.
    divisible->setEnabled(pco->isChecked());
    maximum->setEnabled(pco->isChecked() && divisible->isChecked());
}

void fillTypes(Session &session, QComboBox *picker, PickerText text)
{
    // The picker is filled inside a reading transaction; the page passes names and the dialog
    // passes abbreviations.
    runReading(session, [&](db::Transaction &t) { fillCodeListPicker(picker, t, CodeList::SystemTypes, text); });
}

} // namespace

SystemsCataloguePage::SystemsCataloguePage(Session &session, MainServices &services, Definition definition,
                                           QWidget *parent)
    : EditableCodeListPage(session, services, std::move(definition),
                           {QStringLiteral("Button13"), QStringLiteral("Button14"), QStringLiteral("Button16"),
                            QStringLiteral("Button15")},
                           parent)
    , m_type(form::comboBox(QStringLiteral("ComboBox3")))
    , m_active(form::checkBox(QStringLiteral("sysAktivni"), QStringLiteral("Aktivní")))
    , m_pco(form::checkBox(QStringLiteral("sysPco"), QStringLiteral("Lze připojit na PCO")))
    , m_divisible(form::checkBox(QStringLiteral("sysDelit"), QStringLiteral("Lze dělit na subsystémy")))
    , m_maximum(form::comboBox(QStringLiteral("sysMaxSub")))
    , m_zoneTypes(form::button(QStringLiteral("Button61"), QStringLiteral("Přiřazení typů zón EZS"), this))
{
    // The maximum is an editable combo limited to three typed digits, which matches
    // highestSubsystemMaximum of 999. Its list includes 32, which the dialog's fixed list leaves
    // out.
    grid()->setObjectName(QStringLiteral("GridSystemy"));
    m_name = form::addRow(form(), QStringLiteral("Název:"), form::lineEdit(QStringLiteral("sysNazev"), 64));
    m_description = form::addRow(form(), QStringLiteral("Popis:"), form::lineEdit(QStringLiteral("sysPopis"), 128));
    form()->addRow(QStringLiteral("Typ:"), m_type);
    form()->addRow(QString(), m_active);
    form()->addRow(QString(), m_pco);
    form()->addRow(QString(), m_divisible);
    m_maximum->setEditable(true);
    m_maximum->addItems(subsystemMaximumChoices(true));
    m_maximum->lineEdit()->setMaxLength(3);
    installDigitKeyFilter(m_maximum->lineEdit());
    form()->addRow(QStringLiteral("Maximální počet subsystémů:"), m_maximum);
    // The zone-types button goes at position 2 of the inherited button row.
    buttonRow()->insertWidget(2, m_zoneTypes);

    connect(m_pco, &QCheckBox::toggled, this, &SystemsCataloguePage::updateEnabling);
    // Unticking divisible writes "0" into the maximum, so a stale number is not carried into the
    // next save.
    connect(m_divisible, &QCheckBox::toggled, this, [this](bool divisible) {
        if (!divisible)
            m_maximum->setEditText(QStringLiteral("0"));
        updateEnabling();
    });
    connect(m_zoneTypes, &QPushButton::clicked, this, &SystemsCataloguePage::assignZoneTypes);
    // These are the lists and pickers that refreshDependants reloads after a written save.
    setDependants(
        {codeListInfo(CodeList::Systems).filterKind | KindInstalledSystems, {RegisterPicker::CatalogueSystems}});
    // Sets the zone-types button for whatever row is current at construction; showCurrent repeats
    // this for each later row.
    SystemsCataloguePage::applyAccessRules();
}

void SystemsCataloguePage::load()
{
    fillTypes(m_session, m_type, PickerText::Name);
    EditableCodeListPage::load();
}

void SystemsCataloguePage::applyAccessRules()
{
    EditableCodeListPage::applyAccessRules();
    // The button is enabled only while editing is allowed and the current row's TXTTYP is exactly
    // "EZS".
    m_zoneTypes->setEnabled(editingAllowed() && hasZoneTypes(table()->current(QStringLiteral("TXTTYP")).toString()));
}

void SystemsCataloguePage::updateEnabling()
{
    enableSubsystems(m_pco, m_divisible, m_maximum);
}

void SystemsCataloguePage::showCurrent()
{
    const MemoryTable *list = table();
    // SUBSYS drives both the divisible box and the maximum. SUBSYS 8 ticks divisible and shows
    // "8"; SUBSYS 0 or -1 unticks it and shows "0".
    const int subsystems = list->current(QStringLiteral("SUBSYS")).toInt();
    m_name->setText(list->current(QStringLiteral("NAZEV")).toString());
    m_description->setText(list->current(QStringLiteral("POPIS")).toString());
    m_active->setChecked(list->current(QStringLiteral("ENABLED")).toBool());
    selectByKey(m_type, list->current(QStringLiteral("TYP")).toInt());
    m_pco->setChecked(list->current(QStringLiteral("ALLOW_PCO")).toBool());
    m_divisible->setChecked(subsystems > 0);
    m_maximum->setEditText(QString::number(std::max(subsystems, 0)));
    // setChecked emits toggled only when the state changes, so the enabling is set here explicitly
    // for rows that leave the boxes as they were.
    updateEnabling();
    // Recomputes the zone-types button, because the new row may have a different type.
    applyAccessRules();
}

void SystemsCataloguePage::saveCurrent(int key)
{
    // Checks run in order: name, then maximum, then the write. For example, both flags ticked with
    // the maximum "1" is refused, because it is below 2.
    if (m_name->text().isEmpty()) {
        refuse(nameMessage);
        return;
    }
    const CatalogueSystem system{m_name->text(),          m_description->text(), selectedKey(m_type),
                                 m_active->isChecked(),   m_pco->isChecked(),    m_divisible->isChecked(),
                                 m_maximum->currentText()};
    if (const QString problem = subsystemMaximumProblem(system); !problem.isEmpty()) {
        refuse(problem);
        return;
    }
    // When the write is refused or fails, the form keeps the typed values and nothing is reloaded.
    if (!finishWrite(updateCatalogueSystem(m_session, key, system)))
        return;
    // Reloads the list with the same row selected, then reloads the lists named in setDependants.
    reloadSelecting(key);
    refreshDependants();
}

std::optional<int> SystemsCataloguePage::runNewDialog()
{
    // The dialog's run yields the key from its write, or nothing when it was cancelled or refused.
    TFormNovySystem dialog(m_session, window());
    return dialog.run();
}

void SystemsCataloguePage::removeCurrent(int key)
{
    if (!confirmed(QStringLiteral("Skutečně odstranit tento systém?"), QStringLiteral("Ursa")))
        return;
    // The query counts installations of this system in SYSOBJ; the message is the text passed
    // along with it for a system that is still installed.
    removeUnused(key, codeListTable(CodeList::Systems),
                 QStringLiteral("select count(MAININDEX) as cnt from SYSOBJ where SYSTEM = ?"),
                 QStringLiteral("Systém je nainstalován v některých objektech. Nejprve zrušte tyto instalace."),
                 QStringLiteral("Ursa"));
}

void SystemsCataloguePage::assignZoneTypes()
{
    const int key = currentKey();
    // Guards against having no current row (a negative key) and against a type that has no zone
    // types.
    if (key >= 0 && m_zoneTypes->isEnabled())
        emit zoneTypeAssignmentRequested(key, table()->current(QStringLiteral("NAZEV")).toString());
}

TFormNovySystem::TFormNovySystem(Session &session, QWidget *parent)
    : CodeListDialog(session, QStringLiteral("TFormNovySystem"), QStringLiteral("Nový systém"), parent)
    , m_type(form::comboBox(QStringLiteral("ComboBox1")))
    , m_active(form::checkBox(QStringLiteral("CheckBox1"), QStringLiteral("Aktivní:")))
    , m_pco(form::checkBox(QStringLiteral("CheckBox2"), QStringLiteral("Lze připojit na PCO")))
    , m_divisible(form::checkBox(QStringLiteral("CheckBox3"), QStringLiteral("Lze dělit na subsystémy")))
    , m_maximum(form::comboBox(QStringLiteral("ComboBox2")))
{
    m_name = form::addRow(form(), QStringLiteral("Název:"), form::lineEdit(QStringLiteral("Edit1"), 64));
    m_description = form::addRow(form(), QStringLiteral("Popis:"), form::lineEdit(QStringLiteral("Edit2"), 128));
    form()->addRow(QStringLiteral("Typ:"), m_type);
    form()->addRow(QString(), m_active);
    form()->addRow(QString(), m_pco);
    form()->addRow(QString(), m_divisible);
    // The dialog's fixed list leaves out 32, and no item is selected at first, so the maximum's
    // text starts empty.
    m_maximum->addItems(subsystemMaximumChoices(false));
    m_maximum->setCurrentIndex(-1);
    form()->addRow(QStringLiteral("Maximální počet subsystémů:"), m_maximum);
    m_active->setChecked(true);
    connect(m_pco, &QCheckBox::toggled, this, &TFormNovySystem::updateEnabling);
    connect(m_divisible, &QCheckBox::toggled, this, [this](bool divisible) {
        // Ticking divisible with nothing chosen selects the first choice. Unticking it clears the
        // selection, so the text becomes empty again.
        if (divisible && m_maximum->currentIndex() < 0)
            m_maximum->setCurrentIndex(0);
        else if (!divisible)
            m_maximum->setCurrentIndex(-1);
        updateEnabling();
    });
    // With the monitoring flag unticked at the start, divisible and the maximum both open
    // disabled.
    updateEnabling();
    fillTypes(session, m_type, PickerText::Abbreviation);
}

void TFormNovySystem::updateEnabling()
{
    enableSubsystems(m_pco, m_divisible, m_maximum);
}

std::optional<int> TFormNovySystem::write()
{
    // hasLetterOrDigit refuses names such as "---" that the page's empty-name check would let
    // through.
    if (!hasLetterOrDigit(m_name->text())) {
        refuse(nameMessage);
        return std::nullopt;
    }
    const CatalogueSystem system{m_name->text(),          m_description->text(), selectedKey(m_type),
                                 m_active->isChecked(),   m_pco->isChecked(),    m_divisible->isChecked(),
                                 m_maximum->currentText()};
    if (const QString problem = subsystemMaximumProblem(system); !problem.isEmpty()) {
        refuse(problem);
        return std::nullopt;
    }
    // Yields the new key, or nothing when the insert was refused or failed.
    return insertCatalogueSystem(m_session, system);
}

} // namespace ursa
