#include "codelists/codelistpagefactory.h"

#include "codelists/codelistpages.h"
#include "codelists/securitydegreespage.h"
#include "codelists/simplecodelistpage.h"
#include "codelists/simplecodelists.h"
#include "codelists/systemscataloguepage.h"
#include "codelists/userspage.h"

namespace ursa {

CodeListPage *createCodeListPage(int page, Session &session, MainServices &services)
{
    CodeListPage::Definition definition = codeListPageDefinitions().value(page);
    if (const SimpleCodeList *list = simpleCodeList(page))
        return new SimpleCodeListPage(session, services, std::move(definition), *list);
    if (page == 1)
        return new SecurityDegreesPage(session, services, std::move(definition));
    if (page == 3)
        return new SystemsCataloguePage(session, services, std::move(definition));
    return new CodeListPage(session, std::move(definition));
}

CodeListPage *createUsersPage(Session &session, MainServices &services)
{
    return new UsersPage(session, services, usersPageDefinition());
}

} // namespace ursa
