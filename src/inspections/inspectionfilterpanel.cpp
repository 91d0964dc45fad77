#include "inspections/inspectionfilterpanel.h"

#include "app/formkit.h"
#include "app/mainservices.h"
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

    for (const FilterConditionDef &definition : filterConditions())
        addCondition(definition);

    // Three columns of condition rows: the dates and customer chain, then the rest.
    const int perColumn = 5;
    for (int i = 0; i < filterConditionCount; ++i) {
        const Condition &c = m_conditions[std::size_t(i)];
        const int row = i % perColumn;
        const int column = (i / perColumn) * 2;
        grid->addWidget(c.box, row, column);
        if (c.value)
            grid->addWidget(c.value, row, column + 1);
    }
    for (int column = 1; column < 6; column += 2)
        grid->setColumnStretch(column, 1);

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

    // Choosing another customer or object narrows the pickers below it.
    connect(picker(C::Customer), &QComboBox::activated, this, [this] {
        if (m_mode == InspectionListMode::Performed) {
            requestReload(KindObjects, BothSides);
        } else {
            requestReload(KindObjects, SidePlanned);
            requestReload(KindInstalledSystems, SidePlanned);
        }
    });
    connect(picker(C::Object), &QComboBox::activated, this, [this] { requestReload(KindInstalledSystems, side()); });
}

int InspectionFilterPanel::side() const
{
    return m_mode == InspectionListMode::Performed ? SidePerformed : SidePlanned;
}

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
        auto *combo = new QComboBox;
        combo->setMinimumContentsLength(12);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        value = combo;
    }
    if (value) {
        value->setObjectName(prefix('v') + suffix);
        value->setEnabled(false);
        // The check box is the value control's caption.
        value->setAccessibleName(checkBox->text());
    }
    m_conditions[std::size_t(definition.id)] = {checkBox, value};
    connect(checkBox, &QCheckBox::toggled, this,
            [this, id = definition.id](bool checked) { onBoxToggled(id, checked); });
}

QComboBox *InspectionFilterPanel::picker(FilterCondition id) const
{
    return qobject_cast<QComboBox *>(m_conditions[std::size_t(id)].value);
}

QDateEdit *InspectionFilterPanel::dateField(FilterCondition id) const
{
    return qobject_cast<QDateEdit *>(m_conditions[std::size_t(id)].value);
}

void InspectionFilterPanel::requestReload(int kinds, int sides)
{
    if (reloadPickers)
        reloadPickers(kinds, sides);
}

void InspectionFilterPanel::onBoxToggled(FilterCondition id, bool checked)
{
    const Condition &condition = m_conditions[std::size_t(id)];
    if (condition.value) {
        condition.value->setEnabled(checked);
        if (auto *combo = qobject_cast<QComboBox *>(condition.value); combo && checked && combo->count() > 0)
            combo->setCurrentIndex(0);
    }
    if (id == C::Customer) {
        requestReload(KindObjects | KindInstalledSystems, side());
    } else if (id == C::Object) {
        requestReload(KindInstalledSystems, side());
        QCheckBox *systems = box(C::InstalledSystem);
        systems->setEnabled(checked && !m_on);
        if (!checked)
            systems->setChecked(false);
    }
}

void InspectionFilterPanel::reloadKind(int kind)
{
    db::Transaction &t = m_session.tMain();
    switch (kind) {
    case KindCustomers:
        fillPicker(picker(C::Customer), t, QStringLiteral("ZAKAZNIC"), QStringLiteral("NAZEV"));
        return;
    case KindObjects:
        if (box(C::Customer)->isChecked())
            fillPickerWhere(picker(C::Object), t, QStringLiteral("OBJEKTY"), QStringLiteral("NAZEV"),
                            QStringLiteral("ZAKAZNIK=%1").arg(selectedKey(picker(C::Customer))));
        else
            fillPicker(picker(C::Object), t, QStringLiteral("OBJEKTY"), QStringLiteral("NAZEV"));
        return;
    case KindInstalledSystems: {
        QString condition;
        if (box(C::Object)->isChecked())
            condition = QStringLiteral("OBJEKT=%1").arg(selectedKey(picker(C::Object)));
        else if (box(C::Customer)->isChecked())
            condition = QStringLiteral("OBJEKT IN (select MAININDEX from OBJEKTY where ZAKAZNIK=%1)")
                            .arg(selectedKey(picker(C::Customer)));
        fillJoinedPicker(picker(C::InstalledSystem), t, QStringLiteral("SYSOBJ"), QStringLiteral("SYSTEM"),
                         QStringLiteral("SYSTEMY"), QStringLiteral("NAZEV"), condition);
        return;
    }
    default:
        break;
    }
    for (const FilterConditionDef &definition : filterConditions()) {
        if (definition.value != ConditionValue::Picker || definition.pickerKind != kind || !definition.list)
            continue;
        // A picker whose smallest key is a condition offers "neurčen" (key 0) too.
        fillCodeListPicker(picker(definition.id), t, *definition.list, definition.text, definition.minimumKey < 1);
    }
}

void InspectionFilterPanel::setStartState(const QDate &today)
{
    m_on = false;
    for (const Condition &c : std::as_const(m_conditions)) {
        c.box->setEnabled(true);
        if (c.value)
            c.value->setEnabled(false);
        if (auto *date = qobject_cast<QDateEdit *>(c.value))
            date->setDate(today);
    }
    box(C::InstalledSystem)->setEnabled(false);
    m_on_button->setEnabled(true);
    m_clear_button->setEnabled(true);
    m_off_button->setEnabled(false);
}

FiltrKontrol InspectionFilterPanel::filter() const
{
    FiltrKontrol f = FiltrKontrol::unfiltered(m_mode);
    for (const FilterConditionDef &definition : filterConditions()) {
        const bool checked = box(definition.id)->isChecked();
        switch (definition.value) {
        case ConditionValue::Date:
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
    box(C::InstalledSystem)->setEnabled(box(C::Object)->isChecked());
    m_on_button->setEnabled(true);
    m_clear_button->setEnabled(true);
    m_off_button->setEnabled(false);
    emit filterChanged();
}

void InspectionFilterPanel::clearAll()
{
    for (const Condition &c : std::as_const(m_conditions))
        c.box->setChecked(false);
    box(C::InstalledSystem)->setEnabled(false);
    for (const Condition &c : std::as_const(m_conditions)) {
        if (auto *combo = qobject_cast<QComboBox *>(c.value))
            combo->setCurrentIndex(-1);
    }
}

} // namespace ursa
