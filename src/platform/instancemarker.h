#pragma once

#include <QLockFile>
#include <memory>

namespace ursa {

// Marks a running copy of the program for the length of the run ("mutexursa").
// A second copy is never refused; it only learns that another copy holds the marker.
class InstanceMarker
{
public:
    InstanceMarker();
    ~InstanceMarker();
    bool anotherCopyRunning() const { return m_anotherCopy; }

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_anotherCopy = false;
};

} // namespace ursa
