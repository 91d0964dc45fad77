/*
 * Blocks the three stop signals in the creating thread and receives them synchronously with
 * sigwait on a thread of its own, which hands each one to the current action under the mutex that
 * setAction() also takes. The destructor wakes that thread with SIGTERM, joins it, and only then
 * unblocks the signals.
 */
#include "platform/stopsignals.h"

#include <csignal>
#include <pthread.h>

namespace ursa {

namespace {

sigset_t stopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    return set;
}

} // namespace

StopSignals::StopSignals()
{
    const sigset_t set = stopSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    m_thread = std::thread([this] { wait(); });
}

StopSignals::~StopSignals()
{
    // Set before the wake-up SIGTERM, so that wait() returns instead of running the action for it.
    m_stopping = true;
    pthread_kill(m_thread.native_handle(), SIGTERM);
    m_thread.join();
    const sigset_t set = stopSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void StopSignals::setAction(Action action)
{
    const std::lock_guard lock(m_mutex);
    m_action = std::move(action);
}

void StopSignals::wait()
{
    const sigset_t set = stopSignalSet();
    for (;;) {
        int signalNumber = 0;
        if (sigwait(&set, &signalNumber) != 0)
            continue;
        if (m_stopping)
            return;
        // The action runs under the lock: setAction() waits for one that runs.
        const std::lock_guard lock(m_mutex);
        if (m_action)
            m_action(signalNumber);
    }
}

} // namespace ursa
