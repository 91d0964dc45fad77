/*
 * Builds one inspection list tab: a grid over a key-based MemoryTable, a side box with the current
 * row's fields, a count label, a button bar and the filter panel. A reload (ObnovitSeznamKontrol)
 * reads the list's tail and its last 60 rows in place. When the tail is not the whole list, it
 * also starts a background query for every key. takeFullKeys swaps those keys in and emits loaded;
 * a failure sets m_loadFailed and also emits loaded. Rows inserted or removed during that query
 * start it again, and waitUntilLoaded waits on a local event loop for loaded.
 */
#include "inspections/inspectionlisttab.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/listgrid.h"
#include "data/memorytable.h"
#include "inspections/duecolour.h"
#include "inspections/inspectionfilterpanel.h"
#include "inspections/inspectionlistloading.h"
#include "platform/db/backgroundkeyquery.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace ursa {

namespace {

// Selected rows get a silver background and keep their own text colour.
class SilverSelectionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Text keeps the model's foreground colour (black when the model gives none) both plainly and
    // when highlighted, so the planned list's due colours stay visible on selected rows. Only the
    // highlight itself turns silver.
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
    , m_listFilter(FiltrKontrol::unfiltered(mode))
    , m_fullKeys(new db::BackgroundKeyQuery(this))
    , m_count(new QLabel)
{
    const bool performed = mode == InspectionListMode::Performed;
    m_table->setObjectName(performed ? QStringLiteral("tabKontrolyP") : QStringLiteral("tabKontrolyN"));
    m_grid->setObjectName(performed ? QStringLiteral("RxDBGrid6") : QStringLiteral("RxDBGrid7"));
    // The performed list's price column is hidden for levels without prices (setPricesVisible).
    m_table->setColumns(inspectionListColumns(mode, true));
    // Only the planned list gets row styles: due-date colours and bold rows for contracts.
    if (!performed) {
        m_table->setRowStyler([this](int row, int role) { return rowStyle(row, role); });
    }
    m_table->attachView(m_grid);
    m_grid->setItemDelegate(new SilverSelectionDelegate(m_grid));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each row is one line of text plus 6 pixels tall.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->hide();
    applyColumnWidths(m_grid, m_table);
    giveSpareWidthTo(m_grid, m_table, {QStringLiteral("ZAKAZNIK"), QStringLiteral("OBJEKT"), QStringLiteral("SYSTEM")});

    auto *details = new QGroupBox;
    buildDetails(details);
    // Every move of the current row refreshes the detail fields on the right.
    m_table->setAfterScroll([this] { showCurrentRow(); });

    m_count->setObjectName(performed ? QStringLiteral("LabelPocetP") : QStringLiteral("LabelPocetN"));
    auto *listSide = new QWidget;
    auto *listLayout = new QVBoxLayout(listSide);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(m_grid, 1);
    listLayout->addWidget(m_count);

    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(listSide);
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
        // With the panel switched off, the list falls back to the unfiltered filter of its mode.
        // Either way it reloads on its last row (key 0).
        m_listFilter = m_filter->isOn() ? m_filter->filter() : FiltrKontrol::unfiltered(m_mode);
        ObnovitSeznamKontrol(0);
    });
    connect(m_fullKeys, &db::BackgroundKeyQuery::finished, this, &InspectionListTab::takeFullKeys);
    connect(m_fullKeys, &db::BackgroundKeyQuery::failed, this, [this](const db::DbError &error) {
        // A failed full read keeps the tail on screen and records the failure for waitUntilLoaded.
        // It still emits loaded, so a waiting loop ends.
        m_loadFailed = true;
        showCount();
        m_session.showError(error);
        emit loaded();
    });
    // A row written while the whole list is read may be missing from (or stale in) what the
    // thread reads: it reads again.
    const auto restartWhileLoading = [this] {
        if (isLoading()) {
            const InspectionQuery all = inspectionKeyQuery(m_listFilter);
            m_fullKeys->start(m_session.database().settings(), all.sql, all.values);
        }
        showCount();
    };
    connect(m_table, &QAbstractItemModel::rowsRemoved, this, restartWhileLoading);
    connect(m_table, &QAbstractItemModel::rowsInserted, this, restartWhileLoading);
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
    // Pairs each widget with its field name in m_detailFields, which showCurrentRow walks to fill
    // the widgets.
    const auto add = [&](const QString &caption, const QString &field, QWidget *widget) {
        form->addRow(caption, widget);
        m_detailFields.append({field, widget});
    };
    // The performed list shows three fields; the planned list shows eight.
    if (m_mode == InspectionListMode::Performed) {
        add(QStringLiteral("Naplánováno na:"), QStringLiteral("DATUM"), form::readOnlyField({}));
        add(QStringLiteral("Poznámka\nke kontrole:"), QStringLiteral("POZN"), form::readOnlyText({}, noteHeight));
        add(QStringLiteral("Popis\nsystému:"), QStringLiteral("POPIS"), form::readOnlyText({}, noteHeight));
        return;
    }
    add(QStringLiteral("Adresa:"), QStringLiteral("ADR1"), form::readOnlyField({}));
    // The empty captions place the second and third address lines under "Adresa:".
    add(QString(), QStringLiteral("ADR2"), form::readOnlyField({}));
    add(QString(), QStringLiteral("ADR3"), form::readOnlyField({}));
    add(QStringLiteral("Kontakt:"), QStringLiteral("KONTOSOBA"), form::readOnlyField({}));
    add(QStringLiteral("Tel:"), QStringLiteral("TEL"), form::readOnlyField({}));
    add(QStringLiteral("GSM:"), QStringLiteral("GSM"), form::readOnlyField({}));
    add(QStringLiteral("Popis\nsystému:"), QStringLiteral("POPIS"), form::readOnlyText({}, noteHeight));
    add(QStringLiteral("Poznámka\nke kontrole:"), QStringLiteral("POZN"), form::readOnlyText({}, noteHeight));
}

