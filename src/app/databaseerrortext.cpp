/*
 * Turns a failure to open a database into Czech text for the user. The local file's own state is
 * examined first, then the engine's status code for a shut-down database. The engine's message is
 * always appended on a line of its own. shutdownText can also be used alone.
 */
#include "app/databaseerrortext.h"

#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"

#include <QDir>
#include <QFileInfo>
#include <ibase.h>
#include <iberror.h>

namespace ursa {

namespace {

// What is wrong with a database file that the engine could not open, as far as the file
// itself tells; empty when the file looks sound (or lies on a server).
QString fileProblem(const QString &database)
{
    // A server connection string names no local file, so the local checks would say nothing true
    // about it.
    if (database.isEmpty() || db::EmbeddedEnvironment::isServerConnection(database))
        return {};
    const QFileInfo file(database);
    if (!file.exists())
        return file.absoluteDir().exists() ? QStringLiteral("soubor neexistuje") : QStringLiteral("složka neexistuje");
    if (file.isDir())
        return QStringLiteral("je to složka, ne soubor databáze");
    if (!file.isReadable())
        return QStringLiteral("chybí oprávnění ke čtení souboru");
    if (!file.isWritable())
        return QStringLiteral("chybí oprávnění k zápisu do souboru");
    return {};
}

} // namespace

QString shutdownText(const db::DbError &error)
{
    switch (error.gdsCode()) {
    case isc_shutdown:
    case isc_shutinprog:
        return QStringLiteral("Databáze je vypnutá (uzavřená pro údržbu nebo obnovu ze zálohy), "
                              "nyní s ní nelze pracovat.");
    case isc_att_shutdown:
        return QStringLiteral("Spojení s databází ukončil server nebo správce (databáze se vypíná).");
    default:
        return {};
    }
}

QString databaseOpenFailureText(const QString &database, const db::DbError &error)
{
    QString sentence;
    // A file problem takes precedence over a shutdown code: a missing a.fdb gives "Databázi a.fdb
    // nelze otevřít: soubor neexistuje." whatever status the engine reports.
    if (const QString problem = fileProblem(database); !problem.isEmpty())
        sentence = QStringLiteral("Databázi %1 nelze otevřít: %2.").arg(database, problem);
    else if (const QString shutdown = shutdownText(error); !shutdown.isEmpty())
        sentence = QStringLiteral("Databázi %1 nelze otevřít. %2").arg(database, shutdown);
    else
        sentence = QStringLiteral("Databázi %1 nelze otevřít.").arg(database);
    return sentence + QLatin1Char('\n') + error.message();
}

} // namespace ursa
