#pragma once

#include "codelists/codelistwrite.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace ursa {

class Session;

// An entry of the systems catalogue (SYSTEMY).
struct CatalogueSystem
{
    QString name;
    QString description;
    int type = -1;
    bool active = true;
    bool allowPco = false;  // can be connected to a monitoring station
    bool divisible = false; // "Lze dělit na subsystémy"
    QString maximum;        // the largest number of subsystems as chosen or typed
};

// The maximum numbers of subsystems offered: the page's editable list offers 32 too.
QStringList subsystemMaximumChoices(bool withThirtyTwo);

// Only the system type abbreviated exactly "EZS" has zone types to assign.
bool hasZoneTypes(const QString &typeAbbreviation);

// The largest maximum of subsystems the page's field takes (three digits).
constexpr int highestSubsystemMaximum = 999;

// Why the entry cannot be stored for its maximum of subsystems: the notice's text, or
// empty when it can. The maximum counts only for a system that can be connected to a
// monitoring station and divided; it must then be a whole number from 2 to 999.
QString subsystemMaximumProblem(const CatalogueSystem &system);

// SUBSYS is stored as the maximum only for a system that can be connected to a monitoring
// station and divided, as 0 otherwise. Check the maximum with subsystemMaximumProblem first.
WorkOutcome updateCatalogueSystem(Session &session, int key, const CatalogueSystem &system);
std::optional<int> insertCatalogueSystem(Session &session, const CatalogueSystem &system);

} // namespace ursa
