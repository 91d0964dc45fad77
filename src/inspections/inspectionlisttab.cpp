#include "inspections/inspectionlisttab.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/listgrid.h"
#include "data/memorytable.h"
#include "inspections/inspectionfilterpanel.h"
#include "platform/db/statement.h"

#include <QApplication>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace ursa {

namespace {

// Selected rows get a silver background and keep their own text colour.
class SilverSelectionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        const QColor text = foreground.isValid() ? foreground.value<QColor>() : QColor(Qt::black);
        option->palette.setColor(QPalette::Text, text);
        option->palette.setColor(QPalette::HighlightedText, text);
        option->palette.setColor(QPalette::Highlight, QColor(192, 192, 192));
    }
};

} // namespace

InspectionListTab::InspectionListTab(Session &session, InspectionListMode mode, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_mode(mode)
    , m_table(new MemoryTable(inspectionListFields(), this))
    , m_grid(new QTableView)
    , m_filter(new InspectionFilterPanel(session, mode, this))
    , m_buttonBar(new QWidget)
    , m_query(SestavitDotazKontrol(FiltrKontrol::unfiltered(mode)))
{
    const bool performed = mode == InspectionListMode::Performed;
    m_table->setObjectName(performed ? QStringLiteral("tabKontrolyP") : QStringLiteral("tabKontrolyN"));
    m_grid->setObjectName(performed ? QStringLiteral("RxDBGrid6") : QStringLiteral("RxDBGrid7"));
    if (performed) {
        m_table->setColumns({{QStringLiteral("DATUMP"), QStringLiteral("Datum"), 92},
                             {QStringLiteral("ZAKAZNIK"), QStringLiteral("Zákazník"), 160},
                             {QStringLiteral("OBJEKT"), QStringLiteral("Objekt"), 140},
                             {QStringLiteral("SYSTEM"), QStringLiteral("Systém"), 110},
                             {QStringLiteral("TYPOPRAVY"), QStringLiteral("Typ"), 60},
                             {QStringLiteral("PRACOVNIK"), QStringLiteral("Pracovník"), 110},
                             {QStringLiteral("CENA"), QStringLiteral("Cena"), 80}});
    } else {
        m_table->setColumns({{QStringLiteral("DATUM"), QStringLiteral("Datum"), 92},
                             {QStringLiteral("ZAKAZNIK"), QStringLiteral("Zákazník"), 160},
                             {QStringLiteral("OBJEKT"), QStringLiteral("Objekt"), 140},
                             {QStringLiteral("SYSTEM"), QStringLiteral("Systém"), 110},
                             {QStringLiteral("TYPOPRAVY"), QStringLiteral("Typ"), 60},
                             {QStringLiteral("PASMO"), QStringLiteral("Pásmo"), 60},
                             {QStringLiteral("PRACOVNIK"), QStringLiteral("Pracovník"), 110}});
        m_table->setRowStyler([this](int row, int role) { return rowStyle(row, role); });
    }
    m_table->attachView(m_grid);
    m_grid->setItemDelegate(new SilverSelectionDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->hide();
    applyColumnWidths(m_grid, m_table);
    giveSpareWidthTo(m_grid, m_table, {QStringLiteral("ZAKAZNIK"), QStringLiteral("OBJEKT"), QStringLiteral("SYSTEM")});

    auto *details = new QGroupBox;
    buildDetails(details);
    m_table->setAfterScroll([this] { showCurrentRow(); });

    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(m_grid);
    top->addWidget(details);
    top->setStretchFactor(0, 1);
    top->setStretchFactor(1, 0);
    details->setMaximumWidth(340);

    auto *buttons = new QHBoxLayout(m_buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top, 1);
    layout->addWidget(m_buttonBar);
    layout->addWidget(m_filter);

    connect(m_filter, &InspectionFilterPanel::filterChanged, this, [this] {
        m_query = SestavitDotazKontrol(m_filter->isOn() ? m_filter->filter() : FiltrKontrol::unfiltered(m_mode));
        ObnovitSeznamKontrol(0);
    });
}

void InspectionListTab::buildDetails(QWidget *box)
{
    auto *outer = new QVBoxLayout(box);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    outer->addStretch();
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The fields show the current row and have no names of their own.
    const int noteHeight = 60;
    const auto add = [&](const QString &caption, const QString &field, QWidget *widget) {
        form->addRow(caption, widget);
        m_detailFields.append({field, widget});
    };
    if (m_mode == InspectionListMode::Performed) {
        add(QStringLiteral("Naplánováno na:"), QStringLiteral("DATUM"), form::readOnlyField({}));
        add(QStringLiteral("Poznámka\nke kontrole:"), QStringLiteral("POZN"), form::readOnlyText({}, noteHeight));
        add(QStringLiteral("Popis\nsystému:"), QStringLiteral("POPIS"), form::readOnlyText({}, noteHeight));
        return;
    }
    add(QStringLiteral("Adresa:"), QStringLiteral("ADR1"), form::readOnlyField({}));
    add(QString(), QStringLiteral("ADR2"), form::readOnlyField({}));
    add(QString(), QStringLiteral("ADR3"), form::readOnlyField({}));
    add(QStringLiteral("Kontakt:"), QStringLiteral("KONTOSOBA"), form::readOnlyField({}));
    add(QStringLiteral("Tel:"), QStringLiteral("TEL"), form::readOnlyField({}));
    add(QStringLiteral("GSM:"), QStringLiteral("GSM"), form::readOnlyField({}));
    add(QStringLiteral("Popis\nsystemu:"), QStringLiteral("POPIS"), form::readOnlyText({}, noteHeight));
    add(QStringLiteral("Poznámka\nke kontrole:"), QStringLiteral("POZN"), form::readOnlyText({}, noteHeight));
}

void InspectionListTab::showCurrentRow()
{
    const int row = m_table->currentRow();
    for (const auto &[field, widget] : std::as_const(m_detailFields)) {
        const int index = m_table->fieldIndex(field);
        const QString text =
            row < 0 ? QString() : displayText(m_table->value(row, field), m_table->fields().at(index).type);
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->setText(text);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget))
            plain->setPlainText(text);
    }
}

