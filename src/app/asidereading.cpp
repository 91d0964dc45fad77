#include "app/asidereading.h"

#include "app/session.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace ursa {

namespace {

// What the window's thread and the reading's thread share.
struct AsideRun
{
    std::mutex mutex;
    std::unique_ptr<db::Database> database; // the session's kept attachment, or a new one
    std::atomic<bool> cancelled = false;
    std::atomic<bool> done = false;
    std::optional<db::DbError> error;

    void cancel()
    {
        cancelled = true;
        const std::lock_guard lock(mutex);
        database->cancelOperation();
    }

    void run(const db::ConnectionSettings &settings, const std::function<void(db::Transaction &)> &read)
    {
        // A kept attachment may have lost its connection meanwhile: then one new attempt.
        const bool kept = database->isAttached();
        for (int attempt = 0; attempt < 2; ++attempt) {
            error.reset();
            try {
                {
                    const std::lock_guard lock(mutex);
                    if (cancelled)
                        return;
                    if (!database->isAttached())
                        database->attachAlongside(settings);
                }
                db::Transaction transaction(*database);
                transaction.start();
                read(transaction);
                transaction.commit();
                return;
            } catch (const db::DbError &failure) {
                error = failure;
            }
            // After a failure (or "Storno") the attachment is not kept.
            const std::lock_guard lock(mutex);
            try {
                database->detach();
            } catch (const db::DbError &) {
                // The reading is over; the server drops an attachment it cannot end cleanly.
            }
            if (!kept || cancelled || !error->isConnectionLoss())
                return;
        }
    }
};

} // namespace

bool runAsideReading(Session &session, QWidget *parent, const QString &label,
                     const std::function<void(db::Transaction &)> &read)
{
    AsideRun run;
    run.database = session.borrowAsideDatabase();
    const db::ConnectionSettings settings = session.database().settings();
    QEventLoop wait;
    std::thread thread([&run, &settings, &read, &wait] {
        run.run(settings, read);
        run.done = true;
        // The window's thread goes on the moment the reading ends. A reading that ends
        // before the loop is entered leaves the loop unentered; this queued quit is then
        // dropped together with the loop object.
        QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
    });

    QProgressDialog progress(label, QStringLiteral("Storno"), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QObject::connect(&progress, &QProgressDialog::canceled, &wait, [&run] {
        if (!run.cancelled)
            run.cancel(); // "Storno" (or Escape)
    });
    if (!run.done)
        wait.exec();
    thread.join(); // ends soon after a cancel: the server stops the statement at once
    progress.reset();
    session.returnAsideDatabase(std::move(run.database));
    if (run.cancelled)
        return false;
    if (run.error) {
        session.showError(*run.error);
        return false;
    }
    return true;
}

} // namespace ursa
