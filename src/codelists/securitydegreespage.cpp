/*
 * Edits security degrees, each with a name, an abbreviation and three period numbers, two of them
 * with a unit. DegreeFields builds these fields once and serves both SecurityDegreesPage and the
 * TFormNovaKategorie dialog. The page shows the current row in the fields. On save it reads them
 * back through DegreeFields::read, writes them with updateSecurityDegree, reloads on the same key
 * and refreshes its dependants. The dialog starts each period at 1 and inserts a new row. Removal
 * is first confirmed and then left to removeUnused with a count of the objects of that degree.
 */
#include "codelists/securitydegreespage.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "data/codelist.h"
#include "data/pickers.h"
#include "data/texttests.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace ursa {

namespace {

// Shown by read when any of the three period texts fails periodNumber; one message covers all
// three fields.
const QString periodsMessage = QStringLiteral("Údaje o periodách kontrol nejsou korektní.");

QLineEdit *numberField(const char *name)
{
    QLineEdit *field = form::lineEdit(QString::fromLatin1(name), 3);
    // The width fits four zeros plus 12 pixels of frame, room for the at most three characters the
    // field takes.
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    installDigitKeyFilter(field);
    return field;
}

QComboBox *unitPicker(const char *name, const QString &accessibleName)
{
    // The picker has no caption of its own, because addPeriodRow ties the row caption to the
    // number, so it gets an accessible name instead.
    QComboBox *picker = form::comboBox(QString::fromLatin1(name));
    picker->setAccessibleName(accessibleName);
    return picker;
}

// A number with its unit in one form row, the label tied to the number.
void addPeriodRow(QFormLayout *form, const QString &label, QLineEdit *number, QComboBox *unit)
{
    auto *row = new QHBoxLayout;
    row->addWidget(number);
    row->addWidget(unit);
    row->addStretch();
    auto *caption = new QLabel(label);
    // With the number as buddy, the caption's mnemonic moves focus to the number field, not to the
    // unit picker beside it.
    caption->setBuddy(number);
    form->addRow(caption, row);
}

QString numberText(const QVariant &value)
{
    // A null column shows as an empty field rather than "0"; any other value goes through toInt,
    // so a value that is not a number shows as 0.
    return value.isNull() ? QString() : QString::number(value.toInt());
}

} // namespace

void DegreeFields::build(QFormLayout *form)
{
    // The order of these calls is the order of the form rows. Each pointer stays null until build
    // runs, so fillUnits and read must come after it.
    abbreviation = form::addRow(form, QStringLiteral("Zkratka:"), form::lineEdit(QStringLiteral("Edit2"), 8));
    name = form::addRow(form, QStringLiteral("Název:"), form::lineEdit(QStringLiteral("Edit1"), 64));
    first = numberField("Edit3");
    firstUnit = unitPicker("ComboBox1", QStringLiteral("Jednotka první kontroly"));
    addPeriodRow(form, QStringLiteral("První kontrola za:"), first, firstUnit);
    period = numberField("Edit4");
    periodUnit = unitPicker("ComboBox2", QStringLiteral("Jednotka periody kontrol"));
    addPeriodRow(form, QStringLiteral("Perioda kontrol:"), period, periodUnit);
    revisions = numberField("Edit5");
    form->addRow(QStringLiteral("Perioda revizí:"), revisions);
}

void DegreeFields::fillUnits(Session &session)
{
    // Both pickers get the same CodeList::Units items inside one reading transaction.
    runReading(session, [this](db::Transaction &t) {
        for (QComboBox *unit : {firstUnit, periodUnit})
            fillCodeListPicker(unit, t, CodeList::Units);
    });
}

std::optional<SecurityDegree> DegreeFields::read(Messages &messages, const std::function<bool(const QString &)> &named,
                                                 const QString &namesMessage) const
{
    // Names are tested before periods, so each call shows at most one message. An empty name
    // returns nullopt at once, and the period fields are never parsed.
    if (!named(name->text()) || !named(abbreviation->text())) {
        messages.notice(namesMessage, QString(), Messages::Icon::Error);
        return std::nullopt;
    }
    const std::optional<int> firstNumber = periodNumber(first->text());
    const std::optional<int> periodNumberValue = periodNumber(period->text());
    const std::optional<int> revisionNumber = periodNumber(revisions->text());
    // All three numbers are parsed before the check, so one bad field, such as a letter in
    // revisions, refuses the whole degree.
    if (!firstNumber || !periodNumberValue || !revisionNumber) {
        messages.notice(periodsMessage, QString(), Messages::Icon::Error);
        return std::nullopt;
    }
    // The initialiser order must match the member order of SecurityDegree: name, abbreviation,
    // first with its unit key, period with its unit key, then revisions.
    return SecurityDegree{name->text(),       abbreviation->text(),    *firstNumber,   selectedKey(firstUnit),
                          *periodNumberValue, selectedKey(periodUnit), *revisionNumber};
}

