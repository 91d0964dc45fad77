#pragma once

namespace ursa {

class Session;

// Removes the alarm zones left without a zone type. It runs at every start before
// the login, in a short transaction of its own that does not wait for locks: a row
// that another workstation holds is left for the next start, so that no copy of the
// program keeps locks while it waits for its user.
void removeZonesWithoutType(Session &session);

} // namespace ursa
