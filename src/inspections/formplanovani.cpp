/*
 * Shows the warning that automatic planning has fallen behind, and runs the start-up check that
 * decides whether to show it. TFormPlanovani is built once and reused: setDates fills both date
 * fields and centres the window, then ask (two answers) or choose (three answers) runs it modally.
 * "Zobrazit náhled" ends the dialog with the custom code previewResult, which choose turns into
 * PlanningChoice::Preview. planningStartupCheck reads the horizon check, asks its callback, and
 * then runs planning directly or through the preview, turning the outcome into a StartupPlanning
 * value. The bool overload wraps its callback as a chooser that never returns Preview.
 */
#include "inspections/formplanovani.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "data/dates.h"
#include "inspections/planning.h"
#include "inspections/planningpreview.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ursa {

namespace {

// A date the window only shows: no focus, greyed out.
QLineEdit *displayField(const QString &name, QWidget *parent)
{
    QLineEdit *field = form::readOnlyField(name, {}, parent);
    field->setEnabled(false);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFixedWidth(90);
    return field;
}

// The dialog result of "Zobrazit náhled", beside Accepted and Rejected.
constexpr int previewResult = 2;

} // namespace

TFormPlanovani::TFormPlanovani(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFormPlanovani"));
    setWindowTitle(QStringLiteral("Automatické plánování kontrol"));

    auto *pozor = new QLabel(QStringLiteral("Pozor!"), this);
    QFont bold = pozor->font();
    bold.setBold(true);
    pozor->setFont(bold);

    m_datumJe = displayField(QStringLiteral("EditDatumJe"), this);
    m_datumBude = displayField(QStringLiteral("EditDatumBude"), this);

    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Automaticky generované kontroly jsou naplánovány do:"), this), 0, 0);
    dates->addWidget(m_datumJe, 0, 1);
    dates->addWidget(
        new QLabel(QStringLiteral("Pokud spustíte automatické plánování, budou kontroly naplánovány do:"), this), 1, 0);
    dates->addWidget(m_datumBude, 1, 1);

    QPushButton *ano = form::button(QStringLiteral("ButtonAno"), QStringLiteral("Ano"), this);
    ano->setDefault(true);
    QPushButton *ne = form::button(QStringLiteral("ButtonNe"), QStringLiteral("Ne"), this);
    m_nahled = form::button(QStringLiteral("ButtonNahled"), QStringLiteral("Zobrazit náhled"), this);
    connect(ano, &QPushButton::clicked, this, &QDialog::accept);
    connect(ne, &QPushButton::clicked, this, &QDialog::reject);
    // done() ends exec() with 2, a code apart from Rejected (0) and Accepted (1), so choose can
    // tell the preview request from "Ano" and "Ne".
    connect(m_nahled, &QPushButton::clicked, this, [this] { done(previewResult); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ano);
    buttons->addWidget(m_nahled);
    buttons->addWidget(ne);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pozor);
    layout->addWidget(new QLabel(QStringLiteral("Automaticky naplánované kontroly nejsou připraveny s dostatečným "
                                                "předstihem."),
                                 this));
    layout->addLayout(dates);
    layout->addWidget(new QLabel(QStringLiteral("Chcete nyní provést automatické naplánování kontrol?"), this));
    layout->addLayout(buttons);
    // The window takes its layout's size hint and cannot be resized, so it shrinks or grows when
    // the preview button is hidden or shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormPlanovani::setDates(const PlanningCheck &check)
{
    // An invalid planDo means PLAN_DO is not set, which the field shows as "nejsou".
    m_datumJe->setText(check.planDo.isValid() ? dateText(check.planDo) : QStringLiteral("nejsou"));
    m_datumBude->setText(dateText(check.horizon));
    // The size is recomputed for the new texts before centring, because the centre point is taken
    // from the current rect().
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TFormPlanovani::ask(const PlanningCheck &check)
{
    // The dialog is reused, so ask must hide the button that choose may have left visible; only
    // "Ano" and "Ne" can then end it.
    m_nahled->hide();
    setDates(check);
    return exec() == QDialog::Accepted;
}

PlanningChoice TFormPlanovani::choose(const PlanningCheck &check)
{
    m_nahled->show();
    setDates(check);
    // The default case also covers Esc and closing the window, because both reject the dialog, so
    // they count as "Ne".
    switch (exec()) {
    case QDialog::Accepted:
        return PlanningChoice::Plan;
    case previewResult:
        return PlanningChoice::Preview;
    default:
        return PlanningChoice::Decline;
    }
}

StartupPlanning planningStartupCheck(Session &session, const ConfirmPlanning &confirm, PlanningHost &host,
                                     const QDate &today)
{
    // Wraps the yes/no callback as a chooser that returns only Plan or Decline, so the preview
    // branch is never taken in this overload.
    const auto choose = [&confirm](const PlanningCheck &check) {
        return confirm(check) ? PlanningChoice::Plan : PlanningChoice::Decline;
    };
    // No preview parent is needed, because this chooser never yields Preview.
    return planningStartupCheck(session, choose, host, today, nullptr);
}

StartupPlanning planningStartupCheck(Session &session, const ChoosePlanning &choose, PlanningHost &host,
                                     const QDate &today, QWidget *previewParent)
{
    // Access levels whose rules turn off the start-up check return before anything is read.
    if (!accessRules(session.state().accessLevel).planningCheckAtStartup)
        return StartupPlanning::NotShown;
    const std::optional<PlanningCheck> check =
        readValue(session, [&](db::Transaction &) { return checkPlanningHorizon(session, today); });
    // A check that read nothing, or one whose warn flag is false (planning reaches far enough),
    // ends without showing the window.
    if (!check || !check->warn)
        return StartupPlanning::NotShown;
    // Starts as Failed so that only a run that reports Completed leads to Planned.
    PlanningOutcome outcome = PlanningOutcome::Failed;
    switch (choose(*check)) {
    case PlanningChoice::Decline:
        return StartupPlanning::Declined;
    case PlanningChoice::Plan:
        outcome = runPlanning(session, host, today);
        break;
    case PlanningChoice::Preview:
        // An empty result means the preview was cancelled and nothing was written, so it counts as
        // declined, not failed.
        const std::optional<PlanningOutcome> planned = planWithPreview(session, host, today, previewParent);
        if (!planned)
            return StartupPlanning::Declined; // "Storno" in the preview: nothing written
        outcome = *planned;
        break;
    }
    // Any outcome other than Completed, whether from a direct run or a preview run, is reported as
    // Failed.
    return outcome == PlanningOutcome::Completed ? StartupPlanning::Planned : StartupPlanning::Failed;
}

} // namespace ursa
