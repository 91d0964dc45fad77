#pragma once

#include <QString>

namespace ursa {

// The separate database update program, looked for in the current directory.
QString updateProgramFileName();

// Opens manual/ursaman.pdf beside the program with the desktop's handler;
// does nothing when the file is missing.
void openManual();

} // namespace ursa
