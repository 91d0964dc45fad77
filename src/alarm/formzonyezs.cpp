/*
 * Shows the zones of one installed alarm system, plus its notes and state date, and runs every
 * zone command against the database. reload fills the MemoryTable m_zones, which feeds the grid,
 * the detail fields and UsedZoneNumbers m_used; m_used proposes numbers and is passed to the zone
 * dialog. Each write is one runWork unit, and the window changes its list only after written()
 * confirms it, either by reloading or by dropping the row. updateButtons enables each button
 * according to the current page, the read-only state, whether there are any zones and whether a
 * print hook is set.
 */
#include "alarm/formzonyezs.h"

#include "alarm/formnovazonaezs.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "data/listgrid.h"
#include "data/memorytable.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>

namespace ursa {

TFormZonyEZS::TFormZonyEZS(Session &session, int sysobj, const QString &systemName, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_sysobj(sysobj)
    , m_systemName(systemName)
    , m_zones(createZoneTable(this))
    , m_pages(new QTabWidget(this))
    , m_grid(new QTableView(this))
    , m_type(form::readOnlyField(QStringLiteral("DBEditTyp"), {}, this))
    , m_name(form::readOnlyField(QStringLiteral("DBEditUmisteni"), {}, this))
    , m_elements(form::readOnlyField(QStringLiteral("DBEditPrvky"), {}, this))
    , m_note(form::readOnlyField(QStringLiteral("DBEditPozn"), {}, this))
    , m_date(new QDateEdit(this))
    , m_notes(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("TFormZonyEZS"));
    setWindowTitle(QStringLiteral("Zóny EZS (systém ") + systemName + QLatin1Char(')'));
    setSizeGripEnabled(true);

    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    setUpListGrid(m_grid);
    m_zones->attachView(m_grid);
    applyColumnWidths(m_grid, m_zones);
    showAllColumns(m_grid);
    giveSpareWidthTo(m_grid, m_zones, {QStringLiteral("UMISTENI"), QStringLiteral("PRVEK"), QStringLiteral("POZN")});
    // Keeps the read-only fields below the grid in step with the zone under the cursor.
    m_zones->setAfterScroll([this] { showCurrentZone(); });
    // A double-click on a zone opens it, as "Upravit" does.
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        // m_upravit is looked up when the click happens, after the constructor has assigned it. A
        // double-click therefore follows the same rules as the button: overview page, at least one
        // zone, writable.
        if (m_upravit->isEnabled())
            editZone();
    });
    auto *overview = new QWidget;
    auto *heading = new QLabel(QStringLiteral("Přehled zón EZS "), overview);
    heading->setBuddy(m_grid);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Typ:"), m_type);
    fields->addRow(QStringLiteral("Název zóny:"), m_name);
    fields->addRow(QStringLiteral("Prvky:"), m_elements);
    fields->addRow(QStringLiteral("Poznámka k zóně:"), m_note);
    auto *overviewLayout = new QVBoxLayout(overview);
    overviewLayout->addWidget(heading);
    overviewLayout->addWidget(m_grid, 1);
    overviewLayout->addLayout(fields);
    m_pages->addTab(overview, QStringLiteral("Přehled zón"));

    m_date->setObjectName(QStringLiteral("DateTimePicker1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_notes->setObjectName(QStringLiteral("memoPozn"));
    auto *notesPage = new QWidget;
    auto *notesForm = new QFormLayout(notesPage);
    notesForm->addRow(QStringLiteral("Stav ke dni:"), m_date);
    notesForm->addRow(QStringLiteral("Poznámky a změny:"), m_notes);
    m_pages->addTab(notesPage, QStringLiteral("Poznámky a změny"));
    // Changing pages changes which buttons work: zone commands on the overview, Zapsat and Storno
    // on the notes page.
    connect(m_pages, &QTabWidget::currentChanged, this, &TFormZonyEZS::updateButtons);

    const QList<QPushButton *> buttons =
        form::commandButtons<TFormZonyEZS>(this, {
                                                     {"Nová", "Button1", &TFormZonyEZS::newZone},
                                                     {"Upravit", "Button3", &TFormZonyEZS::editZone},
                                                     {"Odstranit", "Button2", &TFormZonyEZS::removeZone},
                                                     {"Zapsat", "Button7", &TFormZonyEZS::saveNotes},
                                                     {"Storno", "Button6", &TFormZonyEZS::revertNotes},
                                                     {"Tisk", "Button5", &TFormZonyEZS::print},
                                                     {"Zavřít", "Button4", &TFormZonyEZS::reject},
                                                 });
    // These positions follow the list above, and updateButtons relies on all six pointers.
    m_nova = buttons.at(0);
    m_upravit = buttons.at(1);
    m_odstranit = buttons.at(2);
    m_zapsat = buttons.at(3);
    m_storno = buttons.at(4);
    m_tisk = buttons.at(5);
    auto *column = new QVBoxLayout;
    for (QPushButton *button : buttons)
        column->addWidget(button);
    // Index 5 puts the stretch before Tisk, so Tisk and Zavřít sit at the bottom of the column.
    column->insertStretch(5);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addLayout(column);

    // Never smaller than what its fields and the grid's columns need.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(566, 424)));

    // Read-only levels can see the notes and date but cannot change them.
    m_notes->setReadOnly(!writable());
    m_date->setReadOnly(!writable());
    // Read once here and handed to every zone dialog; if the read fails, it stays 0.
    runReading(m_session, [this](db::Transaction &t) { m_catalogueSystem = catalogueSystemOf(t, m_sysobj); });
    // Key 0 locates nothing, so the table's own current row stands.
    reload(true, 0);
    m_pages->setCurrentIndex(0);
    updateButtons();
}

bool TFormZonyEZS::writable() const
{
    return !m_session.state().readOnly;
}

void TFormZonyEZS::setPrintHook(ZonesPrintHook hook)
{
    m_printHook = std::move(hook);
    updateButtons();
}

void TFormZonyEZS::reload(bool withNotes, int currentKey)
{
    std::optional<ZoneNotes> notes;
    runReading(m_session, [&](db::Transaction &t) {
        loadZones(t, m_sysobj, *m_zones);
        if (withNotes)
            notes = readZoneNotes(t, m_sysobj);
    });
    // The date starts at today and takes the stored date only when the notes were stored with a
    // valid one. A reload without notes, as after a zone edit, also resets it to today.
    m_date->setDate(QDate::currentDate());
    if (notes) {
        m_notes->setPlainText(notes->text);
        if (notes->stored && notes->date.isValid())
            m_date->setDate(notes->date);
    }
    // Recomputed from the fresh table so number proposals and duplicate checks see the stored
    // zones.
    m_used.recompute(*m_zones);
    // A key of 0 or less locates nothing.
    if (currentKey > 0)
        m_zones->locate(currentKey);
    showCurrentZone();
    updateButtons();
}

void TFormZonyEZS::showCurrentZone()
{
    // The names are columns of the zone table; each one feeds the read-only field next to it.
    const QList<QPair<QLineEdit *, const char *>> fields = {
        {m_type, "TYPTXTFULL"}, {m_name, "UMISTENI"}, {m_elements, "PRVEK"}, {m_note, "POZN"}};
    for (const auto &[field, name] : fields) {
        field->setText(m_zones->current(QString::fromLatin1(name)).toString());
        // A text longer than its field shows its start, not its end.
        field->setCursorPosition(0);
    }
}

void TFormZonyEZS::updateButtons()
{
    const bool overview = m_pages->currentIndex() == 0;
    const bool any = !m_zones->isEmpty();
    m_nova->setEnabled(overview && writable());
    m_upravit->setEnabled(overview && any && writable());
    m_odstranit->setEnabled(overview && any && writable());
    m_zapsat->setEnabled(!overview && writable());
    // Storno only re-reads the notes, so it stays enabled for read-only levels.
    m_storno->setEnabled(!overview);
    // Tisk ignores the page and writable(), so read-only levels can print whenever there is a zone
    // and a hook.
    m_tisk->setEnabled(any && m_printHook);
}

void TFormZonyEZS::openZoneDialog(bool editing)
{
    ZoneDialogSetup setup;
    setup.editing = editing;
    // Set first, then overwritten when editing: the dialog gets the zone's own values from the
    // current row.
    setup.number = m_used.proposal();
    setup.catalogueSystem = m_catalogueSystem;
    setup.systemName = m_systemName;
    if (editing) {
        setup.zoneKey = m_zones->current(QStringLiteral("MAININDEX")).toInt();
        setup.number = m_zones->current(QStringLiteral("ZONA")).toInt();
        setup.assignment = m_zones->current(QStringLiteral("TYP")).toInt();
        setup.block = m_zones->current(QStringLiteral("BLOK")).toString();
        setup.name = m_zones->current(QStringLiteral("UMISTENI")).toString();
        setup.note = m_zones->current(QStringLiteral("POZN")).toString();
    }
    TFormNovaZonaEZS dialog(m_session, setup, m_used, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ZoneInput zone = dialog.input();
    // For a new zone the key starts at 0 and takes insertZone's result, so reload can make the new
    // zone current. The new zone is stamped with the date currently shown.
    int key = setup.zoneKey;
    if (!written(runWork(m_session, editing ? "ZONE_EDIT" : "ZONE_NEW", [&](db::Transaction &t) {
            if (editing)
                updateZone(t, key, zone);
            else
                key = insertZone(t, m_sysobj, zone, m_date->date());
        })))
        return;
    // Notes are not re-read, so unsaved note text survives; reload still resets the date field to
    // today.
    reload(false, key);
}

void TFormZonyEZS::newZone()
{
    if (writable())
        openZoneDialog(false);
}

void TFormZonyEZS::editZone()
{
    if (writable() && !m_zones->isEmpty())
        openZoneDialog(true);
}

void TFormZonyEZS::removeZone()
{
    if (!writable() || m_zones->isEmpty())
        return;
    if (m_session.messages().question(QStringLiteral("Opravdu chcete odstranit tuto zónu?")) != Messages::Answer::Yes)
        return;
    const int key = m_zones->current(QStringLiteral("MAININDEX")).toInt();
    if (!written(runWork(m_session, "ZONE_DELETE", [key](db::Transaction &t) { deleteZone(t, key); })))
        return;
    // The row is dropped locally instead of reloading, and m_used is recomputed so the removed
    // number no longer counts as used.
    m_zones->removeRecord(m_zones->currentRow());
    m_used.recompute(*m_zones);
    showCurrentZone();
    updateButtons();
}

void TFormZonyEZS::saveNotes()
{
    storeNotes();
}

bool TFormZonyEZS::storeNotes()
{
    // Stops early in order: read-only levels get false with no write, and inputs failing
    // checkStorableInputs stop the save before the database is touched.
    return writable() && checkStorableInputs(this, m_session.messages())
           && written(runWork(m_session, "ZONE_NOTES_SAVE", [this](db::Transaction &t) {
                  saveZoneNotes(t, m_sysobj, m_notes->toPlainText(), m_date->date());
              }));
}

void TFormZonyEZS::revertNotes()
{
    std::optional<ZoneNotes> notes;
    // Only the text is restored; the date keeps its current value. If the read fails, nothing
    // changes.
    if (runReading(m_session, [&](db::Transaction &t) { notes = readZoneNotes(t, m_sysobj); }))
        m_notes->setPlainText(notes->text);
}

void TFormZonyEZS::print()
{
    if (!m_printHook)
        return;
    // The printed state date is the stored one; read-only levels print what is stored.
    if (writable() && !storeNotes())
        return;
    const QString notes = m_notes->toPlainText();
    try {
        // An empty text gives no lines instead of one empty line, which split would return.
        m_printHook(
            {m_sysobj, m_zones, notes.isEmpty() ? QStringList() : notes.split(QLatin1Char('\n')), m_date->date()});
    } catch (const std::exception &) {
        m_session.messages().notice(QStringLiteral("Při tisku došlo k chybě."));
    }
}

} // namespace ursa
