#pragma once

namespace ursa {

class Messages;

// Starts the database update program detached (not waited for) when it exists;
// otherwise shows why the program cannot go on. Returns whether it was started.
bool handOffToUpdateProgram(Messages &messages);

} // namespace ursa
