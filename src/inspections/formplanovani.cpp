#include "inspections/formplanovani.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/formkit.h"
#include "app/session.h"
#include "data/dates.h"
#include "inspections/planning.h"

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
    connect(ano, &QPushButton::clicked, this, &QDialog::accept);
    connect(ne, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ano);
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormPlanovani::setDates(const PlanningCheck &check)
{
    m_datumJe->setText(check.planDo.isValid() ? dateText(check.planDo) : QStringLiteral("nejsou"));
    m_datumBude->setText(dateText(check.horizon));
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool TFormPlanovani::ask(const PlanningCheck &check)
{
    setDates(check);
    return exec() == QDialog::Accepted;
}

StartupPlanning planningStartupCheck(Session &session, const ConfirmPlanning &confirm, PlanningHost &host,
                                     const QDate &today)
{
    if (!accessRules(session.state().accessLevel).planningCheckAtStartup)
        return StartupPlanning::NotShown;
    const std::optional<PlanningCheck> check =
        readValue(session, [&](db::Transaction &) { return checkPlanningHorizon(session, today); });
    if (!check || !check->warn)
        return StartupPlanning::NotShown;
    if (!confirm(*check))
        return StartupPlanning::Declined;
    return SpustitPlanovani(session, host, today) == 0 ? StartupPlanning::Planned : StartupPlanning::Failed;
}

} // namespace ursa
