#pragma once

#include "platform/db/database.h"
#include "platform/db/services.h"

#include <QDateTime>
#include <QString>

namespace ursa {

class TUrsaRegistry;

// Writes the database of `connection` to `backupFile` through the database server's
// backup service, handing over its progress lines. Throws db::DbError.
void backupDatabase(const db::ConnectionSettings &connection, const QString &backupFile,
                    const db::Services::LineSink &lines);

// A restore that never destroys the database it replaces:
//   1. restoreAndValidate(): the backup becomes a new file beside the live one
//      ("ursa-obnova-<time>.gdb"), which must open and hold the configuration row;
//   2. the caller closes its own connection;
//   3. replaceLive(): a full shutdown of the live file ends every attachment of every
//      process, the live file is kept beside as "ursa-pred-obnovou-<time>.gdb" (brought
//      online again) and the new file takes its name.
// A failure of step 1 removes the new file; a failure of step 3 puts the live file back
// and brings it online. On a server the files cannot be renamed from the workstation:
// step 1 restores into the new file on the server and step 3 is the administrator's.
class SafeRestore
{
public:
    SafeRestore(const db::ConnectionSettings &live, const QDateTime &moment);

    bool replacesOnWorkstation() const { return !m_services.location().isServer(); }
    // Paths as the engine that serves the database names them.
    QString livePath() const { return m_services.location().databasePath; }
    QString restoredPath() const { return m_restoredPath; }
    QString keptPath() const { return m_keptPath; }

    void restoreAndValidate(const QString &backupFile, const db::Services::LineSink &lines);
    void replaceLive(const db::Services::LineSink &lines);
    // Removes the restored file when it was not put in place (on the workstation only).
    void discard();

    // What the administrator of the server does to put the restored file in place.
    QString administratorSteps() const;

private:
    void validate();

    db::ConnectionSettings m_live;
    db::Services m_services;
    QString m_restoredPath;
    QString m_keptPath;
};

// The bookkeeping of the local settings, saved at once.
void recordBackup(TUrsaRegistry &settings, const QString &backupFile, const QDateTime &moment);
void recordRestore(TUrsaRegistry &settings, const QString &backupFile, const QDateTime &moment);

} // namespace ursa
