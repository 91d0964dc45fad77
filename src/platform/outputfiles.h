#pragma once

// What every file the program writes out (a PDF, a workbook, a CSV) has in common: the
// permissions it gets and the Czech words for why it could not be written.

#include <QFileDevice>
#include <QString>

namespace ursa {

// The permissions an output file gets when it takes its place: those of the file it
// replaces, which keeps them; for a new file those the user's umask leaves of rw-rw-rw-,
// as any file the user's programs make (so a user with umask 077 keeps every export to
// himself, and a shared office folder with umask 002 shares them).
QFileDevice::Permissions outputFilePermissions(const QString &path);

// Why a file could not be written, in Czech, from the system's error number (errno just
// after the failure): the common ones (a full disk, a quota, no permission, a read-only
// disk, a failing disk, a missing folder) in Czech words, any other as the system words
// it; the fallback (a library's own text) when the number is 0.
QString fileErrorReason(int systemError, const QString &fallback);

// The same from a Qt file device's last error, whose text Qt made from the system's
// error number: the common ones in Czech, any other text as it is.
QString fileErrorReason(const QFileDevice &file);

} // namespace ursa
