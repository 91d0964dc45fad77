#pragma once

namespace ursa {

// The program's entry: process settings, the instance marker, the main window with
// its version gate (or the hand-off to the database update program), the message loop.
// Always returns 0.
int runApplication(int argc, char *argv[]);

} // namespace ursa
