#pragma once

#include <QString>

namespace ursa {

// "ursa-db backup DATABASE FILE": progress lines on the standard error output. FILE is
// replaced only by a whole backup. Returns the exit code: 0 done, 1 failed or stopped by
// SIGTERM, SIGINT or SIGHUP (FILE as it was).
int backupCommand(const QString &database, const QString &backupFile);

// "ursa-db restore FILE DATABASE": the backup becomes a new file beside DATABASE, is
// checked, and only then takes DATABASE's place; an existing DATABASE is shut down and
// kept beside it. Returns 0 done, 1 failed or stopped by SIGTERM, SIGINT or SIGHUP before
// the replacement (DATABASE untouched, the new file removed), 3 restored on a server
// into a new file that the server's administrator puts in place. A signal during the
// replacement itself waits for its end. The command never waits for input.
int restoreCommand(const QString &backupFile, const QString &database);

} // namespace ursa
