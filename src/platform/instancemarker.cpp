/*
 * Detects another running copy by trying once, without waiting, to take a lock file in the
 * temporary directory; only the copy holding it unlocks.
 */
#include "platform/instancemarker.h"

#include <QDir>

namespace ursa {

InstanceMarker::InstanceMarker()
    : m_lock(std::make_unique<QLockFile>(QDir::temp().filePath(QStringLiteral("mutexursa.lock"))))
{
    m_lock->setStaleLockTime(0);
    m_anotherCopy = !m_lock->tryLock(0);
}

InstanceMarker::~InstanceMarker()
{
    if (!m_anotherCopy)
        m_lock->unlock();
}

} // namespace ursa
