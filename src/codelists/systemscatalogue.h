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

// SUBSYS is stored as the maximum only for a system that can be connected to a monitoring
// station and divided, as 0 otherwise. A maximum that is no number is the server's to refuse.
RowWrite updateCatalogueSystem(Session &session, int key, const CatalogueSystem &system);
std::optional<int> insertCatalogueSystem(Session &session, const CatalogueSystem &system);

} // namespace ursa
