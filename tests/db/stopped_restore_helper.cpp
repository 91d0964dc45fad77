// Restores a backup over a database as "ursa-db restore" does, and is killed (SIGKILL, as a
// power cut ends it) at the point named on the command line: "restoring" while the engine
// makes the new file, or after a step of the swap ("validated", "shutdown", "kept",
// "replaced"). Exit code 3: it got past that point without being stopped.

#include "codelists/backuprestore.h"
#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <csignal>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString stopAt = args.at(3);
    using Step = ursa::SafeRestore::Step;
    const QMap<Step, QString> names{{Step::Validated, "validated"},
                                    {Step::ShutDown, "shutdown"},
                                    {Step::LiveKept, "kept"},
                                    {Step::Replaced, "replaced"}};
    try {
        ursa::SafeRestore restore({args.at(2), {}, {}}, QDateTime::currentDateTime());
        restore.afterStep = [&](Step step) {
            if (names.value(step) == stopAt)
                std::raise(SIGKILL);
        };
        restore.restoreAndValidate(args.at(1), [&](const QString &line) {
            if (stopAt == QLatin1String("restoring") && line.contains(QLatin1String("restoring table")))
                std::raise(SIGKILL);
        });
        restore.replaceLive({});
    } catch (const ursa::db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    return 3;
}
