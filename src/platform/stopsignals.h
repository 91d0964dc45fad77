#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace ursa {

// SIGTERM, SIGINT and SIGHUP for a command-line tool whose main thread waits inside the
// database engine (a backup or restore service may run for minutes). The object blocks
// the signals in the thread that creates it, and so in every thread started after it,
// the embedded engine's included; a thread of its own waits for them and runs the
// current stop action there. The engine's own handlers, which leave a process that waits
// in a service running, are never called. Create it in the main thread before the first
// database call, while no other thread runs.
class StopSignals
{
public:
    using Action = std::function<void(int signalNumber)>;

    StopSignals();
    // Stops the waiting thread and unblocks the signals again (a signal that came
    // meanwhile then has its default effect).
    ~StopSignals();
    StopSignals(const StopSignals &) = delete;
    StopSignals &operator=(const StopSignals &) = delete;

    // What a signal does from now on. It runs on the waiting thread while the main thread
    // may still be in the engine; this call waits for an action that runs.
    void setAction(Action action);

private:
    void wait();

    std::mutex m_mutex;
    Action m_action;
    std::atomic<bool> m_stopping = false;
    std::thread m_thread;
};

} // namespace ursa
