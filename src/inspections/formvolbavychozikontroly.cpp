/*
 * Lets the user pick where automatic planning of one system starts when no auto-planned inspection
 * exists for it. The constructor builds the window and also loads it: the system's names and
 * period come from describeSystem, and its inspections come from loadSystemInspections, both
 * through session.tMain(). "Použít vybranou kontrolu" stores the current row's DATUM and KONT_CNT
 * in m_choice as UseRow; "Použít zvolené datum" stores the date edit's value as UseDate with count
 * 0. Both then accept; "Storno" rejects and leaves m_choice unchanged.
 */
#include "inspections/formvolbavychozikontroly.h"

#include "app/formkit.h"
#include "app/session.h"
#include "data/listgrid.h"
#include "data/memorytable.h"
#include "inspections/systemdescription.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

TFormVolbaVychoziKontroly::TFormVolbaVychoziKontroly(Session &session, int sysobj, const QDate &today, QWidget *parent)
    : QDialog(parent)
    , m_inspections(createSystemInspectionsTable(this))
{
    setObjectName(QStringLiteral("TFormVolbaVychoziKontroly"));
    setWindowTitle(QStringLiteral("Volba výchozí kontroly pro automatické plánování"));

    auto *pozor = new QLabel(QStringLiteral("Pozor!"), this);
    QFont font = pozor->font();
    font.setBold(true);
    font.setUnderline(true);
    pozor->setFont(font);
    // The button caption is built into the explanation with arg(), so the two texts always match.
    const QString useSelectedText = QStringLiteral("Použít vybranou kontrolu");
    auto *explanation = new QLabel(
        QStringLiteral("Tento systém má nastaveno automatické plánování kontrol, ale nebyla nalezena žádná "
                       "automaticky naplánovaná kontrola.\n"
                       "Musíte zadat kontrolu, od které se bude plánování odvíjet. V seznamu kontrol naplánovaných "
                       "pro tento systém můžete vybrat \n"
                       "příslušnou kontrolu a stisknout tlačítko \"%1\". Druhá možnost je, že zadáte datum, kdy má "
                       "být naplánována\n"
                       "první automaticky generovaná kontrola. ")
            .arg(useSelectedText),
        this);
    explanation->setObjectName(QStringLiteral("LabelVysvetleni"));

    m_zakaznik = form::readOnlyField(QStringLiteral("EditZakaznik"), QStringLiteral("Název zákazníka"), this);
    m_objekt = form::readOnlyField(QStringLiteral("EditObjekt"), QStringLiteral("Název objektu"), this);
    m_system = form::readOnlyField(QStringLiteral("EditSystem"), QStringLiteral("Název systému"), this);
    m_perioda = form::readOnlyField(QStringLiteral("EditPerioda"), QString(), this);
    m_jednotky = form::readOnlyField(QStringLiteral("EditJednotky"), QString(), this);
    m_perioda->setFixedWidth(50);
    auto *period = new QHBoxLayout;
    period->addWidget(m_perioda);
    period->addWidget(m_jednotky);
    period->addStretch();
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Zákazník:"), m_zakaznik);
    fields->addRow(QStringLiteral("Objekt:"), m_objekt);
    fields->addRow(QStringLiteral("Systém:"), m_system);
    fields->addRow(QStringLiteral("Perioda kontrol:"), period);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("GridKontroly"));
    setUpListGrid(m_grid);
    m_grid->setMinimumSize(330, 180);
    m_note = form::readOnlyText(QStringLiteral("MemoPoznamka"), 0, this);
    auto *lists = new QGridLayout;
    auto *listLabel = new QLabel(QStringLiteral("Seznam kontrol provedených a naplánovaných pro tento systém:"), this);
    listLabel->setBuddy(m_grid);
    auto *noteLabel = new QLabel(QStringLiteral("Poznámka ke kontrole:"), this);
    noteLabel->setBuddy(m_note);
    lists->addWidget(listLabel, 0, 0);
    lists->addWidget(noteLabel, 0, 1);
    lists->addWidget(m_grid, 1, 0);
    lists->addWidget(m_note, 1, 1);

    // The date edit starts at the today passed in by the caller, not the system clock.
    m_date = new QDateEdit(today, this);
    m_date->setObjectName(QStringLiteral("DateKontroly"));
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setCalendarPopup(true);
    m_date->setToolTip(QStringLiteral("Datum, kdy má být naplánována první automticky plánovaná kontrola v případě,\n"
                                      "že nechcete jako výchozí zvolit žádnou kontrolu v seznamu."));
    auto *dateRow = new QHBoxLayout;
    auto *dateLabel = new QLabel(QStringLiteral("Datum kontroly:"), this);
    dateLabel->setBuddy(m_date);
    dateRow->addWidget(dateLabel);
    dateRow->addWidget(m_date);
    dateRow->addStretch();

    m_useSelected = form::button(QStringLiteral("ButtonPouzitKontrolu"), useSelectedText, this);
    auto *useDate = form::button(QStringLiteral("ButtonPouzitDatum"), QStringLiteral("Použít zvolené datum"), this);
    auto *storno = form::button(QStringLiteral("ButtonStorno"), QStringLiteral("Storno"), this);
    connect(m_useSelected, &QPushButton::clicked, this, &TFormVolbaVychoziKontroly::useSelectedInspection);
    connect(useDate, &QPushButton::clicked, this, &TFormVolbaVychoziKontroly::useChosenDate);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_useSelected);
    buttons->addWidget(useDate);
    buttons->addWidget(storno);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pozor);
    layout->addWidget(explanation);
    layout->addLayout(fields);
    layout->addLayout(lists);
    layout->addLayout(dateRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const SystemDescription description = describeSystem(session.tMain(), sysobj);
    m_zakaznik->setText(description.zakaznik);
    m_objekt->setText(description.objekt);
    m_system->setText(description.system);
    // The period shows as a bare number, with its unit in the field beside it.
    m_perioda->setText(QString::number(description.perKontrol));
    m_jednotky->setText(description.jednotky);

    // The callback is installed before the list is attached and filled, so the note follows the
    // current row from the first load on.
    m_inspections->setAfterScroll([this] { showCurrentNote(); });
    m_inspections->attachView(m_grid);
    applyColumnWidths(m_grid, m_inspections);
    loadSystemInspections(session.tMain(), sysobj, *m_inspections);
    // Explicitly shows the note for the row the load left current.
    showCurrentNote();
    // Enter takes the choice the dialog can make: the selected row, or the date when
    // the system has no inspection to start from.
    const bool hasRows = !m_inspections->isEmpty();
    // With no rows, the selected-inspection button is disabled, so Enter triggers "Použít zvolené
    // datum" instead.
    m_useSelected->setEnabled(hasRows);
    m_useSelected->setDefault(hasRows);
    useDate->setDefault(!hasRows);
    if (hasRows)
        m_grid->setFocus();
    else
        m_date->setFocus();
}

void TFormVolbaVychoziKontroly::showCurrentNote()
{
    m_note->setPlainText(m_inspections->current(QStringLiteral("POZN")).toString());
}

void TFormVolbaVychoziKontroly::useSelectedInspection()
{
    // With no current row nothing is stored, and the dialog stays open.
    if (m_inspections->currentRow() < 0)
        return;
    // Stores the row's date and KONT_CNT as UseRow.
    m_choice = {ChainStart::Kind::UseRow, m_inspections->current(QStringLiteral("DATUM")).toDate(),
                m_inspections->current(QStringLiteral("KONT_CNT")).toInt()};
    accept();
}

void TFormVolbaVychoziKontroly::useChosenDate()
{
    // The count is 0 because a date alone has no inspection of its own to count from.
    m_choice = {ChainStart::Kind::UseDate, m_date->date(), 0};
    accept();
}

} // namespace ursa
