#pragma once

#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QString>
#include <functional>

namespace ursa::db {

// Where the services of a database run. A local file is served by the embedded engine
// of this process ("service_mgr"); "host:/path/ursa.gdb" by that server's service
// manager, which names files as the server sees them.
struct ServiceLocation
{
    QString host;         // empty for a local file
    QString databasePath; // the database file as the serving engine names it

    bool isServer() const { return !host.isEmpty(); }
    QString serviceManager() const;
    // A connection string for another file of the same engine (e.g. a restored copy).
    QString connectionFor(const QString &path) const;
};

ServiceLocation serviceLocation(const QString &database);

// Ends every attachment and running service of this process's database client at once,
// as a stop signal asks: the calls in progress fail ("connection shutdown") and the
// engine's own threads finish their work in an orderly way, so that the lock files
// shared with other processes are left sound. May be called from any thread. Returns
// false when that did not finish within `timeoutMs`.
bool stopAllDatabaseWork(unsigned timeoutMs);

// A backup or restore that the engine ended without reporting its successful end, with an
// error line among its output, or that asked for input. The engine ends a restore from a
// cut backup that way without an error of its own, leaving a database with part of the data.
class ServiceIncomplete : public DbError
{
public:
    using DbError::DbError;
};

// The database server's own services: backup, restore, validation and the shutdown of a
// database. Every call attaches to the service manager with the credentials of the
// connection (the same user and password rules as Database::attach), runs one action and
// detaches, also after an error. Calls block until the service has finished; they may run
// on any thread. Output lines go to `lines` one by one as the service reports them. A
// failure, also one that comes after some lines, is thrown as DbError with the service's
// message; a backup or restore succeeds only when the engine reported its successful end
// (ServiceIncomplete otherwise).
//
// No service ever waits for input: when a service asks for it, the answer is the end of
// input and the run fails. The embedded engine's backup tool reads a volume prompt's
// answer ("Press return to reopen that file") from the process's standard input, so while
// an embedded service runs the standard input is the empty device.
class Services
{
public:
    using LineSink = std::function<void(const QString &line)>;

    // The credentials and the host come from `connection`; its database names the engine.
    explicit Services(const ConnectionSettings &connection);

    const ServiceLocation &location() const { return m_location; }

    // Writes `database` to `backupFile` (overwritten when it exists) with transactions
    // in limbo ignored, in the non-transportable format, reporting every line.
    void backup(const QString &database, const QString &backupFile, const LineSink &lines) const;
    // Creates the new database file `database` from `backupFile`, reporting every line.
    // An existing file is never replaced: the service refuses it.
    void restore(const QString &backupFile, const QString &database, const LineSink &lines) const;
    // The engine's full validation of every page and record (what "gfix -v -full" does);
    // the database must have no other attachments. Errors found are thrown as DbError.
    void validate(const QString &database) const;
    // Full shutdown without waiting: every attachment of every process ends at once
    // and nobody can attach until the database is brought online.
    void shutdown(const QString &database) const;
    void bringOnline(const QString &database) const;
    // The same for a database that may not be shut down (which the engine refuses to bring
    // online): such a database stays as it is.
    void bringOnlineIfShutDown(const QString &database) const;

    // What a failed restore says about its backup file.
    enum class RestoreFailure { NotABackup, CannotOpenBackup, Incomplete, Other };
    static RestoreFailure restoreFailure(const DbError &error);

private:
    // Shutdown or online mode `mode` under `tag`; forceAtOnce ends attachments without waiting.
    void setMode(const QString &database, unsigned char tag, unsigned char mode, bool forceAtOnce) const;

    ConnectionSettings m_connection;
    ServiceLocation m_location;
};

} // namespace ursa::db
