#pragma once

namespace ursa {

// Keeps Qt's warnings that mean nothing to a tool's user off its error output: "QStandardPaths:
// XDG_RUNTIME_DIR not set…", which Qt prints when a tool runs outside a desktop session
// (a cron job, a service) and falls back to a folder of its own. Every other message goes
// on as before. Call first in main, before the application object exists.
void installToolWarningFilter();

} // namespace ursa