void InspectionListTab::showCurrentRow()
{
    const int row = m_table->currentRow();
    for (const auto &[field, widget] : std::as_const(m_detailFields)) {
        const int index = m_table->fieldIndex(field);
        // With no current row (row below 0), every field is emptied. Otherwise the value is
        // formatted by the type recorded for that field in the table's field list.
        const QString text =
            row < 0 ? QString() : displayText(m_table->value(row, field), m_table->fields().at(index).type);
        // A detail widget that is neither a single-line nor a multi-line editor is left unchanged.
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
        // m_today is mutable so this const styler can set the day, and nothing in this file resets
        // it afterwards.
        if (!m_today.isValid())
            m_today = m_clock(); // the colours keep the day of the first paint
        return dueDateColour(due, m_today);
    }
    // Rows whose SMLOUVA value is true use the grid's own font, made bold.
    if (role == Qt::FontRole && m_table->value(row, QStringLiteral("SMLOUVA")).toBool()) {
        QFont font = m_grid->font();
        font.setBold(true);
        return font;
    }
    return {};
}

bool &InspectionListTab::reloadFlag()
{
    // Each tab reads its own mode's flag, while the edit command sets the other mode's flag.
    return m_mode == InspectionListMode::Performed ? m_session.state().performedListReload
                                                   : m_session.state().plannedListReload;
}

