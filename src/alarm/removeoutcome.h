#pragma once

namespace ursa {

// How a removal of a catalogue row ended: done, or refused because something uses it.
enum class RemoveOutcome { Removed, InUse };

} // namespace ursa
