#pragma once

#include "data/codelist.h"

namespace ursa {

class CodeListPage;
class MainServices;
class Session;

// The settings tab's page of a code list (one of the keys of codeListPageDefinitions()):
// the editing page where the list is edited, else the list alone.
CodeListPage *createCodeListPage(CodeList list, Session &session, MainServices &services);

// The box " Uživatelé " of the settings node "Nastavení".
CodeListPage *createUsersPage(Session &session, MainServices &services);

} // namespace ursa