void InspectionListTab::ObnovitSeznamKontrol(int key)
{
    // Any full-key read still running is cancelled, and the row waiting for the full list and the
    // failure state are cleared before the new read.
    m_fullKeys->cancel();
    m_keyAfterLoad = 0;
    m_loadFailed = false;
    runReading(m_session, [&](db::Transaction &transaction) {
        // The hourglass goes before a failure is shown.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // readListTail looks for at least 200 keys by default, or the whole list when no older row
        // exists.
        const ListTail tail = readListTail(transaction, m_listFilter, QDate::currentDate());
        // On-demand reads happen while the grid paints, so their errors are shown through a
        // zero-delay timer, after the paint.
        const auto failed = [this](const db::DbError &error) {
            QTimer::singleShot(0, this, [this, error] { m_session.showError(error); });
        };
        // The last rows, where the list opens, are read here: a list that cannot be read
        // says so now and stays as it was.
        const QList<Record> lastRows = readInspectionRows(
            transaction, *m_table,
            QList<int>(tail.keys.end() - std::min<qsizetype>(tail.keys.size(), 60), tail.keys.end()));
        // Passes the key and the key < 1 flag, which follow the rule of selecting the given key
        // or, below 1, the last row. Rows beyond the 60 read above come later through the reader
        // on tMain.
        m_table->setKeys(tail.keys, inspectionRowReader(m_session.tMain(), *m_table, failed), key, key < 1, lastRows);
        // Reached only when the reads above did not throw, so a failed reload leaves the flag set.
        reloadFlag() = false;
        if (!tail.complete) {
            // If the wanted key lies outside the tail, the current row differs from it. The key is
            // then kept for takeFullKeys to locate once every key has been read.
            if (key >= 1 && m_table->keyOf(m_table->currentRow()) != key)
                m_keyAfterLoad = key;
            const InspectionQuery all = inspectionKeyQuery(m_listFilter);
            m_fullKeys->start(m_session.database().settings(), all.sql, all.values);
        }
    });
    // While the full read runs, the label reads "Posledních záznamů…" instead of the total.
    showCount();
}

void InspectionListTab::takeFullKeys(const QVector<int> &keys)
{
    m_table->replaceKeys(keys);
    // The row kept at reload is selected only now that its key is present.
    if (m_keyAfterLoad >= 1)
        m_table->locate(m_keyAfterLoad);
    m_keyAfterLoad = 0;
    showCount();
    emit loaded();
}

bool InspectionListTab::isLoading() const
{
    return m_fullKeys->isRunning();
}

bool InspectionListTab::waitUntilLoaded()
{
    // With nothing running, the result is just the last load's outcome.
    if (!isLoading())
        return !m_loadFailed;
    // A range of 0 to 0 makes the dialog a busy indicator with no steps.
    QProgressDialog progress(QStringLiteral("Načítá se celý seznam kontrol…"), QStringLiteral("Storno"), 0, 0,
                             window());
    progress.setWindowTitle(QStringLiteral("Seznam kontrol"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QEventLoop wait;
    // The loop ends on loaded (a finished or failed read) or on Storno, and the window keeps
    // answering in the meantime.
    connect(this, &InspectionListTab::loaded, &wait, &QEventLoop::quit);
    connect(&progress, &QProgressDialog::canceled, &wait, &QEventLoop::quit);
    wait.exec();
    // Storno leaves the background read running but returns false.
    return !isLoading() && !m_loadFailed && !progress.wasCanceled();
}

void InspectionListTab::showCount()
{
    // The count is formatted with the default locale's digit grouping.
    const QString count = QLocale().toString(m_table->size());
    m_count->setText(isLoading() ? QStringLiteral("Posledních záznamů: %1, načítají se další…").arg(count)
                                 : QStringLiteral("Počet záznamů: %1").arg(count));
}

QList<int> InspectionListTab::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_grid->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model lists rows in selection order, so they are sorted into list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void InspectionListTab::reloadIfFlagged()
{
    // A flagged reload opens on the last row.
    if (reloadFlag())
        ObnovitSeznamKontrol(0);
}

void InspectionListTab::setPricesVisible(bool visible)
{
    if (m_mode != InspectionListMode::Performed)
        return;
    // The price column is taken to be the last column.
    const int price = int(m_table->columns().size()) - 1;
    // When the column is already in the wanted state, the method returns early, so the widths
    // below are not shifted twice.
    if (m_grid->isColumnHidden(price) == !visible)
        return;
    m_grid->setColumnHidden(price, !visible);
    // Hiding the prices gives 20 pixels to each of columns 4 and 5, and showing them takes those
    // pixels back.
    const int widen = visible ? -20 : 20;
    for (int column : {4, 5})
        m_grid->setColumnWidth(column, m_grid->columnWidth(column) + widen);
}

} // namespace ursa
