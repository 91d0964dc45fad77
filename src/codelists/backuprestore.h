#pragma once

#include "platform/db/database.h"
#include "platform/db/services.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace ursa {

class RestoreJournal;
class TUrsaRegistry;

// Why `backupFile` cannot take a backup of the database of `connection`: it is the
// database file itself (also under another name or through a link). Nothing otherwise.
std::optional<QString> backupTargetProblem(const db::ConnectionSettings &connection, const QString &backupFile);

// Why a restore cannot read `backupFile` on this workstation: it is missing or a folder.
// Nothing otherwise (also for a server, which names its own files).
std::optional<QString> backupSourceProblem(const db::ConnectionSettings &connection, const QString &backupFile);

// Writes the database of `connection` to `backupFile` through the database server's
// backup service, handing over its progress lines, and returns the file written. The
// backup counts only when the service reported its successful end, and a failed or
// stopped backup never harms an older one: on the workstation the service writes
// partialBackupFile() beside the target (readable by its owner only, see
// createBackupFile), which takes the target's name only then; on a server, whose files
// cannot be renamed from here, it writes a new file named by backupFileFor(`moment`).
// Throws db::DbError (also for backupTargetProblem).
QString backupDatabase(const db::ConnectionSettings &connection, const QString &backupFile,
                       const db::Services::LineSink &lines, const QDateTime &moment = QDateTime::currentDateTime());
QString partialBackupFile(const QString &backupFile);

// A restore that never destroys the database it replaces:
//   1. restoreAndValidate(): the backup becomes a new file beside the live one
//      ("ursa-obnova-<time>.gdb"); the service must report its successful end, and the
//      new file must hold the configuration row with this program's schema version and
//      pass the engine's full validation;
//   2. the caller closes its own connection;
//   3. replaceLive(): a full shutdown of the live file ends every attachment of every
//      process, the live file is kept beside as "ursa-pred-obnovou-<time>.gdb" (brought
//      online again) and the new file takes its name.
// A failure of step 1 removes the new file; a failure of step 3 puts the live file back
// and brings it online. A restore stopped with its process (kill -9, a power cut) is
// finished or undone by the next program that opens the database, after the restore's
// journal (RestoreJournal, on the workstation only). Every failure of step 1 starts with a sentence that says what is
// wrong with the backup (missing, not a backup, cut or damaged, another schema version),
// followed by the engine's own lines. On a server the files cannot be renamed from the
// workstation: step 1 restores into the new file on the server and step 3 is the
// administrator's.
class SafeRestore
{
public:
    SafeRestore(const db::ConnectionSettings &live, const QDateTime &moment);
    // Removes the new file when it did not take the live file's place (see discard()).
    ~SafeRestore();
    SafeRestore(const SafeRestore &) = delete;
    SafeRestore &operator=(const SafeRestore &) = delete;

    bool replacesOnWorkstation() const { return !m_services.location().isServer(); }
    // Paths as the engine that serves the database names them.
    QString livePath() const { return m_services.location().databasePath; }
    QString restoredPath() const { return m_restoredPath; }
    QString keptPath() const { return m_keptPath; }

    void restoreAndValidate(const QString &backupFile, const db::Services::LineSink &lines);
    void replaceLive(const db::Services::LineSink &lines);
    // Removes the restored file when this run made it and it was not put in place (on the
    // workstation only; on a server it waits there for the administrator).
    void discard();

    // What the administrator of the server does to put the restored file in place.
    QString administratorSteps() const;

    // The steps after which a restore on the workstation may be stopped for good.
    enum class Step { Validated, ShutDown, LiveKept, Replaced };
    // Seam for tests: called after each of those steps.
    std::function<void(Step)> afterStep;

private:
    void reached(Step step) const;

    void validate(const QString &backupFile);

    db::ConnectionSettings m_live;
    db::Services m_services;
    QString m_restoredPath;
    QString m_keptPath;
    // The restored file is this run's and has not taken the live file's place.
    bool m_restoredMade = false;
    std::unique_ptr<RestoreJournal> m_journal;
};

// The bookkeeping of the local settings, saved at once.
void recordBackup(TUrsaRegistry &settings, const QString &backupFile, const QDateTime &moment);
void recordRestore(TUrsaRegistry &settings, const QString &backupFile, const QDateTime &moment);

} // namespace ursa
