/*
 * Builds the planning preview window and the flow around it. planWithPreview computes what a run
 * would insert, through a host that never shows the start dialog. It then reads a path text for
 * each system to be listed, shows TFormNahledPlanovani, and only on acceptance runs the real
 * planning, handing the preview to its report. The window has one top item per system that gets
 * rows or was skipped, with a child per row; a system with neither is left out. A skipped system
 * is one whose preview outcome is Cancelled, which the preview host produces for every system
 * without a chain.
 */
#include "inspections/planningpreview.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "data/dates.h"
#include "inspections/inspectionrecord.h"
#include "inspections/planningreport.h"
#include "inspections/systemdescription.h"
#include "inspections/windowplanninghost.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ursa {

namespace {

// ColumnCount ends the enum, so it equals the number of columns passed to setColumnCount.
enum Column { ColumnDate, ColumnType, ColumnCounter, ColumnReason, ColumnCount };

QString typeText(int typ)
{
    // Any type other than the automatic revision is shown as a plain inspection ("kontrola").
    return typ == TypeAutomaticRevision ? QStringLiteral("revize") : QStringLiteral("kontrola");
}

// Whether the preview skipped the system: it has no chain yet, and a preview asks nobody
// where one starts.
bool skipped(const SystemPreview &system)
{
    return system.result.outcome == SystemResult::Outcome::Cancelled;
}

// The preview's host: the start dialog is not shown (a system without a chain is skipped
// and listed as such); the real run asks it.
class WithoutStartDialog : public ForwardingPlanningHost
{
public:
    using ForwardingPlanningHost::ForwardingPlanningHost;

    // Answering nullopt makes the preview record the system as Cancelled without asking anyone,
    // which skipped() then recognises.
    std::optional<ChainStart> chooseChainStart(const PlannedSystem &, const QDate &) override { return std::nullopt; }
};

int rowCount(const QList<SystemPreview> &preview)
{
    // Counts the rows of every system; the total chooses and fills the label's text.
    int count = 0;
    for (const SystemPreview &system : preview)
        count += int(system.result.rows.size());
    return count;
}

} // namespace

QString TFormNahledPlanovani::skippedReason()
{
    return QStringLiteral("systém nemá výchozí kontrolu; plánování se na ni zeptá");
}

