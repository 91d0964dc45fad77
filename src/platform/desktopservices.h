#pragma once

#include <QString>

namespace ursa {

class Messages;

// The separate database update program, looked for in the current directory.
QString updateProgramFileName();

// Starts the update program detached (not waited for) when it exists; otherwise
// shows why the program cannot go on. Returns whether it was started.
bool handOffToUpdateProgram(Messages &messages);

// Opens manual/ursaman.pdf beside the program with the desktop's handler;
// does nothing when the file is missing.
void openManual();

} // namespace ursa
