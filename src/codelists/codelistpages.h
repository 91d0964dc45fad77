#pragma once

#include "app/settingspage.h"

#include <QMap>

namespace ursa {

// The code-list pages of the settings tab by page number, each with its fixed
// statement and the fields of its in-memory table in the statement's column order.
QMap<int, CodeListPage::Definition> codeListPageDefinitions();

// The users list of the settings node "Nastavení" (tabUsers from qUsers).
CodeListPage::Definition usersPageDefinition();

} // namespace ursa
