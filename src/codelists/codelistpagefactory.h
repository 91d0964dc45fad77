#pragma once

namespace ursa {

class CodeListPage;
class MainServices;
class Session;

// The code-list page of the settings tab with the page number (one of the keys of
// codeListPageDefinitions()): the editing page where the list is edited, else the list alone.
CodeListPage *createCodeListPage(int page, Session &session, MainServices &services);

// The box " Uživatelé " of the settings node "Nastavení".
CodeListPage *createUsersPage(Session &session, MainServices &services);

} // namespace ursa
