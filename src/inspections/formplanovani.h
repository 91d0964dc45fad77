#pragma once

#include <QDate>
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace ursa {

class PlanningHost;
class Session;
struct PlanningCheck;

// What the user answered the warning window.
enum class PlanningChoice {
    Plan,    // "Ano": run planning
    Preview, // "Zobrazit náhled": show what a run would insert, then decide
    Decline, // "Ne"
};

// The warning window "Automatické plánování kontrol": planning has fallen behind;
// "Ano" (accept) asks for a planning run, "Ne" (reject) declines it, and "Zobrazit náhled"
// (shown by choose) asks for the preview first.
class TFormPlanovani : public QDialog
{
    Q_OBJECT

public:
    explicit TFormPlanovani(QWidget *parent = nullptr);

    // EditDatumJe: PLAN_DO or "nejsou"; EditDatumBude: the horizon of a run now.
    void setDates(const PlanningCheck &check);
    // Shows the dates and waits for the answer; true for "Ano" (no preview offered).
    bool ask(const PlanningCheck &check);
    // Shows the dates with the three answers and waits for one.
    PlanningChoice choose(const PlanningCheck &check);

private:
    QLineEdit *m_datumJe;
    QLineEdit *m_datumBude;
    QPushButton *m_nahled;
};

enum class StartupPlanning {
    NotShown, // the level does not check planning, or planning reaches far enough
    Declined, // the warning window was answered "Ne"
    Planned,  // "Ano" and the run completed
    Failed,   // "Ano" and the run failed (its message was shown)
};

// The start-up check of automatic planning, called once after login and before the
// correction of the planning flag: for access levels 0 and 1, when PLAN_DO is missing or
// earlier than today + DOPREDU, asks `confirm` (the warning window) and on "Ano" runs
// planning through `host` (progress window and start dialogs). Works inside the start-up
// transaction when it is active (and leaves it active). A database error of the check is
// shown here and ends only the check, so the rest of the start-up goes on.
using ConfirmPlanning = std::function<bool(const PlanningCheck &check)>;
StartupPlanning planningStartupCheck(Session &session, const ConfirmPlanning &confirm, PlanningHost &host,
                                     const QDate &today = QDate::currentDate());

// The start-up check with the preview offered: on "Zobrazit náhled" the preview window
// (parent previewParent) shows what a run would insert; its "Naplánovat" runs planning with
// the start dialog's answers given for the preview, its "Storno" writes nothing (Declined).
using ChoosePlanning = std::function<PlanningChoice(const PlanningCheck &check)>;
StartupPlanning planningStartupCheck(Session &session, const ChoosePlanning &choose, PlanningHost &host,
                                     const QDate &today, QWidget *previewParent);

} // namespace ursa
