/*
 * Builds the filter group of an inspection list from the condition table, with one check box per
 * condition and, for dates and pickers, a value control that stays disabled until its box is
 * ticked. The boxes go into a five-row grid beside the "Zapnout", "Vypnout" and "Vše vymazat"
 * buttons. Ticking a box enables its control and selects its first row. The customer and object
 * choices narrow the object and installed-system searches through followChoices and follow.
 * filter() reads every condition back through the table's member pointers into a FiltrKontrol, and
 * switching on or off only locks or unlocks the boxes and emits filterChanged.
 */
#include "inspections/inspectionfilterpanel.h"

#include "app/formkit.h"
#include "app/mainservices.h"
#include "app/searchpicker.h"
#include "app/session.h"
#include "data/codelist.h"
#include "data/pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

namespace {

using C = FilterCondition;

} // namespace

InspectionFilterPanel::InspectionFilterPanel(Session &session, InspectionListMode mode, QWidget *parent)
    : QGroupBox(QStringLiteral("Filtr"), parent)
    , m_session(session)
    , m_mode(mode)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    // addCondition stores each control at the index of its definition's id, so the grid loop below
    // can walk m_conditions by index only because the table has one row for every FilterCondition.
    for (const FilterConditionDef &definition : filterConditions())
        addCondition(definition);

    // Three columns of condition rows: the dates and customer chain, then the rest.
    const int perColumn = 5;
    // Row is i % 5 and the box column is (i / 5) * 2, so the 13 conditions fill 5, 5 and 3 rows.
    // For example Technician (7) lands in row 2, column 2, with its picker in column 3.
    for (int i = 0; i < filterConditionCount; ++i) {
        const Condition &c = m_conditions[std::size_t(i)];
        const int row = i % perColumn;
        const int column = (i / perColumn) * 2;
        grid->addWidget(c.box, row, column);
        if (c.value)
            grid->addWidget(c.value, row, column + 1);
    }
    // Only the value columns 1, 3 and 5 stretch, so the extra width goes to the controls and the
    // check box columns keep their size.
    for (int column = 1; column < 6; column += 2)
        grid->setColumnStretch(column, 1);

    // prefix('b') is "bfp" on the performed list and "bfn" on the planned one, so the first button
    // is named e.g. "bfnZapnout".
    const QString buttonPrefix = prefix('b');
    m_on_button = form::button(buttonPrefix + QStringLiteral("Zapnout"), QStringLiteral("Zapnout"));
    m_off_button = form::button(buttonPrefix + QStringLiteral("Vypnout"), QStringLiteral("Vypnout"));
    m_clear_button = form::button(buttonPrefix + QStringLiteral("Vymazat"), QStringLiteral("Vše vymazat"));
    connect(m_on_button, &QPushButton::clicked, this, &InspectionFilterPanel::switchOn);
    connect(m_off_button, &QPushButton::clicked, this, &InspectionFilterPanel::switchOff);
    connect(m_clear_button, &QPushButton::clicked, this, &InspectionFilterPanel::clearAll);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_on_button);
    buttons->addWidget(m_off_button);
    buttons->addWidget(m_clear_button);
    buttons->addStretch();

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    // Choosing another customer or object narrows the searches below it.
    for (const C id : {C::Customer, C::Object})
        connect(searchPicker(id), &SearchPicker::keyChanged, this, &InspectionFilterPanel::followChoices);
}

// The name prefix is the kind letter, then "f", then "p" for the performed list or "n" otherwise.
// For example prefix('v') on the planned list is "vfn".
QString InspectionFilterPanel::prefix(char kind) const
{
    return QString(QLatin1Char(kind)) + QStringLiteral("f")
           + (m_mode == InspectionListMode::Performed ? QStringLiteral("p") : QStringLiteral("n"));
}