QVariant InspectionListTab::rowStyle(int row, int role) const
{
    if (role == Qt::ForegroundRole) {
        const QDate due = m_table->value(row, QStringLiteral("DATUM")).toDate();
        if (!m_today.isValid())
            m_today = m_clock(); // the colours keep the day of the first paint
        const QDate today = m_today;
        if (!due.isValid())
            return QColor(Qt::black);
        if (due < today)
            return QColor(Qt::red);
        if (due == today)
            return QColor(Qt::blue);
        if (due.addDays(-7) < today)
            return QColor(0, 175, 0); // one to six days ahead: lime, dark enough to read on white
        return QColor(Qt::black);
    }
    if (role == Qt::FontRole && m_table->value(row, QStringLiteral("SMLOUVA")).toBool()) {
        QFont font = m_grid->font();
        font.setBold(true);
        return font;
    }
    return {};
}

bool &InspectionListTab::reloadFlag()
{
    return m_mode == InspectionListMode::Performed ? m_session.state().performedListReload
                                                   : m_session.state().plannedListReload;
}

void InspectionListTab::ObnovitSeznamKontrol(int key)
{
    runReading(m_session, [&](db::Transaction &transaction) {
        // The hourglass goes before a failure is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        db::Statement statement(transaction, m_query.sql);
        statement.bindAll(m_query.values);
        statement.execute();
        m_table->copyRows(statement, key, key < 1);
        statement.close();
        reloadFlag() = false;
    });
}

QList<int> InspectionListTab::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void InspectionListTab::reloadIfFlagged()
{
    if (reloadFlag())
        ObnovitSeznamKontrol(0);
}

void InspectionListTab::setPricesVisible(bool visible)
{
    if (m_mode != InspectionListMode::Performed)
        return;
    const int price = int(m_table->columns().size()) - 1;
    if (m_grid->isColumnHidden(price) == !visible)
        return;
    m_grid->setColumnHidden(price, !visible);
    const int widen = visible ? -20 : 20;
    for (int column : {4, 5})
        m_grid->setColumnWidth(column, m_grid->columnWidth(column) + widen);
}

} // namespace ursa
