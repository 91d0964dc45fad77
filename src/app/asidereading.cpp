#include "app/asidereading.h"

#include "app/session.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace ursa {

namespace {

std::function<void()> &readingStartHook()
{
    static std::function<void()> hook;
    return hook;
}

// The aside readings' threads that have not ended yet, also those a "Storno" left to end
// by themselves, so that the program's end can wait for them.
struct RunningThreads
{
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};

RunningThreads &runningThreads()
{
    static RunningThreads threads;
    return threads;
}

// What the window's thread and the reading's thread share. The reading's thread holds it
// too, so that a thread left to end by itself (stopped while it attached) still has it.
struct AsideRun
{
    std::mutex mutex;
    std::unique_ptr<db::Database> database; // the session's kept attachment, or a new one
    db::ConnectionSettings settings;
    std::function<void(db::Transaction &)> read; // refers to the caller's frame: see started
    bool cancelled = false;                      // under the mutex
    bool started = false;                        // under the mutex: read was called (the caller must wait for it)
    bool atServer = false;                       // under the mutex: the attachment runs the reading now
    std::atomic<bool> done = false;
    std::optional<db::DbError> error;
    QEventLoop *loop = nullptr; // the window's thread only

    // "Storno", or the program ends. Never waits for an attach in progress (up to the
    // connect timeout on an unreachable server): only a running reading is stopped at the
    // server; one that has not started never starts.
    void cancel()
    {
        const std::lock_guard lock(mutex);
        cancelled = true;
        if (atServer)
            database->cancelOperation();
    }

    // Whether the caller may go without waiting for the thread: the reading never started
    // and, the run being cancelled, never will.
    bool mayLeave()
    {
        const std::lock_guard lock(mutex);
        return cancelled && !started;
    }

    void run()
    {
        // A kept attachment may have lost its connection meanwhile: then one new attempt.
        const bool kept = database->isAttached();
        for (int attempt = 0; attempt < 2; ++attempt) {
            error.reset();
            try {
                if (!database->isAttached())
                    database->attachAlongside(settings);
                {
                    const std::lock_guard lock(mutex);
                    if (cancelled)
                        break;
                    started = true;
                    atServer = true;
                }
                db::Transaction transaction(*database);
                transaction.start();
                if (readingStartHook())
                    readingStartHook()();
                read(transaction);
                transaction.commit();
                leaveServer();
                break;
            } catch (const db::DbError &failure) {
                error = failure;
            }
            leaveServer();
            // After a failure the attachment is not kept.
            detach();
            if (!kept || wasCancelled() || !error->isConnectionLoss())
                break;
        }
        // A cancel may reach the attachment just as the reading ends, and the engine then
        // keeps it for the attachment's next request: such an attachment is not kept.
        if (wasCancelled())
            detach();
    }

    bool wasCancelled()
    {
        const std::lock_guard lock(mutex);
        return cancelled;
    }

    void leaveServer()
    {
        const std::lock_guard lock(mutex);
        atServer = false;
    }

    void detach()
    {
        try {
            database->detach();
        } catch (const db::DbError &) {
            // The reading is over; the server drops an attachment it cannot end cleanly.
        }
    }
};

} // namespace

bool runAsideReading(Session &session, QWidget *parent, const QString &label,
                     const std::function<void(db::Transaction &)> &read)
{
    auto run = std::make_shared<AsideRun>();
    run->database = session.borrowAsideDatabase();
    run->settings = session.database().settings();
    run->read = read;
    QEventLoop wait;
    run->loop = &wait;
    {
        const std::lock_guard lock(runningThreads().mutex);
        ++runningThreads().count;
    }
    std::thread thread([run] {
        run->run();
        run->done = true;
        // The window's thread goes on the moment the reading ends (the loop is gone when the
        // reading ended before it was entered, or the caller left).
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [run] {
                if (run->loop)
                    run->loop->quit();
            },
            Qt::QueuedConnection);
        RunningThreads &threads = runningThreads();
        const std::lock_guard lock(threads.mutex);
        --threads.count;
        threads.ended.notify_all();
    });

    QProgressDialog progress(label, QStringLiteral("Storno"), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setValue(0); // counts the 300 ms from now (not the dialog's default four seconds)
    // "Storno" (or Escape): a running reading ends at once, one still attaching is left.
    QObject::connect(&progress, &QProgressDialog::canceled, &wait, [run, &wait] {
        run->cancel();
        wait.quit();
    });
    if (!run->done)
        wait.exec();
    run->loop = nullptr;
    // The loop also ends when the program ends (QCoreApplication::exit leaves every loop):
    // the reading is stopped then too, not waited for.
    if (!run->done)
        run->cancel();
    progress.reset();
    if (run->mayLeave()) {
        // Still attaching: the thread ends by itself and ends its attachment.
        thread.detach();
        return false;
    }
    thread.join(); // ends soon after a cancel: the server stops the statement at once
    session.returnAsideDatabase(std::move(run->database));
    if (run->cancelled)
        return false;
    if (run->error) {
        session.showError(*run->error);
        return false;
    }
    return true;
}

bool waitForAsideReadings(int timeoutMs)
{
    RunningThreads &threads = runningThreads();
    std::unique_lock lock(threads.mutex);
    return threads.ended.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                  [&threads] { return threads.count == 0; });
}

void setAsideReadingStartHook(std::function<void()> hook)
{
    readingStartHook() = std::move(hook);
}

} // namespace ursa
