// ursa-plan: automatic planning of inspections without windows, for a nightly job on a
// server and for reproducible runs.
//
//   ursa-plan --database PATH [--today dd.mm.yyyy] [--dry-run]
//
// --dry-run writes nothing (not even PLAN_DO) and prints, for every row the run would
// insert, in the run's order, one line of five tab-separated fields: the installed system's
// key, the date dd.mm.yyyy, the type key (3 inspection, 5 revision), KONT_CNT and the reason
// in Czech. The skipped systems are listed on the error output.
//
// Systems that have no inspection chain yet need the start dialog of the program; they are
// skipped and listed. A system whose inspection the database refuses is not planned: the
// refusal goes to the error output and the system is listed; the other systems are planned.
// A full disk or a lost connection ends the run at once; what was planned before is kept
// and reported. kill or Ctrl+C cancels the run: nothing of it is kept.
//
// Exit code 0 when the run completed and planned every system it could; 1 when it failed,
// was cancelled or ended early, when a system could not be planned for a database error,
// when the database has another schema version, or when the program could not leave the
// database cleanly; 2 on wrong use (also a --today outside 1900 to 2099).

#include "app/commandline.h"
#include "app/databaseversion.h"
#include "app/session.h"
#include "data/dates.h"
#include "inspections/planning.h"
#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"
#include "platform/terminationsignals.h"
#include "tools/consolemessages.h"
#include "tools/headlessplanninghost.h"
#include "tools/qtwarningfilter.h"
#include "tools/toolsession.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

const ursa::ProgramUsage usage{
    QStringLiteral("ursa-plan"),
    QStringLiteral("Použití: ursa-plan --database SOUBOR [--today dd.mm.rrrr] [--dry-run]\n"
                   "  Naplánuje automatické kontroly až do dne dnes + počet dnů dopředu z nastavení.\n"
                   "  Systémy, které ještě nemají výchozí kontrolu, přeskočí a vypíše.\n"
                   "  --dry-run nic nezapíše a vypíše kontroly, které by plánování vložilo, po řádcích:\n"
                   "  klíč systému, datum, typ (3 kontrola, 5 revize), pořadí kontroly a důvod\n"
                   "  (pole oddělená tabulátorem).\n"
                   "  SOUBOR je cesta k databázi nebo server:/cesta/ursa.gdb.\n"
                   "       ursa-plan --help | --version\n")};

// The days a run may take as today: a date outside them is a typing error, and one far
// ahead would plan decades of inspections.
const QDate firstToday(1900, 1, 1);
const QDate lastToday(2099, 12, 31);

int refuseToday(const QString &text)
{
    QTextStream(stderr) << QStringLiteral("Datum %1 za --today nelze použít: ursa-plan přijímá dny od %2 do %3.")
                               .arg(text, ursa::dateText(firstToday), ursa::dateText(lastToday))
                        << Qt::endl;
    return 2;
}

// --dry-run: the rows to standard output, the skipped systems to the error output.
int preview(ursa::Session &session, ursa::HeadlessPlanningHost &host, const QDate &today)
{
    if (!ursa::previewPlanning(session, host, today))
        return 1;
    QTextStream out(stdout);
    host.writePreviewRows(out);
    QTextStream err(stderr);
    try {
        host.writeSkipped(session, err);
        session.close();
    } catch (const ursa::db::DbError &error) {
        session.messages().error(error.message());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    ursa::installToolWarningFilter();
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (const std::optional<int> answered = ursa::answerHelpOrVersion(arguments, usage))
        return *answered;
    QString database;
    QDate today = QDate::currentDate();
    bool dryRun = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--dry-run")) {
            dryRun = true;
            continue;
        }
        if (argument != QLatin1String("--database") && argument != QLatin1String("--today"))
            return ursa::wrongUse(QStringLiteral("Neznámý argument: %1").arg(argument), usage);
        if (i + 1 >= arguments.size())
            return ursa::wrongUse(QStringLiteral("Za %1 chybí hodnota.").arg(argument), usage);
        if (argument == QLatin1String("--database")) {
            database = arguments.at(++i);
        } else {
            const QString text = arguments.at(++i);
            today = ursa::parseDateText(text);
            if (!today.isValid())
                return ursa::wrongUse(QStringLiteral("Neplatné datum za --today: %1").arg(text), usage);
            if (today < firstToday || today > lastToday)
                return refuseToday(text);
        }
    }
    if (database.isEmpty())
        return ursa::wrongUse(QStringLiteral("Chybí --database SOUBOR."), usage);

    ursa::ConsoleMessages messages;
    ursa::Session session(messages);
    if (!ursa::openToolSession(session, database))
        return 1;
    // After the first attach, so that kill and Ctrl+C reach the run instead of the engine.
    const ursa::TerminationSignals termination;
    if (!ursa::requireDatabaseVersion(session))
        return 1;

    ursa::HeadlessPlanningHost host;
    if (dryRun)
        return preview(session, host, today);
    const ursa::PlanningOutcome outcome = ursa::runPlanning(session, host, today);
    int exitCode = 0;
    switch (outcome) {
    case ursa::PlanningOutcome::Completed:
        // A system the database refused must be noticed by a nightly job.
        exitCode = host.systemsWith(ursa::SystemResult::Outcome::NotPlanned).isEmpty() ? 0 : 1;
        break;
    case ursa::PlanningOutcome::Interrupted:
        exitCode = 1;
        break;
    case ursa::PlanningOutcome::Cancelled:
        messages.error(QStringLiteral("Plánování bylo zrušeno signálem k ukončení; nic z něj se neuložilo."));
        return 1;
    case ursa::PlanningOutcome::Failed:
        return 1;
    }
    QTextStream out(stdout);
    try {
        host.writeReport(session, out);
        session.close();
    } catch (const ursa::db::DbError &error) {
        messages.error(error.message());
        // The engine could not be left (its lock folder became unusable): what the run
        // committed is in the database; end without the engine's clean-up, which would
        // only crash.
        if (ursa::db::EmbeddedEnvironment::lockFolderLost(database))
            ursa::db::EmbeddedEnvironment::endProcess(1);
        return 1;
    }
    return exitCode;
}
