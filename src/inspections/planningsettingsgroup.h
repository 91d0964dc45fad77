#pragma once

#include "inspections/planning.h"

#include <QGroupBox>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace ursa {

class Session;

// The settings group "Parametry plánování kontrol" (page "Nastavení" of the settings tab):
// PLAN_DO (Edit15, display only), DOPREDU (Edit16), VAROVAT (Edit17) and SVATKY (cbSvatky,
// "Posouvat termíny i ze státních svátků"), with "Storno" (reload), "Zapsat" (store the
// two numbers and the check box), "Naplánovat kontroly" (store them, then run planning
// with windows and report it) and "Zobrazit náhled" (with the stored parameters, after
// asking whether changed ones are to be written: show what a run would insert and why,
// and run it on "Naplánovat").
class GroupPlanovani : public QGroupBox
{
    Q_OBJECT

public:
    explicit GroupPlanovani(Session &session, QWidget *parent = nullptr);

    // Fills the three fields and the check box from URSACFG, as "Storno" does, and applies
    // the read-only flag of the session (levels 3 and 4 cannot write or plan).
    void load();

signals:
    // A planning run completed: the planned list must reload (the session's
    // plannedListReload flag is already set).
    void plannedListReloadRequested();

private:
    struct Days
    {
        int dopredu;
        int varovat;
        bool svatky;
    };
    std::optional<Days> enteredDays();
    bool writeDays();
    void zapsat();
    void naplanovat();
    void nahled();
    // Whether the preview may go on with the stored parameters: the fields show them, or the
    // user had the changed ones written ("Ano") or chose the stored ones ("Ne").
    bool storedForPreview();
    void planningRan(PlanningOutcome outcome);

    Session &m_session;
    QLineEdit *m_planDo;
    QLineEdit *m_dopredu;
    QLineEdit *m_varovat;
    QCheckBox *m_svatky;
    QPushButton *m_zapsat;
    QPushButton *m_naplanovat;
    QPushButton *m_nahled;
};

} // namespace ursa
