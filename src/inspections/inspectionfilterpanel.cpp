#include "inspections/inspectionfilterpanel.h"

#include "app/mainservices.h"
#include "app/session.h"
#include "data/pickers.h"
#include "platform/db/dberror.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace ursa {

namespace {

// Check boxes in the order the panel lists them; their value controls share the suffix.
const char *const pickerSuffixes[] = {"Zak", "Obj", "Sysi", "Sys", "Typs", "Prac", "Typk", "Pas", "Kat"};

} // namespace

InspectionFilterPanel::InspectionFilterPanel(Session &session, InspectionListMode mode, QWidget *parent)
    : QGroupBox(QStringLiteral("Filtr"), parent)
    , m_session(session)
    , m_mode(mode)
{
    const bool performed = mode == InspectionListMode::Performed;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    addDate(QStringLiteral("Od"), performed ? QStringLiteral("provedeno od") : QStringLiteral("v plánu od"));
    addDate(QStringLiteral("Do"), performed ? QStringLiteral("provedeno do") : QStringLiteral("v plánu do"));
    addPicker(QStringLiteral("Zak"), QStringLiteral("zákazník"));
    addPicker(QStringLiteral("Obj"), QStringLiteral("objekt"));
    addPicker(QStringLiteral("Sysi"), QStringLiteral("ins. systém"));
    addPicker(QStringLiteral("Sys"), QStringLiteral("systém"));
    addPicker(QStringLiteral("Typs"), QStringLiteral("typ systému"));
    addPicker(QStringLiteral("Prac"), QStringLiteral("pracovník"));
    addPicker(QStringLiteral("Typk"), QStringLiteral("typ kontroly"));
    addPicker(QStringLiteral("Pas"), QStringLiteral("pásmo"));
    addPicker(QStringLiteral("Kat"), QStringLiteral("stupeň zab."));
    addCondition(QStringLiteral("Smlouva"), QStringLiteral("smlouva"), nullptr);
    addCondition(QStringLiteral("Invert"), QStringLiteral("inverzní filtr"), nullptr);

    // Three columns of condition rows: the dates and customer chain, then the rest.
    const int perColumn = 5;
    for (int i = 0; i < m_conditions.size(); ++i) {
        const Condition &c = m_conditions.at(i);
        const int row = i % perColumn;
        const int column = (i / perColumn) * 2;
        grid->addWidget(c.box, row, column);
        if (c.value)
            grid->addWidget(c.value, row, column + 1);
    }
    for (int column = 1; column < 6; column += 2)
        grid->setColumnStretch(column, 1);

    m_on_button = new QPushButton(QStringLiteral("Zapnout"));
    m_off_button = new QPushButton(QStringLiteral("Vypnout"));
    m_clear_button = new QPushButton(QStringLiteral("Vše vymazat"));
    const QString buttonPrefix = prefix('b');
    m_on_button->setObjectName(buttonPrefix + QStringLiteral("Zapnout"));
    m_off_button->setObjectName(buttonPrefix + QStringLiteral("Vypnout"));
    m_clear_button->setObjectName(buttonPrefix + QStringLiteral("Vymazat"));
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
    connect(picker(QStringLiteral("Zak")), &QComboBox::activated, this, [this] {
        if (m_mode == InspectionListMode::Performed) {
            requestReload(KindObjects, BothSides);
        } else {
            requestReload(KindObjects, SidePlanned);
            requestReload(KindInstalledSystems, SidePlanned);
        }
    });
    connect(picker(QStringLiteral("Obj")), &QComboBox::activated, this,
            [this] { requestReload(KindInstalledSystems, side()); });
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

QCheckBox *InspectionFilterPanel::addCondition(const QString &suffix, const QString &caption, QWidget *value)
{
    auto *checkBox = new QCheckBox(caption);
    checkBox->setObjectName(prefix('c') + suffix);
    if (value) {
        value->setObjectName(prefix('v') + suffix);
        value->setEnabled(false);
    }
    m_conditions.append({checkBox, value});
    const int index = int(m_conditions.size()) - 1;
    connect(checkBox, &QCheckBox::toggled, this, [this, index](bool checked) { onBoxToggled(m_conditions[index], checked); });
    return checkBox;
}

QComboBox *InspectionFilterPanel::addPicker(const QString &suffix, const QString &caption)
{
    auto *combo = new QComboBox;
    combo->setMinimumContentsLength(12);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    addCondition(suffix, caption, combo);
    return combo;
}

QDateEdit *InspectionFilterPanel::addDate(const QString &suffix, const QString &caption)
{
    auto *edit = new QDateEdit;
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    addCondition(suffix, caption, edit);
    return edit;
}

QComboBox *InspectionFilterPanel::picker(const QString &suffix) const
{
    return findChild<QComboBox *>(prefix('v') + suffix);
}

QCheckBox *InspectionFilterPanel::box(const QString &suffix) const
{
    return findChild<QCheckBox *>(prefix('c') + suffix);
}

void InspectionFilterPanel::requestReload(int kinds, int sides)
{
    if (reloadPickers)
        reloadPickers(kinds, sides);
}

void InspectionFilterPanel::onBoxToggled(Condition &condition, bool checked)
{
    if (condition.value) {
        condition.value->setEnabled(checked);
        if (auto *combo = qobject_cast<QComboBox *>(condition.value); combo && checked && combo->count() > 0)
            combo->setCurrentIndex(0);
    }
    const QString name = condition.box->objectName();
    if (name.endsWith(QLatin1String("Zak"))) {
        requestReload(KindObjects | KindInstalledSystems, side());
    } else if (name.endsWith(QLatin1String("Obj"))) {
        requestReload(KindInstalledSystems, side());
        QCheckBox *systems = box(QStringLiteral("Sysi"));
        systems->setEnabled(checked && !m_on);
        if (!checked)
            systems->setChecked(false);
    }
}

void InspectionFilterPanel::reloadKind(int kind)
{
    db::Transaction &t = m_session.tMain();
    const auto customerKey = [this] { return selectedKey(picker(QStringLiteral("Zak"))); };
    switch (kind) {
    case KindCustomers:
        fillPicker(picker(QStringLiteral("Zak")), t, QStringLiteral("ZAKAZNIC"), QStringLiteral("NAZEV"));
        break;
    case KindObjects:
        if (box(QStringLiteral("Zak"))->isChecked())
            fillPickerWhere(picker(QStringLiteral("Obj")), t, QStringLiteral("OBJEKTY"), QStringLiteral("NAZEV"),
                            QStringLiteral("ZAKAZNIK=%1").arg(customerKey()));
        else
            fillPicker(picker(QStringLiteral("Obj")), t, QStringLiteral("OBJEKTY"), QStringLiteral("NAZEV"));
        break;
    case KindInstalledSystems: {
        QString condition;
        if (box(QStringLiteral("Obj"))->isChecked())
            condition = QStringLiteral("OBJEKT=%1").arg(selectedKey(picker(QStringLiteral("Obj"))));
        else if (box(QStringLiteral("Zak"))->isChecked())
            condition = QStringLiteral("OBJEKT IN (select MAININDEX from OBJEKTY where ZAKAZNIK=%1)").arg(customerKey());
        fillJoinedPicker(picker(QStringLiteral("Sysi")), t, QStringLiteral("SYSOBJ"), QStringLiteral("SYSTEM"),
                         QStringLiteral("SYSTEMY"), QStringLiteral("NAZEV"), condition);
        break;
    }
    case KindTechnicians:
        fillPickerWithUnassigned(picker(QStringLiteral("Prac")), t, QStringLiteral("PRAC"), QStringLiteral("PRACOVNIK"));
        break;
    case KindInspectionTypes:
        fillPicker(picker(QStringLiteral("Typk")), t, QStringLiteral("TYPYOPR"), QStringLiteral("NAZEV"));
        break;
    case KindZones:
        fillPicker(picker(QStringLiteral("Pas")), t, QStringLiteral("PASMA"), QStringLiteral("ZKRATKA"));
        break;
    case KindCatalogueSystems:
        fillPicker(picker(QStringLiteral("Sys")), t, QStringLiteral("SYSTEMY"), QStringLiteral("NAZEV"));
        break;
    case KindSystemTypes:
        fillPicker(picker(QStringLiteral("Typs")), t, QStringLiteral("TYPYSYS"), QStringLiteral("ZKRATKA"));
        break;
    case KindSecurityDegrees:
        fillPicker(picker(QStringLiteral("Kat")), t, QStringLiteral("KATEGOR"), QStringLiteral("ZKRATKA"));
        break;
    default:
        break;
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
    box(QStringLiteral("Sysi"))->setEnabled(false);
    m_on_button->setEnabled(true);
    m_clear_button->setEnabled(true);
    m_off_button->setEnabled(false);
}

int InspectionFilterPanel::pickerValue(const QString &suffix, int minimumKey) const
{
    return filterValue(picker(suffix), box(suffix)->isChecked(), minimumKey);
}

FiltrKontrol InspectionFilterPanel::filter() const
{
    FiltrKontrol f = FiltrKontrol::unfiltered(m_mode);
    f.invert = box(QStringLiteral("Invert"))->isChecked();
    f.contractOnly = box(QStringLiteral("Smlouva"))->isChecked();
    const auto dateValue = [this](const QString &suffix) {
        const auto *edit = findChild<QDateEdit *>(prefix('v') + suffix);
        return box(suffix)->isChecked() ? edit->date() : QDate();
    };
    f.dateFrom = dateValue(QStringLiteral("Od"));
    f.dateTo = dateValue(QStringLiteral("Do"));
    f.customer = pickerValue(QStringLiteral("Zak"), 1);
    f.object = pickerValue(QStringLiteral("Obj"), 1);
    f.installedSystem = pickerValue(QStringLiteral("Sysi"), 1);
    f.catalogueSystem = pickerValue(QStringLiteral("Sys"), 1);
    f.systemType = pickerValue(QStringLiteral("Typs"), 1);
    // "neurčen" (key 0) filters the inspections nobody is assigned to.
    f.technician = pickerValue(QStringLiteral("Prac"), 0);
    f.inspectionType = pickerValue(QStringLiteral("Typk"), 1);
    f.zone = pickerValue(QStringLiteral("Pas"), 1);
    f.securityDegree = pickerValue(QStringLiteral("Kat"), 1);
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
    box(QStringLiteral("Sysi"))->setEnabled(box(QStringLiteral("Obj"))->isChecked());
    m_on_button->setEnabled(true);
    m_clear_button->setEnabled(true);
    m_off_button->setEnabled(false);
    emit filterChanged();
}

void InspectionFilterPanel::clearAll()
{
    for (const Condition &c : std::as_const(m_conditions))
        c.box->setChecked(false);
    box(QStringLiteral("Sysi"))->setEnabled(false);
    for (const char *suffix : pickerSuffixes)
        picker(QString::fromLatin1(suffix))->setCurrentIndex(-1);
}

} // namespace ursa
