#pragma once

#include "inspections/formplanovani.h"

#include <QString>

namespace ursa {

class LoginPrompt;
class PlanningHost;
struct PlanningCheck;

// The dialogs the start-up of the main window opens: the login, the automatic
// planning warning and the planning run's own windows. The program uses the real
// windows; tests answer them from a script.
class StartupDialogs
{
public:
    virtual ~StartupDialogs() = default;

    // The login dialog of this start, pre-filled with the last login name.
    virtual LoginPrompt &loginPrompt(const QString &lastLogin) = 0;
    // The login is over; its dialog can go.
    virtual void loginFinished() = 0;
    // The warning "Automatické plánování kontrol"; true when the user answers "Ano".
    virtual bool confirmPlanning(const PlanningCheck &check) = 0;
    // The same warning with the preview offered besides "Ano" and "Ne" (the program's
    // window); a dialog without the preview answers through confirmPlanning.
    virtual PlanningChoice choosePlanning(const PlanningCheck &check)
    {
        return confirmPlanning(check) ? PlanningChoice::Plan : PlanningChoice::Decline;
    }
    // The start dialog and progress display of a planning run.
    virtual PlanningHost &planningHost() = 0;
};

} // namespace ursa
