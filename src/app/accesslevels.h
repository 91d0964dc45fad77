#pragma once

#include <QStringList>

namespace ursa {

// What each access level (0 administrator ... 4 read-only inspections) may see and do.
struct AccessRules
{
    bool customersTabVisible = false;
    bool settingsTabVisible = false;
    bool readOnly = false;
    bool pricesShown = false;
    bool deleteInspectionAllowed = false;
    bool planningCheckAtStartup = false;
    bool administration = false;   // users page editing, backup and restore
    bool changeAnyPassword = false;
};

AccessRules accessRules(int level);

// Controls of the main window (by objectName) that read-only levels get disabled.
// Each window that adds editing controls lists them here.
const QStringList &controlsDisabledWhenReadOnly();
// Controls only the administrator (level 0) may use.
const QStringList &controlsForAdministratorOnly();

} // namespace ursa