SecurityDegreesPage::SecurityDegreesPage(Session &session, MainServices &services, Definition definition,
                                         QWidget *parent)
    : EditableCodeListPage(
        session, services, std::move(definition),
        {QStringLiteral("Button4"), QStringLiteral("Button3"), QStringLiteral("Button1"), QStringLiteral("Button2")},
        parent)
{
    // The grid and the fields get fixed object names, like the buttons passed to the base just
    // above.
    grid()->setObjectName(QStringLiteral("RxDBGrid1"));
    m_fields.build(form());
    // After a change, the SecurityDegrees filter pickers and the SecurityDegrees register picker
    // are refilled.
    setDependants({codeListInfo(CodeList::SecurityDegrees).filterKind, {RegisterPicker::SecurityDegrees}});
}

void SecurityDegreesPage::load()
{
    // The unit pickers are filled before the base load, so they already hold the unit keys when a
    // row's units are selected.
    m_fields.fillUnits(m_session);
    EditableCodeListPage::load();
}

void SecurityDegreesPage::showCurrent()
{
    const MemoryTable *list = table();
    m_fields.name->setText(list->current(QStringLiteral("NAZEV")).toString());
    m_fields.abbreviation->setText(list->current(QStringLiteral("ZKRATKA")).toString());
    m_fields.first->setText(numberText(list->current(QStringLiteral("PRVNIKONT"))));
    m_fields.period->setText(numberText(list->current(QStringLiteral("PERIODAKON"))));
    m_fields.revisions->setText(numberText(list->current(QStringLiteral("PERIODAREV"))));
    // JEDNOTKY1 is the unit of the first inspection and JEDNOTKY the unit of the period; a null
    // column gives key 0 through toInt.
    selectByKey(m_fields.firstUnit, list->current(QStringLiteral("JEDNOTKY1")).toInt());
    selectByKey(m_fields.periodUnit, list->current(QStringLiteral("JEDNOTKY")).toInt());
}

void SecurityDegreesPage::saveCurrent(int key)
{
    // The page only requires the texts to be non-empty, while the dialog requires
    // hasLetterOrDigit: a name of one space passes here but not in the dialog.
    const std::optional<SecurityDegree> degree = m_fields.read(
        m_session.messages(), [](const QString &text) { return !text.isEmpty(); },
        QStringLiteral("Musíte zadat název a zkratku kategorie objektu"));
    // Short-circuit: nothing is written when read fails, and nothing is reloaded when finishWrite
    // reports a failed write.
    if (!degree || !finishWrite(updateSecurityDegree(m_session, key, *degree)))
        return;
    // The page reloads and keeps the edited key selected, so the row takes its sorted place at
    // once.
    reloadSelecting(key);
    refreshDependants();
}

std::optional<int> SecurityDegreesPage::runNewDialog()
{
    TFormNovaKategorie dialog(m_session, window());
    // Returns the dialog's result, the new row's key or nullopt.
    return dialog.run();
}

void SecurityDegreesPage::removeCurrent(int key)
{
    // The question comes before any database work, so declining costs no count query.
    if (!confirmed(QStringLiteral("Skutečně odstranit tuto kategorii objektu?"), QStringLiteral("Ursa")))
        return;
    // The count statement binds the key to its one placeholder, and %1 in the refusal takes the
    // number of objects found.
    removeUnused(key, codeListTable(CodeList::SecurityDegrees),
                 QStringLiteral("select count(MAININDEX) as cnt from OBJEKTY where KATEGORIE = ?"),
                 QStringLiteral("Databáze obsahuje %1 objektů této kategorie. Nejprve odstraňte tyto objekty."),
                 QStringLiteral("Ursa"));
}

TFormNovaKategorie::TFormNovaKategorie(Session &session, QWidget *parent)
    : CodeListDialog(session, QStringLiteral("TFormNovaKategorie"), QStringLiteral("Nový stupeň zabezpečení"), parent)
{
    m_fields.build(form());
    // Each period starts at 1, so a new degree needs only a name and an abbreviation typed in.
    for (QLineEdit *number : {m_fields.first, m_fields.period, m_fields.revisions})
        number->setText(QStringLiteral("1"));
    // This must follow build, which creates the unit pickers that it fills.
    m_fields.fillUnits(session);
}

std::optional<int> TFormNovaKategorie::write()
{
    const std::optional<SecurityDegree> degree = m_fields.read(
        m_session.messages(), hasLetterOrDigit, QStringLiteral("Musíte zadat název a zkratku stupně zabezpečení."));
    if (!degree)
        return std::nullopt;
    // The key of the inserted row, or nullopt, goes back to the dialog's run.
    return insertSecurityDegree(m_session, *degree);
}

} // namespace ursa
