#pragma once

#include "app/settingspage.h"
#include "data/codelist.h"

#include <QMap>

namespace ursa {

// The code-list pages of the settings tab by their list, each with its fixed statement
// and the fields of its in-memory table in the statement's column order. The zone types
// and the elements have pages of the alarm area.
QMap<CodeList, CodeListPage::Definition> codeListPageDefinitions();

// The users list of the settings node "Nastavení" (tabUsers from qUsers).
CodeListPage::Definition usersPageDefinition();

} // namespace ursa
