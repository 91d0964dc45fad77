/*
 * Wizard that inserts one hand-entered inspection. Four pages sit in a QStackedWidget in Step
 * order: customer, object and system lists, each backed by a MemoryTable, and the parameters page.
 * goNext reads the current row's MAININDEX, moves to the next page and loads its list for that key
 * inside one read transaction. Optional preselected keys place each list on a row; the first list
 * that misses its key clears all three keys. The call order is preselect, then load, then exec.
 * finish checks the input, builds a NovaKontrola, inserts it and flags which inspection list must
 * reload.
 */
#include "inspections/formpruvodcekontrolou.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/storableinput.h"
#include "data/codelist.h"
#include "data/datefield.h"
#include "data/listgrid.h"
#include "data/memorytable.h"
#include "data/pickers.h"
#include "data/texttests.h"
#include "inspections/inspectionrecord.h"
#include "inspections/inspectionwizardlists.h"
#include "platform/db/money.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

namespace {

// The names (customer's, object's, system's) take the grid's spare width.
QTableView *newGrid(QWidget *parent, const QString &name, MemoryTable *list)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    // The table is attached before the column widths are applied, because the widths are read for
    // the attached view's columns.
    list->attachView(grid);
    setUpListGrid(grid);
    applyColumnWidths(grid, list);
    giveSpareWidthTo(grid, list, {QStringLiteral("NAZEV"), QStringLiteral("TXTSYSTEM")});
    return grid;
}

} // namespace

TFormPruvodceKontrolou::TFormPruvodceKontrolou(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_customers(new MemoryTable(wizardCustomerFields(), this))
    , m_objects(new MemoryTable(wizardCustomerFields(), this))
    , m_systems(new MemoryTable(wizardSystemFields(), this))
    , m_steps(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("FormPruvodceKontrolou"));
    setWindowTitle(QStringLiteral("Průvodce vložením kontroly"));
    const QList<ColumnDef> addressColumns = {{QStringLiteral("NAZEV"), QStringLiteral("Název"), 200},
                                             {QStringLiteral("ADRESA1"), QStringLiteral("Adresa 1"), 140},
                                             {QStringLiteral("ADRESA2"), QStringLiteral("Adresa 2"), 120},
                                             {QStringLiteral("ADRESA3"), QStringLiteral("Adresa 3"), 100}};
    m_customers->setColumns(addressColumns);
    m_objects->setColumns(addressColumns);
    m_systems->setColumns({{QStringLiteral("TXTSYSTEM"), QStringLiteral("Systém"), 220},
                           {QStringLiteral("UVEDENI"), QStringLiteral("Uvedení do provozu"), 130}});

    m_systemDescription = form::readOnlyText(QStringLiteral("memoPopisSystemu"));
    // The description field is kept to four text lines plus 12 pixels for its frame and margins.
    m_systemDescription->setMaximumHeight(m_systemDescription->fontMetrics().lineSpacing() * 4 + 12);
    auto *description = new QWidget;
    auto *descriptionForm = new QFormLayout(description);
    descriptionForm->setContentsMargins(0, 0, 0, 0);
    descriptionForm->addRow(QStringLiteral("Popis systému:"), m_systemDescription);
    // The after-scroll callback keeps the description in step with the current row of the systems
    // list.
    m_systems->setAfterScroll([this] { showSystemDescription(); });

    // Pages are added in Step order, so the stack index equals the Step value; step() and showStep
    // rely on this.
    m_steps->addWidget(buildListStep(StepCustomer, QStringLiteral("Volba zákazníka"), m_customers, nullptr));
    m_steps->addWidget(buildListStep(StepObject, QStringLiteral("Volba objektu"), m_objects, nullptr));
    m_steps->addWidget(
        buildListStep(StepSystem, QStringLiteral("Volba instalovaného systému"), m_systems, description));
    m_steps->addWidget(buildParametersStep());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_steps);
    setFixedWidth(640);
    setMinimumHeight(420);
}

TFormPruvodceKontrolou::~TFormPruvodceKontrolou() = default;

