#pragma once

#include <QStringList>

namespace ursa {

// What each access level (0 administrator ... 4 read-only inspections) may see and do.
// This table is the only place that knows it: everything else asks accessRules().
struct AccessRules
{
    bool customersTabVisible = false;
    bool settingsTabVisible = false;
    bool readOnly = false;
    bool pricesShown = false;
    bool deleteInspectionAllowed = false;
    // The inspections-only levels: an inspection's edit shows no price and cannot move
    // its planned date nor change its type.
    bool inspectionEditLimited = false;
    bool planningCheckAtStartup = false;
    bool administration = false; // users page editing, backup and restore
    bool changeAnyPassword = false;
};

AccessRules accessRules(int level);

// Controls of the main window (by objectName) that read-only levels get disabled.
// Each window that adds editing controls lists them here.
const QStringList &controlsDisabledWhenReadOnly();
// Controls only the administrator (level 0) may use.
const QStringList &controlsForAdministratorOnly();

} // namespace ursa
