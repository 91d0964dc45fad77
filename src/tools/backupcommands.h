#pragma once

#include <QString>

namespace ursa {

// "ursa-db backup DATABASE FILE": progress lines on the standard error output.
// Returns the exit code: 0 done, 1 failed.
int backupCommand(const QString &database, const QString &backupFile);

// "ursa-db restore FILE DATABASE": the backup becomes a new file beside DATABASE, is
// checked, and only then takes DATABASE's place; an existing DATABASE is shut down and
// kept beside it. Returns 0 done, 1 failed (DATABASE untouched), 3 restored on a server
// into a new file that the server's administrator puts in place.
int restoreCommand(const QString &backupFile, const QString &database);

} // namespace ursa
