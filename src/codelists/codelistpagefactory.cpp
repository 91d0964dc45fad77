/*
 * Maps a code list to the page class that shows it, handing over the list's definition from
 * codeListPageDefinitions(): simple lists, security degrees and systems get their own editing
 * pages, and any other list a plain CodeListPage.
 */
#include "codelists/codelistpagefactory.h"

#include "codelists/codelistpages.h"
#include "codelists/securitydegreespage.h"
#include "codelists/simplecodelistpage.h"
#include "codelists/simplecodelists.h"
#include "codelists/systemscataloguepage.h"
#include "codelists/userspage.h"

namespace ursa {

CodeListPage *createCodeListPage(CodeList list, Session &session, MainServices &services)
{
    // A list missing from the map gets a default-constructed Definition from QMap::value.
    CodeListPage::Definition definition = codeListPageDefinitions().value(list);
    // Checked first, so a simple list wins even over the two special cases below.
    if (const SimpleCodeList *simple = simpleCodeList(list))
        return new SimpleCodeListPage(session, services, std::move(definition), *simple);
    if (list == CodeList::SecurityDegrees)
        return new SecurityDegreesPage(session, services, std::move(definition));
    if (list == CodeList::Systems)
        return new SystemsCataloguePage(session, services, std::move(definition));
    return new CodeListPage(session, std::move(definition));
}

CodeListPage *createUsersPage(Session &session, MainServices &services)
{
    return new UsersPage(session, services, usersPageDefinition());
}

} // namespace ursa
