#pragma once

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace ursa {

class Messages;

// The journal of a restore on the workstation: a small file beside the live database
// ("ursa-obnova-<time>.gdb.stav") that names the files of the restore and how far it got.
// It is written before the restore makes its new file and again before the live file is
// shut down, and removed when the restore has ended in an orderly way (done or undone).
// The restoring process holds a lock on it: a journal that nobody holds belongs to a
// restore whose process is gone (kill -9, a power cut), and the files it names are that
// restore's leftovers.
class RestoreJournal
{
public:
    enum class Stage {
        Restoring, // the new file is being made and checked; the live file is untouched
        Swapping,  // the new file is sound; the live file is shut down and replaced
    };

    // Creates the journal at `Restoring`, locked for as long as this object lives.
    // Throws db::DbError when it cannot be written.
    RestoreJournal(const QString &live, const QString &restored, const QString &kept);
    // Removes the journal.
    ~RestoreJournal();
    RestoreJournal(const RestoreJournal &) = delete;
    RestoreJournal &operator=(const RestoreJournal &) = delete;

    // Records the stage on disk before the step that begins it.
    void setStage(Stage stage);

    static QString pathFor(const QString &restored);

private:
    void shareLikeLive();
    void write(Stage stage);

    QString m_path;
    QString m_live;
    QString m_restored;
    QString m_kept;
    int m_fd = -1;
};

// Finishes or undoes the restores of the local database of `connection` that were stopped
// half-way, as their journals tell: a live file left shut down is brought online, a swap
// whose live file was already put aside is completed, and the new files of restores that
// never reached the swap are removed. Returns one Czech paragraph per restore dealt with
// (nothing when there was none, and always for a server's database). Run before the
// database is opened.
QStringList recoverStoppedRestores(const db::ConnectionSettings &connection);
// The same, each paragraph told as a notice. Throws db::DbError when a restore's files
// cannot be brought to a sound state (its journal then stays for the next start).
void recoverStoppedRestores(const db::ConnectionSettings &connection, Messages &messages);

} // namespace ursa
