#include "shell/application.h"

#include "app/asidereading.h"
#include "app/commandline.h"
#include "app/databaseupgrade.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/updatehandoff.h"
#include "codelists/restorejournal.h"
#include "platform/czechtranslations.h"
#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"
#include "platform/desktopservices.h"
#include "platform/instancemarker.h"
#include "platform/terminationsignals.h"
#include "platform/ursaregistry.h"
#include "shell/mainwindow.h"
#include "shell/qtstartupdialogs.h"

#include <QApplication>
#include <QLocale>
#include <memory>
#include <optional>

namespace ursa {

namespace {

void endSession(Session &session, Messages &messages)
{
    const QString database = session.database().name();
    try {
        session.close();
    } catch (const db::DbError &error) {
        // The engine cannot leave a database whose lock folder it can no longer write; it
        // would abort. The committed work is in the database: say so and end at once.
        if (db::EmbeddedEnvironment::lockFolderLost(database)) {
            messages.error(error.message());
            db::EmbeddedEnvironment::endProcess(1);
        }
        // Otherwise the program is ending; the server ends the attachment itself.
    }
}

const ProgramUsage usage{
    QStringLiteral("ursa"),
    QStringLiteral("Použití: ursa\n"
                   "  Spustí program Ursa. Databázi určí proměnná URSA_DATABASE, jinak hodnota Database\n"
                   "  oddílu [Connection] souboru ursa.ini, jinak soubor ursa.gdb v aktuální složce.\n"
                   "       ursa --help | --version\n")};

// --help, --version, or a long option the program does not know; Qt's own options
// (one dash: -style, -platform ...) are left to Qt. nullopt: start the program.
std::optional<int> answerArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> answered = answerHelpOrVersion(arguments, usage))
        return answered;
    for (const QString &argument : std::as_const(arguments)) {
        if (argument.startsWith(QLatin1String("--")))
            return wrongUse(QStringLiteral("Neznámý argument: %1").arg(argument), usage);
    }
    return std::nullopt;
}

} // namespace

int runApplication(int argc, char *argv[])
{
    if (const std::optional<int> answered = answerArguments(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    // Qt's own dialogs (print preview, file dialogs, standard buttons) in Czech.
    installCzechTranslations(app);
    QApplication::setApplicationName(QStringLiteral("Ursa"));
    QApplication::setOrganizationName(QStringLiteral("Nodla"));
    QApplication::setApplicationDisplayName(QStringLiteral("Ursa"));
    // Czech rules for the program's own comparisons and case changes.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));

    // Held for the run; a second copy of the program is not refused.
    const InstanceMarker marker;

    QtMessages messages;
    Session session(messages);
    QtStartupDialogs dialogs(session);
    std::unique_ptr<TMainForm> mainWindow;
    // kill, Ctrl+C and the end of the desktop session end the program as closing the main
    // window does, also from inside a modal dialog (the message about another database
    // version as well): exit() leaves every running event loop, and a dialog left that way
    // counts as cancelled. Made after the first attach, whose engine installs its own.
    std::unique_ptr<TerminationSignals> termination;
    bool versionMismatch = false;
    try {
        auto settings = std::make_unique<TUrsaRegistry>();
        const db::ConnectionSettings connection = resolveConnection(settings.get());
        // A restore stopped half-way has left the file shut down or its new file beside.
        recoverStoppedRestores(connection, messages);
        session.open(connection);
        termination = std::make_unique<TerminationSignals>();
        QObject::connect(termination.get(), &TerminationSignals::received, &app, [] { QCoreApplication::exit(0); });
        mainWindow = std::make_unique<TMainForm>(session, dialogs);
        // A file of the previous version is upgraded first; a failed upgrade (its message
        // shown) ends the program as another version does.
        versionMismatch = !upgradeOpenedDatabase(session) || !mainWindow->createStep(std::move(settings));
    } catch (const db::DbError &error) {
        // No window yet and no session to run work in: without its database the program
        // shows the server's message and ends.
        messages.error(error.message());
        return 0;
    }

    if (versionMismatch) {
        mainWindow.reset();
        endSession(session, messages);
        handOffToUpdateProgram(messages);
        return 0;
    }

    messages.setParent(mainWindow.get());
    dialogs.setParentWindow(mainWindow.get());
    mainWindow->show();
    app.exec();
    mainWindow.reset();
    // A reading stopped while it attached may still wait for an unreachable server: it gets
    // a moment to end before the engine goes with the process.
    waitForAsideReadings(3000);
    endSession(session, messages);
    return 0;
}

} // namespace ursa
