#include "tools/backupcommands.h"

#include "codelists/backupoutput.h"
#include "codelists/backuprestore.h"
#include "codelists/restorejournal.h"
#include "platform/db/dberror.h"
#include "platform/stopsignals.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTextStream>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace ursa {

namespace {

void toStandardError(const QString &line)
{
    QTextStream(stderr) << line << Qt::endl;
}

// The workstation's files are named by their full path in every message and to the
// engine; a server names its own files.
QString localFile(const QString &database, const QString &file)
{
    return db::serviceLocation(database).isServer() ? file : QFileInfo(file).absoluteFilePath();
}

// A stop signal while the engine works: every database call of the process ends at once
// with an error, so the command fails in its ordinary way, leaving its targets as they
// were, and says why. The engine is stopped, not the process: a process ended inside
// the engine could leave the lock files that other processes share locked for good.
//
// The engine must not be stopped while a restore is finding out whether its new database
// exists (an attachment being opened; the engine then crashed now and then): a stop that
// comes before the restore says it created the database waits for that line, or for the
// work's end.
class StopDuringWork
{
public:
    explicit StopDuringWork(bool waitForCreatedDatabase = false)
        : m_mayStop(!waitForCreatedDatabase)
    {
        m_signals.setAction([this](int) { stopWork(); });
    }

    ~StopDuringWork() { workEnded(); }

    bool stopped() const { return m_stopped; }

    // From now on a signal only takes note; the work in progress goes on to its end.
    void finishFirst()
    {
        workEnded();
        m_signals.setAction([this](int) { m_stopped = true; });
    }

    // The engine's lines pass through here on their way out.
    db::Services::LineSink lines()
    {
        return [this](const QString &line) {
            toStandardError(line);
            if (line.contains(QLatin1String("created database")))
                allowStop();
        };
    }

private:
    void allowStop()
    {
        const std::lock_guard lock(m_mutex);
        m_mayStop = true;
        m_changed.notify_all();
    }

    void workEnded()
    {
        const std::lock_guard lock(m_mutex);
        m_over = true;
        m_changed.notify_all();
    }

    void stopWork()
    {
        m_stopped = true;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_mayStop || m_over; });
            if (m_over)
                return; // the work ended meanwhile and goes its ordinary way
        }
        // The engine has been seen to hang in its stop and never give up: past its own time
        // limit the program ends all the same instead of waiting for good.
        const auto engineStopped = std::make_shared<std::atomic<bool>>(false);
        std::thread([engineStopped] {
            std::this_thread::sleep_for(std::chrono::milliseconds(stopTimeLimitMs + 10000));
            if (!*engineStopped)
                cannotStopEngine();
        }).detach();
        const bool stopped = db::stopAllDatabaseWork(stopTimeLimitMs);
        *engineStopped = true;
        if (!stopped)
            cannotStopEngine();
    }

    [[noreturn]] static void cannotStopEngine()
    {
        toStandardError(QStringLiteral("Práci databázového stroje nelze zastavit; program končí."));
        std::fflush(stderr);
        _exit(1);
    }

    static constexpr unsigned stopTimeLimitMs = 60000;

    std::atomic<bool> m_stopped = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_mayStop;
    bool m_over = false;
    StopSignals m_signals; // last: its thread ends before the members above go
};

// A restore stopped half-way has left the file shut down or its new file beside: dealt with
// before the work, and told.
void tellRecoveredRestores(const QString &database)
{
    for (const QString &report : recoverStoppedRestores({database, {}, {}}))
        toStandardError(report);
}

// How a backup that did not succeed ended. A stopped backup of the workstation's engine
// has ended with the process's service and its ".part" file is gone; a server's service
// may go on without the tool or stay where it was, leaving its new file whole or cut,
// while older backups stay as they were either way.
QString stoppedOrFailed(bool stopped, bool server, const QString &target, const QString &written)
{
    if (!stopped)
        return QStringLiteral("Zálohování se nezdařilo.");
    if (!server)
        return QStringLiteral("Zálohování bylo přerušeno; soubor %1 zůstává, jak byl.").arg(target);
    return QStringLiteral("Zálohování bylo na této stanici přerušeno. Služba serveru je může ještě dokončit, "
                          "nebo nový soubor %1 na serveru zůstane neúplný; dřívější zálohy zůstávají, jak byly.")
        .arg(written);
}

} // namespace

int backupCommand(const QString &database, const QString &backupFile)
{
    StopDuringWork stop;
    const db::ConnectionSettings connection{database, {}, {}};
    const QString target = localFile(database, backupFile);
    const QDateTime moment = QDateTime::currentDateTime();
    const QString written = backupFileFor(connection, target, moment);
    try {
        tellRecoveredRestores(database);
        backupDatabase(connection, target, toStandardError, moment);
    } catch (const db::DbError &error) {
        // A command-line tool: the engine's lines and the outcome go to standard error.
        toStandardError(error.message());
        toStandardError(stoppedOrFailed(stop.stopped(), db::serviceLocation(database).isServer(), target, written));
        return 1;
    }
    toStandardError(QStringLiteral("Zálohování bylo úspěšně provedeno: %1").arg(written));
    return 0;
}

int restoreCommand(const QString &backupFile, const QString &database)
{
    StopDuringWork stop(true);
    const QString source = localFile(database, backupFile);
    const QString unchanged = QStringLiteral("databáze %1 zůstává beze změny.").arg(database);
    try {
        tellRecoveredRestores(database);
        SafeRestore restore({database, {}, {}}, QDateTime::currentDateTime());
        restore.restoreAndValidate(source, stop.lines());
        // The replacement takes a moment and is never left half done: a signal waits for it.
        stop.finishFirst();
        if (stop.stopped()) {
            toStandardError(QStringLiteral("Obnovení bylo přerušeno; ") + unchanged);
            return 1;
        }
        if (!restore.replacesOnWorkstation()) {
            toStandardError(restore.administratorSteps());
            return 3;
        }
        restore.replaceLive(toStandardError);
        if (stop.stopped())
            toStandardError(QStringLiteral("Přerušení přišlo během záměny databáze; záměna byla dokončena."));
    } catch (const db::DbError &error) {
        // A command-line tool: the engine's lines and the outcome go to standard error.
        toStandardError(error.message());
        toStandardError(
            (stop.stopped() ? QStringLiteral("Obnovení bylo přerušeno; ") : QStringLiteral("Obnovení se nezdařilo; "))
            + unchanged);
        return 1;
    }
    toStandardError(QStringLiteral("Databáze %1 byla obnovena ze souboru %2.").arg(database, source));
    return 0;
}

} // namespace ursa
