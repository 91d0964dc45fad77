#pragma once

#include "platform/db/database.h"

#include <QDateTime>
#include <QString>

namespace ursa {

// "dir/name.ext" -> "dir/name-<stamp>.ext", with either kind of separator, because a
// server names its files in its own way.
QString stampedFileName(const QString &path, const QString &stamp);

// The file that a backup of the database of `connection` to `chosen` writes. On the
// workstation `chosen` itself (written as a ".part" file first, see backupDatabase). The
// files of a server cannot be renamed from here, and its backup service empties a file of
// that name before it writes, so a failed or stopped backup would take the older backup
// with it: on a server every backup gets a new name beside `chosen`, stamped with
// `moment` to the millisecond ("zaloha-20261218-043512-345.gbk"), and no backup is ever
// written over another.
QString backupFileFor(const db::ConnectionSettings &connection, const QString &chosen, const QDateTime &moment);

// Creates `file` (emptied when it exists) for the engine's backup service to write into.
// A backup holds every customer's data, so only its owner may read it, whatever the
// umask; in a folder that a group shares (a set-group-ID folder, or one of a group that
// is not the user's own primary group, which the user belongs to) the file gets that
// group and its members may read it too (0640). Throws db::DbError when the file
// cannot be made.
void createBackupFile(const QString &file);

} // namespace ursa
