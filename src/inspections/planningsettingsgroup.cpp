/*
 * Provides the settings group that edits the planning parameters kept in the URSACFG row with
 * MAININDEX 1 and starts planning from them. load fills the fields from the stored config and
 * enables the inputs according to the session's read-only flag. enteredDays checks the two day
 * counts, and writeDays stores them together with the check box. "Naplánovat kontroly" writes the
 * fields first and runs planning only when that write succeeds. "Zobrazit náhled" works on the
 * stored values after asking about unsaved changes. A completed or interrupted run sets the
 * session's reload flag, emits plannedListReloadRequested and reloads the group.
 */
#include "inspections/planningsettingsgroup.h"

#include "app/databasework.h"
#include "app/formkit.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/texttests.h"
#include "inspections/planning.h"
#include "inspections/planningconfig.h"
#include "inspections/planningpreview.h"
#include "inspections/planningreport.h"
#include "inspections/windowplanninghost.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ursa {

namespace {

// A count of days: digits only, at most five.
QLineEdit *daysField(const QString &name, const QString &initial, QWidget *parent)
{
    QLineEdit *field = form::lineEdit(name, 5, parent);
    field->setText(initial);
    field->setFixedWidth(60);
    // enteredDays still checks the text, so an empty field or a bad value is reported there.
    installDigitKeyFilter(field);
    return field;
}

} // namespace

GroupPlanovani::GroupPlanovani(Session &session, QWidget *parent)
    : QGroupBox(QStringLiteral("Parametry plánování kontrol"), parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("GroupPlanovani"));
    // Display only: the planned-to date is shown from the stored config and refreshed by load.
    m_planDo = form::readOnlyField(QStringLiteral("Edit15"), {}, this);
    m_planDo->setFixedWidth(90);
    // "30" and "7" stay in the fields only if load cannot read the config, because load returns
    // before replacing them.
    m_dopredu = daysField(QStringLiteral("Edit16"), QStringLiteral("30"), this);
    m_varovat = daysField(QStringLiteral("Edit17"), QStringLiteral("7"), this);
    m_svatky =
        form::checkBox(QStringLiteral("cbSvatky"), QStringLiteral("Posouvat termíny i ze státních svátků"), this);

    auto *grid = new QGridLayout;
    // Each caption is its input's buddy, so a screen reader names the input by it.
    grid->addWidget(form::buddyLabel(QStringLiteral("Kontroly naplánovány do:"), m_planDo, this), 0, 0);
    grid->addWidget(m_planDo, 0, 1);
    grid->addWidget(form::buddyLabel(QStringLiteral("Plánovat dopředu na:"), m_dopredu, this), 1, 0);
    grid->addWidget(m_dopredu, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("dnů"), this), 1, 2);
    grid->addWidget(form::buddyLabel(QStringLiteral("Varovat při poklesu pod:"), m_varovat, this), 2, 0);
    grid->addWidget(m_varovat, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("dnů"), this), 2, 2);
    grid->addWidget(m_svatky, 3, 0, 1, 3);
    grid->setColumnStretch(3, 1);

    QPushButton *storno = form::button(QStringLiteral("ButtonStornoPlanovani"), QStringLiteral("Storno"), this);
    m_zapsat = form::button(QStringLiteral("ButtonZapsatPlanovani"), QStringLiteral("Zapsat"), this);
    m_naplanovat =
        form::button(QStringLiteral("ButtonNaplanovatKontroly"), QStringLiteral("Naplánovat kontroly"), this);
    // "Storno" only reloads, which drops any edits that were not written.
    connect(storno, &QPushButton::clicked, this, &GroupPlanovani::load);
    connect(m_zapsat, &QPushButton::clicked, this, &GroupPlanovani::zapsat);
    m_nahled = form::button(QStringLiteral("ButtonNahledPlanovani"), QStringLiteral("Zobrazit náhled"), this);
    connect(m_naplanovat, &QPushButton::clicked, this, &GroupPlanovani::naplanovat);
    connect(m_nahled, &QPushButton::clicked, this, &GroupPlanovani::nahled);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_naplanovat);
    buttons->addWidget(m_nahled);
    buttons->addStretch();
    buttons->addWidget(m_zapsat);
    buttons->addWidget(storno);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void GroupPlanovani::load()
{
    // The enabling happens before the read, so a failed read still leaves the buttons and check
    // box matching the read-only flag.
    m_zapsat->setEnabled(!m_session.state().readOnly);
    m_naplanovat->setEnabled(!m_session.state().readOnly);
    m_nahled->setEnabled(!m_session.state().readOnly);
    m_svatky->setEnabled(!m_session.state().readOnly);
    // On a failed read the fields keep whatever they showed before.
    const std::optional<PlanningConfig> config = readValue(m_session, &readPlanningConfig);
    if (!config)
        return;
    m_planDo->setText(dateText(config->planDo));
    m_dopredu->setText(QString::number(config->dopredu));
    m_varovat->setText(QString::number(config->varovat));
    m_svatky->setChecked(config->svatky);
}

