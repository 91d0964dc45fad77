// ursa-plan: automatic planning of inspections without windows, for a nightly job on a
// server and for reproducible runs.
//
//   ursa-plan --database PATH [--today dd.mm.yyyy]
//
// Systems that have no inspection chain yet need the start dialog of the program; they are
// skipped and listed. A system whose inspection the database refuses is not planned: the
// refusal goes to the error output and the system is listed; the other systems are planned.
// Exit code 0 when the run completed, 1 when it failed, 2 on wrong use.

#include "app/session.h"
#include "data/dates.h"
#include "inspections/planning.h"
#include "platform/db/dberror.h"
#include "tools/consolemessages.h"
#include "tools/headlessplanninghost.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("Použití: ursa-plan --database SOUBOR [--today dd.mm.rrrr]\n"
               "  Naplánuje automatické kontroly až do dne dnes + počet dnů dopředu z nastavení.\n"
               "  Systémy, které ještě nemají výchozí kontrolu, přeskočí a vypíše.\n"
               "  SOUBOR je cesta k databázi nebo server:/cesta/ursa.gdb.\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    QString database;
    QDate today = QDate::currentDate();
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (i + 1 >= arguments.size())
            return usage();
        if (argument == QLatin1String("--database")) {
            database = arguments.at(++i);
        } else if (argument == QLatin1String("--today")) {
            today = ursa::parseDateText(arguments.at(++i));
            if (!today.isValid())
                return usage();
        } else {
            return usage();
        }
    }
    if (database.isEmpty())
        return usage();

    ursa::ConsoleMessages messages;
    ursa::Session session(messages);
    try {
        session.open({database, {}, {}});
    } catch (const ursa::db::DbError &error) {
        messages.error(error.message());
        return 1;
    }
    ursa::HeadlessPlanningHost host;
    if (ursa::SpustitPlanovani(session, host, today) != 0)
        return 1;
    QTextStream out(stdout);
    try {
        host.writeReport(session, out);
    } catch (const ursa::db::DbError &error) {
        messages.error(error.message());
        return 1;
    }
    return 0;
}