QWidget *TFormPruvodceKontrolou::buildListStep(Step step, const QString &title, MemoryTable *list, QWidget *extra)
{
    // Indexed by step; only the three list steps (0 to 2) use this function.
    static const char *const gridNames[] = {"gridZakaznici", "gridObjekty", "gridSystemy"};
    auto *page = new QWidget;
    auto *caption = new QLabel(QStringLiteral("<b>%1</b>").arg(title), page);
    QTableView *grid = newGrid(page, QString::fromLatin1(gridNames[step]), list);
    caption->setBuddy(grid);
    // A double-click on a row goes on, as ">>" does.
    connect(grid, &QTableView::doubleClicked, this, [this] { goNext(); });

    // Page numbers 1 to 3 give the list pages' buttons unique object names; the parameters page
    // uses 4.
    const QString number = QString::number(step + 1);
    auto *storno = form::commandButton(QStringLiteral("bStorno") + number, QStringLiteral("Storno"), page);
    auto *back = form::commandButton(QStringLiteral("bBack") + number, QStringLiteral("<<"), page);
    auto *next = form::commandButton(QStringLiteral("bNext") + number, QStringLiteral(">>"), page);
    next->setDefault(true);
    // The customer page is the first page, so it has no page to go back to.
    back->setEnabled(step != StepCustomer);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, this, &TFormPruvodceKontrolou::goBack);
    connect(next, &QPushButton::clicked, this, &TFormPruvodceKontrolou::goNext);
    // Kept so that load and goNext can disable a page's ">>" when its list is empty.
    m_nextButtons[step] = next;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {storno, back, next})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(caption);
    layout->addWidget(grid, 1);
    if (extra)
        layout->addWidget(extra);
    layout->addLayout(buttons);
    // Tab goes from the grid to the system's description under it, then to the buttons.
    if (extra)
        QWidget::setTabOrder(grid, m_systemDescription);
    return page;
}

QWidget *TFormPruvodceKontrolou::buildParametersStep()
{
    auto *page = new QWidget;
    auto *caption = new QLabel(QStringLiteral("<b>Parametry kontroly</b>"), page);
    m_type = form::comboBox(QStringLiteral("cbTypKontroly"), page);
    m_technician = form::comboBox(QStringLiteral("cbPracovnik"), page);
    m_date = new DateField(page);
    m_date->setObjectName(QStringLiteral("edDatum"));
    // Room for the Czech form of a price of up to seven digits in crowns ("9 999 999,99").
    m_price = form::lineEdit(QStringLiteral("edCena"), priceInputLength(7), page);
    // About ten digits wide plus 12 pixels, enough for the formatted price.
    m_price->setMaximumWidth(m_price->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    m_note = new QPlainTextEdit(page);
    m_note->setObjectName(QStringLiteral("memoPoznamka"));
    setTabMovesFocus(m_note);
    limitTextLength(m_note, 2048);
    m_performed =
        form::checkBox(QStringLiteral("cbProvedena"), QStringLiteral("Kontrola již byla provedena dne:"), page);
    m_performedDate = new DateField(page);
    m_performedDate->setObjectName(QStringLiteral("edDatumProvedeni"));
    m_performedDate->setEnabled(false);
    m_performedDate->setAccessibleName(m_performed->text());
    // Checking the box fills in today's date; unchecking clears it to a null date and disables the
    // field.
    connect(m_performed, &QCheckBox::toggled, this, [this](bool checked) {
        m_performedDate->setEnabled(checked);
        m_performedDate->setDate(checked ? QDate::currentDate() : QDate());
    });

    auto *priceRow = new QHBoxLayout;
    priceRow->addWidget(m_price);
    priceRow->addWidget(new QLabel(QStringLiteral("Kč"), page));
    priceRow->addStretch(1);
    auto *performedRow = new QHBoxLayout;
    performedRow->addWidget(m_performed);
    performedRow->addWidget(m_performedDate);
    performedRow->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Typ kontroly:"), m_type);
    form->addRow(QStringLiteral("Pracovník:"), m_technician);
    form->addRow(QStringLiteral("Datum kdy má být kontrola provedena:"), m_date);
    form->addRow(QStringLiteral("Předpokládaná cena:"), priceRow);
    // labelForField returns the QLabel that addRow made from the text, and the buddy lets its
    // shortcut focus the price edit instead of the row layout.
    qobject_cast<QLabel *>(form->labelForField(priceRow))->setBuddy(m_price);
    form->addRow(QStringLiteral("Poznámka ke kontrole:"), m_note);
    // An empty label places the checkbox row in the field column under the other inputs.
    form->addRow(QString(), performedRow);

    auto *storno = form::commandButton(QStringLiteral("bStorno4"), QStringLiteral("Storno"), page);
    auto *back = form::commandButton(QStringLiteral("bBack4"), QStringLiteral("<<"), page);
    auto *finishButton = form::commandButton(QStringLiteral("bDokoncit"), QStringLiteral("Dokončit"), page);
    finishButton->setDefault(true);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    connect(back, &QPushButton::clicked, this, &TFormPruvodceKontrolou::goBack);
    connect(finishButton, &QPushButton::clicked, this, &TFormPruvodceKontrolou::finish);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {storno, back, finishButton})
        buttons->addWidget(b);

    auto *layout = new QVBoxLayout(page);
    layout->addWidget(caption);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);
    return page;
}