void InspectionFilterPanel::addCondition(const FilterConditionDef &definition)
{
    const bool performed = m_mode == InspectionListMode::Performed;
    const QString suffix = QString::fromLatin1(definition.suffix);
    QCheckBox *checkBox = form::checkBox(
        prefix('c') + suffix, QString::fromUtf8(performed ? definition.performedCaption : definition.plannedCaption));
    QWidget *value = nullptr;
    if (definition.value == ConditionValue::Date) {
        auto *edit = new QDateEdit;
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setCalendarPopup(true);
        value = edit;
    } else if (definition.value == ConditionValue::Picker) {
        QComboBox *combo = nullptr;
        // A condition with a code list gets a plain combo that reloadKind fills. One without a
        // list gets a SearchPicker over the register, at first unnarrowed because -1 is below 1
        // for both customer and object.
        if (definition.list) {
            combo = new QComboBox;
        } else {
            auto *search = new SearchPicker(m_session);
            search->setSearch(registerPickerSearch(definition.id, -1, -1));
            combo = search;
        }
        combo->setMinimumContentsLength(12);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        value = combo;
    }
    if (value) {
        value->setObjectName(prefix('v') + suffix);
        // The control stays disabled until onBoxToggled enables it when the box is ticked.
        value->setEnabled(false);
        // The check box is the value control's caption.
        value->setAccessibleName(checkBox->text());
    }
    m_conditions[std::size_t(definition.id)] = {checkBox, value};
    // The lambda copies the id, so each box reports its own condition to onBoxToggled.
    connect(checkBox, &QCheckBox::toggled, this,
            [this, id = definition.id](bool checked) { onBoxToggled(id, checked); });
}

QComboBox *InspectionFilterPanel::picker(FilterCondition id) const
{
    // qobject_cast yields null when the control is of another kind. A SearchPicker is a QComboBox,
    // so this serves both plain and searched pickers.
    return qobject_cast<QComboBox *>(m_conditions[std::size_t(id)].value);
}

QDateEdit *InspectionFilterPanel::dateField(FilterCondition id) const
{
    return qobject_cast<QDateEdit *>(m_conditions[std::size_t(id)].value);
}

SearchPicker *InspectionFilterPanel::searchPicker(FilterCondition id) const
{
    return qobject_cast<SearchPicker *>(m_conditions[std::size_t(id)].value);
}

int InspectionFilterPanel::chosenKey(FilterCondition id) const
{
    // Uses the same filterValue call as filter(), so the narrowing sees exactly the key the filter
    // would store.
    return filterValue(picker(id), box(id)->isChecked(), filterCondition(id).minimumKey);
}

// Enables or disables the value control with its box and starts a newly ticked picker on its first
// row. It keeps the installed-system box tied to the object box and re-narrows the searches after
// a customer or object change.
void InspectionFilterPanel::onBoxToggled(FilterCondition id, bool checked)
{
    const Condition &condition = m_conditions[std::size_t(id)];
    if (condition.value) {
        condition.value->setEnabled(checked);
        // A ticked box starts from the first row of its picker.
        if (auto *search = qobject_cast<SearchPicker *>(condition.value); search && checked)
            search->selectFirst();
        else if (auto *combo = qobject_cast<QComboBox *>(condition.value); combo && checked && combo->count() > 0)
            combo->setCurrentIndex(0);
    }
    if (id == C::Object) {
        QCheckBox *systems = box(C::InstalledSystem);
        // The installed-system box is usable only while the object box is ticked and the filter is
        // off. Unticking it here fires its own toggled signal, which disables its picker in turn.
        systems->setEnabled(checked && !m_on);
        if (!checked)
            systems->setChecked(false);
    }
    if (id == C::Customer || id == C::Object)
        followChoices();
}

void InspectionFilterPanel::followChoices()
{
    // Each search is built when it is its turn: following one choice may change the next.
    follow(C::Object, registerPickerSearch(C::Object, chosenKey(C::Customer), -1));
    // The system search reads the object key only after the object search has been followed, since
    // follow may have moved the object picker to another row.
    follow(C::InstalledSystem, registerPickerSearch(C::InstalledSystem, chosenKey(C::Customer), chosenKey(C::Object)));
}

void InspectionFilterPanel::follow(FilterCondition id, const PickerSearch &search)
{
    SearchPicker *searched = searchPicker(id);
    // An unchanged search returns early, so the picker keeps its row and searches nothing again.
    if (searched->search() == search)
        return;
    // An unticked picker reads nothing; a ticked one keeps its row when the new search has it.
    if (!box(id)->isChecked())
        searched->clearChoice();
    searched->setSearch(search);
    // A ticked picker whose row is absent from the new search (key below 0) moves to the first row
    // rather than reading nothing.
    if (box(id)->isChecked() && searched->key() < 0)
        searched->selectFirst();
}

