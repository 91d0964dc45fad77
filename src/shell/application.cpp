#include "shell/application.h"

#include "app/messages.h"
#include "app/session.h"
#include "app/updatehandoff.h"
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

} // namespace

int runApplication(int argc, char *argv[])
{
    QApplication app(argc, argv);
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
        session.open(resolveConnection(settings.get()));
        termination = std::make_unique<TerminationSignals>();
        QObject::connect(termination.get(), &TerminationSignals::received, &app, [] { QCoreApplication::exit(0); });
        mainWindow = std::make_unique<TMainForm>(session, dialogs);
        versionMismatch = !mainWindow->createStep(std::move(settings));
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
    endSession(session, messages);
    return 0;
}

} // namespace ursa