// Only stores the keys; load and goNext use them when they fill each list.
void TFormPruvodceKontrolou::preselect(int customer, int object, int sysobj)
{
    m_preselectedCustomer = customer;
    m_preselectedObject = object;
    m_preselectedSystem = sysobj;
}

bool TFormPruvodceKontrolou::load()
{
    // The customers and both code lists are read in one transaction; if it fails, the note and
    // checkbox are not reset and no page is shown.
    const bool loaded = runReading(m_session, [this](db::Transaction &t) {
        const bool found = loadAllCustomers(t, *m_customers, m_preselectedCustomer);
        // The preselection stays when the customer was found or none was asked for (key below 1).
        // For example, with preselect(5, 7, 9) and customer 5 missing, all three keys become 0, so
        // later lists do not jump to another customer's object or system.
        keepPreselection(found || m_preselectedCustomer < 1);
        m_nextButtons[StepCustomer]->setEnabled(!m_customers->isEmpty());
        fillCodeListPicker(m_type, t, CodeList::InspectionTypes);
        fillCodeListPicker(m_technician, t, CodeList::Technicians, PickerText::Usual, true);
    });
    if (!loaded)
        return false;
    m_note->clear();
    // If the box was checked, this emits toggled(false), which also clears and disables the
    // performed date.
    m_performed->setChecked(false);
    showStep(StepCustomer);
    return true;
}

int TFormPruvodceKontrolou::step() const
{
    return m_steps->currentIndex();
}

void TFormPruvodceKontrolou::keepPreselection(bool found)
{
    if (!found)
        preselect(0, 0, 0);
}

void TFormPruvodceKontrolou::showStep(Step step)
{
    m_steps->setCurrentIndex(step);
    // List pages focus their grid; the parameters page has no QTableView, so the type combo gets
    // focus.
    if (QWidget *focus = m_steps->currentWidget()->findChild<QTableView *>())
        focus->setFocus();
    else
        m_type->setFocus();
}