TFormNahledPlanovani::TFormNahledPlanovani(const QList<SystemPreview> &preview, const QMap<int, QString> &systemTexts,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormNahledPlanovani"));
    setWindowTitle(QStringLiteral("Náhled plánování kontrol"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeNahled"));
    m_tree->setColumnCount(ColumnCount);
    m_tree->setHeaderLabels(
        {QStringLiteral("Systém / datum"), QStringLiteral("Typ"), QStringLiteral("Pořadí"), QStringLiteral("Důvod")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setAlternatingRowColors(true);
    // Counted so that the note under the tree can give the number and stay hidden when no system
    // was skipped.
    int skippedCount = 0;
    for (const SystemPreview &system : preview) {
        if (skipped(system)) {
            auto *systemItem = new QTreeWidgetItem(m_tree);
            systemItem->setText(ColumnDate, systemTexts.value(system.system.key, QString::number(system.system.key)));
            systemItem->setFirstColumnSpanned(true);
            // The key under Qt::UserRole and the skippedRole flag let users of tree() identify
            // systems and find skipped ones without parsing text.
            systemItem->setData(ColumnDate, Qt::UserRole, system.system.key);
            systemItem->setData(ColumnDate, skippedRole, true);
            auto *item = new QTreeWidgetItem(systemItem);
            item->setText(ColumnDate, QStringLiteral("přeskočen"));
            item->setText(ColumnReason, skippedReason());
            ++skippedCount;
            continue;
        }
        // A system that gets no rows (NoPeriod, or Planned with nothing due before the horizon)
        // gets no item at all.
        if (system.result.rows.isEmpty())
            continue;
        auto *systemItem = new QTreeWidgetItem(m_tree);
        // The number in parentheses is the count of child rows placed under this item.
        systemItem->setText(ColumnDate,
                            QStringLiteral("%1 (%2)")
                                .arg(systemTexts.value(system.system.key, QString::number(system.system.key)))
                                .arg(system.result.rows.size()));
        systemItem->setFirstColumnSpanned(true);
        systemItem->setData(ColumnDate, Qt::UserRole, system.system.key);
        for (const GeneratedInspection &row : system.result.rows) {
            auto *item = new QTreeWidgetItem(systemItem);
            item->setText(ColumnDate, dateText(row.datum));
            item->setText(ColumnType, typeText(row.typ));
            item->setText(ColumnCounter, chainPositionText(row.kontCnt));
            item->setTextAlignment(ColumnCounter, Qt::AlignCenter);
            item->setText(ColumnReason, row.reason());
        }
    }
    m_tree->expandAll();
    // Room between the short columns, so that the counter stands apart from the reason.
    for (int column = ColumnType; column < ColumnReason; ++column) {
        // Runs for ColumnType and ColumnCounter only; ColumnDate gets a fixed width below and
        // ColumnReason stretches.
        m_tree->resizeColumnToContents(column);
        m_tree->setColumnWidth(column, m_tree->columnWidth(column) + 24);
    }
    m_tree->setColumnWidth(ColumnDate, 150);
    m_tree->header()->setStretchLastSection(true);
    // With nothing listed there is no top item, and nothing becomes current.
    if (QTreeWidgetItem *first = m_tree->topLevelItem(0))
        m_tree->setCurrentItem(first);

    const int total = rowCount(preview);
    // A total of 0 switches to the text saying nothing will be inserted; skipped systems add no
    // rows to it.
    auto *label = new QLabel(total > 0 ? QStringLiteral("&Kontroly, které plánování vloží (celkem %1):").arg(total)
                                       : QStringLiteral("&Plánování nevloží žádnou kontrolu."),
                             this);
    label->setObjectName(QStringLiteral("LabelNahled"));
    // The ampersand in either text gives an Alt shortcut that moves focus to the tree.
    label->setBuddy(m_tree);

    auto *skippedLabel =
        new QLabel(QStringLiteral("Systémy bez výchozí kontroly náhled přeskočil (%1); na jejich výchozí kontrolu se "
                                  "zeptá až plánování.")
                       .arg(skippedCount),
                   this);
    skippedLabel->setObjectName(QStringLiteral("LabelNahledPreskocene"));
    skippedLabel->setWordWrap(true);
    skippedLabel->setVisible(skippedCount > 0);

    QPushButton *naplanovat = form::button(QStringLiteral("ButtonNaplanovat"), QStringLiteral("Naplánovat"), this);
    naplanovat->setDefault(true);
    QPushButton *storno = form::button(QStringLiteral("ButtonStorno"), QStringLiteral("Storno"), this);
    // Accept lets planWithPreview start the real run; reject returns before anything is written.
    connect(naplanovat, &QPushButton::clicked, this, &QDialog::accept);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_tree, 1);
    layout->addWidget(skippedLabel);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(naplanovat);
    buttons->addWidget(storno);
    layout->addLayout(buttons);
    resize(900, 520);
    m_tree->setFocus();
}

std::optional<PlanningOutcome> planWithPreview(Session &session, PlanningHost &host, const QDate &today,
                                               QWidget *parent)
{
    // The wrapper is used for the preview only; the real run below gets host itself, so it can
    // still show the start dialog.
    WithoutStartDialog previewHost(host);
    const std::optional<QList<SystemPreview>> preview = previewPlanning(session, previewHost, today);
    if (!preview)
        return std::nullopt;
    QMap<int, QString> systemTexts;
    // Paths are read only for the systems the window will list, the same filter as the tree uses.
    const bool read = runReading(session, [&](db::Transaction &transaction) {
        SystemDescriber describer(transaction);
        for (const SystemPreview &system : *preview) {
            if (!system.result.rows.isEmpty() || skipped(system))
                systemTexts.insert(system.system.key, describer.describe(system.system.key).path());
        }
    });
    // Without the texts no window is shown, and, as on Storno, nothing is written.
    if (!read)
        return std::nullopt;
    TFormNahledPlanovani window(*preview, systemTexts, parent);
    if (window.exec() != QDialog::Accepted)
        return std::nullopt;
    // Another workstation may have planned since the preview was read: the report says
    // where the run differs from what was shown.
    return runPlanningWithReport(session, host, today, &*preview);
}

std::optional<PlanningOutcome> planWithPreview(Session &session, QWidget *parent)
{
    // One window host serves both the preview and the real run, and the date is taken once, so
    // both plan for the same day.
    WindowPlanningHost host(session, parent);
    return planWithPreview(session, host, QDate::currentDate(), parent);
}

} // namespace ursa
