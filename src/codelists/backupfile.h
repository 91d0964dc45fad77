#pragma once

#include <QString>
#include <optional>

namespace ursa {

class Messages;

// Where "Zálohování" writes a backup or reads one from.
enum class BackupTarget { Removable, File };

// The file of the target "disketa (A:)": "a:\ursazal.gbk" on Windows; elsewhere
// "ursazal.gbk" on the first mounted removable medium of the user (under
// /media/$USER or /run/media/$USER), or in the home folder when none is mounted.
QString removableBackupFile();

// The folder of that file (the medium's root or the home folder).
QString removableMediaFolder();

// The file both buttons work with, by its absolute path. For "soubor" the typed name loses
// its double quotes and surrounding blanks, and a relative name is taken in the working
// folder; an empty name, a folder or a special file (device, pipe, socket) is refused with
// the box the user sees, and nothing is returned.
std::optional<QString> chooseBackupFile(BackupTarget target, const QString &typedName, Messages &messages);

} // namespace ursa