void TFormPruvodceKontrolou::goNext()
{
    // Reading the chosen key, switching the page and loading the next list all happen in one read
    // transaction.
    runReading(m_session, [this](db::Transaction &t) {
        switch (Step(step())) {
        case StepCustomer: {
            // Double-clicking an empty grid reaches this code even though ">>" is disabled, so an
            // empty list does nothing here.
            if (m_customers->isEmpty())
                return;
            m_customer = m_customers->current(QStringLiteral("MAININDEX")).toInt();
            showStep(StepObject);
            const bool found = loadActiveObjects(t, *m_objects, m_customer, m_preselectedObject);
            m_nextButtons[StepObject]->setEnabled(!m_objects->isEmpty());
            // An empty object list leaves the preselection as it is; a non-empty list that lacks
            // the preselected object clears all three keys.
            if (!m_objects->isEmpty())
                keepPreselection(found);
            break;
        }
        case StepObject: {
            if (m_objects->isEmpty())
                return;
            m_object = m_objects->current(QStringLiteral("MAININDEX")).toInt();
            showStep(StepSystem);
            const bool found = loadInstalledSystems(t, *m_systems, m_object, m_preselectedSystem);
            m_nextButtons[StepSystem]->setEnabled(!m_systems->isEmpty());
            if (!m_systems->isEmpty())
                keepPreselection(found);
            // Explicitly refreshes the description for the row the load left current.
            showSystemDescription();
            break;
        }
        case StepSystem:
            if (m_systems->isEmpty())
                return;
            m_system = m_systems->current(QStringLiteral("MAININDEX")).toInt();
            showStep(StepParameters);
            // Each time the page is entered from the system step, the defaults are set again:
            // first type and technician (-1 when the list is empty), today's date and price 0.
            // Going back and forward again discards any edits.
            m_type->setCurrentIndex(m_type->count() > 0 ? 0 : -1);
            m_technician->setCurrentIndex(m_technician->count() > 0 ? 0 : -1);
            m_date->setDate(QDate::currentDate());
            m_price->setText(QStringLiteral("0"));
            break;
        // The parameters page has "Dokončit" instead of ">>", so there is nothing to do here.
        case StepParameters:
            break;
        }
    });
}

void TFormPruvodceKontrolou::goBack()
{
    // Going back does not reload anything; the earlier list keeps its rows and current row.
    if (step() > StepCustomer)
        showStep(Step(step() - 1));
}

void TFormPruvodceKontrolou::showSystemDescription()
{
    m_systemDescription->setPlainText(m_systems->current(QStringLiteral("POPIS")).toString());
}

void TFormPruvodceKontrolou::finish()
{
    Messages &messages = m_session.messages();
    if (!checkStorableInputs(this, messages))
        return;
    // Price text that cannot be read as an amount leaves the wizard open with an error.
    const std::optional<Money> price = parsePrice(m_price->text());
    if (!price) {
        messages.notice(QStringLiteral("Cena za kontrolu je zadána špatně."), QString(), Messages::Icon::Error);
        return;
    }
    NovaKontrola k;
    k.sysobj = m_system;
    k.datum = m_date->date();
    k.pracovnik = selectedKey(m_technician);
    k.typ = selectedKey(m_type);
    k.autogener = false;
    k.kont_cnt = 0;
    k.cena = *price;
    k.pozn = m_note->toPlainText();
    k.hotovo = m_performed->isChecked();
    // The performed date is stored only when the box is checked, whatever the date field holds.
    k.datump = k.hotovo ? m_performedDate->date() : QDate();
    // Dates the row cannot be stored with are refused here, and the wizard stays open.
    QString breach;
    // Text was typed but is not a valid date. An empty field passes this test and is judged by
    // invariantBreach along with the other rules. The planned date is checked first, then the
    // performed date, so only one message is shown.
    if (!m_date->enteredText().isEmpty() && !k.datum.isValid())
        breach = QStringLiteral("Datum plánované kontroly je zadáno chybně.");
    else if (k.hotovo && !m_performedDate->enteredText().isEmpty() && !k.datump.isValid())
        breach = QStringLiteral("Datum provedení kontroly je zadáno chybně.");
    else
        breach = invariantBreach(k);
    if (!breach.isEmpty()) {
        messages.notice(breach, QString(), Messages::Icon::Error);
        return;
    }
    // Any key below 1 means the insert failed.
    const int key = VlozitKontrolu(m_session, k);
    if (key < 1)
        return; // the insert has shown why; the wizard stays open with the input
    m_resultKey = key;
    // Only the list the new row belongs to, performed or planned, is flagged for reloading.
    if (k.hotovo)
        m_session.state().performedListReload = true;
    else
        m_session.state().plannedListReload = true;
    accept();
}

} // namespace ursa
