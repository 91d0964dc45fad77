/*
 * Implements the zone dialog: one tab of zone data and one listing the elements placed in the
 * zone. The placements are held in an in-memory table until the caller reads input(). The
 * constructor fills the type choices and, when editing, the existing placements in one read.
 * Adding or changing a placement opens the element picker and reads the chosen element's
 * abbreviation and name before the row is written. accept() checks the inputs and the zone number
 * against the used numbers, and every database call here only reads.
 */
#include "alarm/formnovazonaezs.h"

#include "alarm/formpridatprvekdozony.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "data/listgrid.h"
#include "data/memorytable.h"
#include "data/texttests.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

namespace {

// Shows a grid column centred.
class CentredDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // The base options are applied first; only the alignment is overridden afterwards.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
    }
};

// These are field positions in each record, in the order the MemoryTable columns are declared.
// input() reads records by these indexes, so the two lists must stay in step.
enum PlacementField { FieldKey, FieldAbbreviation, FieldName, FieldCount, FieldElement };

} // namespace

TFormNovaZonaEZS::TFormNovaZonaEZS(Session &session, const ZoneDialogSetup &setup, const UsedZoneNumbers &used,
                                   QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_setup(setup)
    , m_used(used)
    , m_pages(new QTabWidget(this))
    , m_number(form::lineEdit(QStringLiteral("Edit1"), 0, this))
    , m_types(form::comboBox(QStringLiteral("cb"), this))
    , m_block(form::lineEdit(QStringLiteral("Edit2"), 15, this))
    , m_name(form::lineEdit(QStringLiteral("Edit4"), 256, this))
    , m_note(form::lineEdit(QStringLiteral("Edit5"), 256, this))
    , m_placements(new MemoryTable({{QStringLiteral("MAININDEX"), FieldType::Integer},
                                    {QStringLiteral("ZKRATKA"), FieldType::Text, 16},
                                    {QStringLiteral("NAZEV"), FieldType::Text, 256},
                                    {QStringLiteral("POCET"), FieldType::Integer},
                                    {QStringLiteral("PRVEK"), FieldType::Integer}},
                                   this))
    , m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("TFormNovaZonaEZS"));
    // The title differs between editing and a new zone, and ends with the system name in
    // parentheses.
    setWindowTitle(
        (setup.editing ? QStringLiteral("Editace zóny EZS (systém ") : QStringLiteral("Nová zóna EZS (systém "))
        + setup.systemName + QLatin1Char(')'));
    m_number->setText(QString::number(setup.number));
    m_block->setText(setup.block);
    m_name->setText(setup.name);
    m_note->setText(setup.note);
    installDigitKeyFilter(m_number);

    auto *data = new QWidget;
    auto *form = new QFormLayout(data);
    form->addRow(QStringLiteral("Zóna:"), m_number);
    form->addRow(QStringLiteral("Typ:"), m_types);
    form->addRow(QStringLiteral("Blok:"), m_block);
    form->addRow(QStringLiteral("Název zóny:"), m_name);
    form->addRow(QStringLiteral("Poznámka k zóně:"), m_note);
    m_pages->addTab(data, QStringLiteral("Údaje o zóně"));

    m_placements->setObjectName(QStringLiteral("tabPrvky"));
    m_placements->setColumns({{QStringLiteral("ZKRATKA"), QStringLiteral("Typ"), 60},
                              {QStringLiteral("NAZEV"), QStringLiteral("Název"), 200},
                              {QStringLiteral("POCET"), QStringLiteral("Počet"), 50}});
    m_grid->setObjectName(QStringLiteral("RxDBGrid1"));
    setUpListGrid(m_grid);
    m_placements->attachView(m_grid);
    applyColumnWidths(m_grid, m_placements);
    showAllColumns(m_grid);
    giveSpareWidthTo(m_grid, m_placements, {QStringLiteral("NAZEV")});
    m_grid->setItemDelegateForColumn(2, new CentredDelegate(m_grid));
    auto *elements = new QWidget;
    auto *elementsLayout = new QVBoxLayout(elements);
    elementsLayout->addWidget(m_grid);
    elementsLayout->addLayout(form::buttonRow(
        form::commandButtons<TFormNovaZonaEZS>(this, {
                                                         {"Přidat", "Button3", &TFormNovaZonaEZS::addPlacement},
                                                         {"Změnit", "Button4", &TFormNovaZonaEZS::changePlacement},
                                                         {"Odebrat", "Button5", &TFormNovaZonaEZS::removePlacement},
                                                     })));
    m_pages->addTab(elements, QStringLiteral("Instalované prvky"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(form::okCancelButtons(this));
    // Never smaller than what its fields and the grid's columns need.
    setMinimumSize(minimumSizeHint().expandedTo(QSize(455, 259)));

    QList<PickerItem> types;
    QList<ZonePlacement> placements;
    // The types and, when editing, the placements come from one read. The result of runReading is
    // not checked, so on a failed read both lists stay empty.
    runReading(m_session, [&](db::Transaction &t) {
        types = zoneTypeChoices(t, setup.catalogueSystem);
        if (setup.editing)
            placements = readPlacements(t, setup.zoneKey);
    });
    setPickerItems(m_types, types);
    // When the assignment is not among the choices, the first type is chosen; with no choices the
    // combo box stays empty.
    if (!selectByKey(m_types, setup.assignment) && m_types->count() > 0)
        m_types->setCurrentIndex(0);
    // Each loaded row keeps its stored key in MAININDEX, which input() hands back. Rows added in
    // this dialog carry -1 there instead.
    for (const ZonePlacement &placement : std::as_const(placements))
        m_placements->appendRecord(
            {placement.key, placement.abbreviation, placement.name, placement.count, placement.element});
    // The first row is made current, so a placement can be changed without clicking a row first.
    if (!m_placements->isEmpty())
        m_placements->setCurrentRow(0);
    m_pages->setCurrentIndex(0);
}

ZoneInput TFormNovaZonaEZS::input() const
{
    ZoneInput zone;
    // toInt() yields 0 for text that does not parse; accept() checks the text itself, not this
    // number.
    zone.number = m_number->text().trimmed().toInt();
    zone.assignment = selectedKey(m_types);
    zone.block = m_block->text();
    zone.name = m_name->text();
    zone.note = m_note->text();
    // Every row is returned in table order, including added rows with key -1.
    for (int row = 0; row < m_placements->size(); ++row) {
        const Record &r = m_placements->record(row);
        zone.placements.append({r.at(FieldKey).toInt(), r.at(FieldElement).toInt(), r.at(FieldCount).toInt(),
                                r.at(FieldAbbreviation).toString(), r.at(FieldName).toString()});
    }
    return zone;
}

void TFormNovaZonaEZS::accept()
{
    if (!checkStorableInputs(this, m_session.messages()))
        return;
    // A new zone passes no own number; an edited zone passes the number it was opened with.
    const std::optional<int> own = m_setup.editing ? std::optional<int>(m_setup.number) : std::nullopt;
    // A non-empty problem text becomes the notice and keeps the dialog open.
    const QString problem = zoneInputProblem(m_number->text(), selectedKey(m_types), m_used, own);
    if (!problem.isEmpty()) {
        m_session.messages().notice(problem);
        return;
    }
    QDialog::accept();
}

std::optional<ZonePlacement> TFormNovaZonaEZS::pickElement(int element, int count)
{
    // The picker starts on the given element and count; a new placement passes 0 and 1.
    TFormPridatPrvekDoZony picker(m_session, element, count, this);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    std::optional<ZonePlacement> placement;
    // A failed read cancels the pick, and an empty result is refused below.
    if (!runReading(m_session, [&](db::Transaction &t) { placement = describeElement(t, picker.element()); }))
        return std::nullopt;
    if (!placement) {
        // A zone lists only elements filed in a group.
        m_session.messages().notice(QStringLiteral("Prvek, který nepatří do žádné skupiny, nelze vložit do zóny."));
        return std::nullopt;
    }
    // The count comes from the picker, not from the database.
    placement->count = picker.count();
    return placement;
}

// MAININDEX is not touched, so a changed row keeps its stored key or its -1.
void TFormNovaZonaEZS::setPlacement(int row, const ZonePlacement &placement)
{
    m_placements->setValue(row, QStringLiteral("ZKRATKA"), placement.abbreviation);
    m_placements->setValue(row, QStringLiteral("NAZEV"), placement.name);
    m_placements->setValue(row, QStringLiteral("POCET"), placement.count);
    m_placements->setValue(row, QStringLiteral("PRVEK"), placement.element);
}

void TFormNovaZonaEZS::addPlacement()
{
    const std::optional<ZonePlacement> placement = pickElement(0, 1);
    if (!placement)
        return;
    // The row starts with only MAININDEX filled, set to -1; setPlacement fills the remaining
    // fields.
    m_placements->appendRecord({-1});
    const int row = m_placements->size() - 1;
    setPlacement(row, *placement);
    m_placements->setCurrentRow(row);
}

void TFormNovaZonaEZS::changePlacement()
{
    const int row = m_placements->currentRow();
    if (m_placements->isEmpty() || row < 0)
        return;
    // The picker opens on the row's current element and count; cancelling it leaves the row as it
    // was.
    const std::optional<ZonePlacement> placement =
        pickElement(m_placements->value(row, QStringLiteral("PRVEK")).toInt(),
                    m_placements->value(row, QStringLiteral("POCET")).toInt());
    if (placement)
        setPlacement(row, *placement);
}

void TFormNovaZonaEZS::removePlacement()
{
    // Only the in-memory table changes here.
    if (!m_placements->isEmpty() && m_placements->currentRow() >= 0)
        m_placements->removeRecord(m_placements->currentRow());
}

} // namespace ursa