void InspectionFilterPanel::reloadKind(int kind)
{
    // Only pickers whose pickerKind matches the given kind are refilled, and date and flag
    // conditions are skipped.
    for (const FilterConditionDef &definition : filterConditions()) {
        if (definition.value != ConditionValue::Picker || definition.pickerKind != kind)
            continue;
        if (definition.list) {
            // A picker whose smallest key is a condition offers "neurčen" (key 0) too.
            fillCodeListPicker(picker(definition.id), m_session.tMain(), *definition.list, definition.text,
                               definition.minimumKey < 1);
            continue;
        }
        SearchPicker *searched = searchPicker(definition.id);
        const bool ticked = box(definition.id)->isChecked();
        if (!ticked)
            searched->clearChoice();
        searched->refresh();
        // As in follow: a ticked register picker that lost its row after the refresh takes the
        // first one.
        if (ticked && searched->key() < 0)
            searched->selectFirst();
    }
}

void InspectionFilterPanel::setStartState(const QDate &today)
{
    m_on = false;
    // No box is unticked here, only enabled, so the ticks set before this call survive.
    for (const Condition &c : std::as_const(m_conditions)) {
        c.box->setEnabled(true);
        if (c.value)
            c.value->setEnabled(false);
        if (auto *date = qobject_cast<QDateEdit *>(c.value))
            date->setDate(today);
    }
    // The loop above enabled every box, so the installed-system box is disabled again afterwards.
    box(C::InstalledSystem)->setEnabled(false);
    m_on_button->setEnabled(true);
    m_clear_button->setEnabled(true);
    m_off_button->setEnabled(false);
}

FiltrKontrol InspectionFilterPanel::filter() const
{
    // Starting from unfiltered(m_mode) keeps the list's kind and its default sort column. Each
    // definition must set the member pointer that matches its value kind, since the switch
    // dereferences only that one.
    FiltrKontrol f = FiltrKontrol::unfiltered(m_mode);
    for (const FilterConditionDef &definition : filterConditions()) {
        const bool checked = box(definition.id)->isChecked();
        switch (definition.value) {
        case ConditionValue::Date:
            // An unticked date becomes an invalid QDate, which filteredRows leaves out of the
            // query.
            f.*definition.date = checked ? dateField(definition.id)->date() : QDate();
            break;
        case ConditionValue::Picker:
            f.*definition.key = filterValue(picker(definition.id), checked, definition.minimumKey);
            break;
        case ConditionValue::None:
            f.*definition.flag = checked;
            break;
        }
    }
    return f;
}

// Only the boxes are locked; the buttons flip so that "Vypnout" is the only one usable while the
// filter is on.
void InspectionFilterPanel::switchOn()
{
    m_on = true;
    for (const Condition &c : std::as_const(m_conditions))
        c.box->setEnabled(false);
    m_on_button->setEnabled(false);
    m_clear_button->setEnabled(false);
    m_off_button->setEnabled(true);
    emit filterChanged();
}

void InspectionFilterPanel::switchOff()
{
    m_on = false;
    for (const Condition &c : std::as_const(m_conditions))
        c.box->setEnabled(true);
    // The installed-system box is re-enabled only when the object box is ticked, as onBoxToggled
    // requires.
    box(C::InstalledSystem)->setEnabled(box(C::Object)->isChecked());
    m_on_button->setEnabled(true);
    m_clear_button->setEnabled(true);
    m_off_button->setEnabled(false);
    emit filterChanged();
}

void InspectionFilterPanel::clearAll()
{
    // Unticking fires onBoxToggled for each box, which disables the value controls and, for
    // customer and object, re-narrows the searches.
    for (const Condition &c : std::as_const(m_conditions))
        c.box->setChecked(false);
    box(C::InstalledSystem)->setEnabled(false);
    for (const Condition &c : std::as_const(m_conditions)) {
        // SearchPicker is again tested before QComboBox. Index -1 leaves a plain combo showing no
        // row.
        if (auto *search = qobject_cast<SearchPicker *>(c.value))
            search->clearChoice();
        else if (auto *combo = qobject_cast<QComboBox *>(c.value))
            combo->setCurrentIndex(-1);
    }
}

} // namespace ursa