std::optional<GroupPlanovani::Days> GroupPlanovani::enteredDays()
{
    const struct
    {
        QLineEdit *field;
        QString emptyText;
    } checks[] = {
        {m_dopredu, QStringLiteral("Zadejte, na kolik dnů dopředu se mají kontroly plánovat.")},
        {m_varovat, QStringLiteral("Zadejte, při poklesu pod kolik dnů se má varovat.")},
    };
    // values[0] is the forward period and values[1] is the warning limit, in the order of checks.
    int values[2] = {};
    for (int i = 0; i < 2; ++i) {
        const QString text = checks[i].field->text().trimmed();
        bool ok = false;
        values[i] = text.toInt(&ok);
        // "abc" fails toInt. "-3" parses but is rejected as negative. An empty field gets its own
        // message. The first failing field takes the focus and ends the loop, so one call shows at
        // most one message.
        if (text.isEmpty() || !ok || values[i] < 0) {
            m_session.messages().notice(text.isEmpty() ? checks[i].emptyText
                                                       : QStringLiteral("Počet dnů musí být celé kladné číslo nebo 0."),
                                        QStringLiteral("Ursa"), Messages::Icon::Warning);
            checks[i].field->setFocus();
            return std::nullopt;
        }
    }
    return Days{values[0], values[1], m_svatky->isChecked()};
}

bool GroupPlanovani::writeDays()
{
    const std::optional<Days> days = enteredDays();
    if (!days)
        return false;
    return written(runWork(m_session, "PLANNING_DAYS", [&](db::Transaction &transaction) {
        try {
            // The check box is stored as 1 or 0 in SVATKY.
            db::Statement::run(transaction,
                               QStringLiteral("update URSACFG set DOPREDU = ?, VAROVAT = ?, SVATKY = ? "
                                              "where MAININDEX = 1"),
                               {days->dopredu, days->varovat, days->svatky ? 1 : 0});
        } catch (const db::DbError &error) {
            // A planning run of another workstation holds the row until it ends: the user
            // reads that planning is busy, not that a record is being changed.
            if (!isPlanningBusy(error))
                throw;
            // Busy planning is reported with the planning-busy text. Any other database error was
            // rethrown above for runWork to handle.
            refuseWork(planningBusyText(), QStringLiteral("Ursa"), Messages::Icon::Warning);
        }
    }));
}

void GroupPlanovani::zapsat()
{
    // The result is not used; for invalid input enteredDays has already shown its message.
    writeDays();
}

void GroupPlanovani::naplanovat()
{
    // Planning reads the stored parameters, so a failed write must stop the run rather than plan
    // with old values.
    if (!writeDays())
        return;
    WindowPlanningHost host(m_session, window());
    // No preview is passed, so this report never has the block about systems unlike the preview.
    planningRan(runPlanningWithReport(m_session, host, QDate::currentDate()));
}

bool GroupPlanovani::storedForPreview()
{
    const std::optional<PlanningConfig> stored = readValue(m_session, &readPlanningConfig);
    if (!stored)
        return false;
    // Compares trimmed text with the number's decimal form. For example, "030" against a stored 30
    // counts as changed and raises the question even though the value is the same.
    const bool same = m_dopredu->text().trimmed() == QString::number(stored->dopredu)
                      && m_varovat->text().trimmed() == QString::number(stored->varovat)
                      && m_svatky->isChecked() == stored->svatky;
    if (same)
        return true;
    // "Ano" goes on only if the write succeeds, and "Ne" goes on with the stored values. Cancel,
    // or any other answer, stops the preview.
    switch (m_session.messages().question(
        QStringLiteral("Parametry plánování jsou změněné, ale nejsou zapsané. Zapsat je?\n\n"
                       "Ne: náhled i plánování po něm použijí zapsané parametry."),
        QStringLiteral("Ursa"), Messages::Buttons::YesNoCancel)) {
    case Messages::Answer::Yes:
        return writeDays();
    case Messages::Answer::No:
        return true;
    default:
        return false;
    }
}

void GroupPlanovani::nahled()
{
    // The preview and the run after it use the stored parameters; changed ones are
    // written only when the user says so.
    if (!storedForPreview())
        return;
    // "Storno" in the preview, or a preview that failed, wrote nothing.
    if (const std::optional<PlanningOutcome> outcome = planWithPreview(m_session, window()))
        planningRan(*outcome);
}

void GroupPlanovani::planningRan(PlanningOutcome outcome)
{
    // An interrupted run has kept the systems it planned: the list shows them.
    if (outcome != PlanningOutcome::Completed && outcome != PlanningOutcome::Interrupted)
        return;
    m_session.state().plannedListReload = true;
    emit plannedListReloadRequested();
    // Re-reads the stored config, so the planned-to field shows the horizon as it is after the
    // run.
    load();
}

} // namespace ursa
