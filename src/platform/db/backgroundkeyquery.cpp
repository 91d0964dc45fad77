#include "platform/db/backgroundkeyquery.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QMetaObject>
#include <atomic>
#include <mutex>
#include <optional>

namespace ursa::db {

// What the window's thread and the query's thread share: the attachment (to cancel it),
// whether the run was called off, and its result.
struct BackgroundKeyQuery::Run
{
    std::mutex mutex;
    Database database;
    std::atomic<bool> cancelled = false;
    QVector<int> keys;
    std::optional<DbError> error;

    void cancel()
    {
        cancelled = true;
        const std::lock_guard lock(mutex);
        database.cancelOperation();
    }

    void read(const ConnectionSettings &settings, const QString &sql, const QVariantList &values)
    {
        {
            const std::lock_guard lock(mutex);
            if (cancelled)
                return;
            database.attachAlongside(settings);
        }
        Transaction transaction(database);
        transaction.start();
        Statement statement(transaction, sql);
        statement.bindAll(values);
        statement.execute();
        for (; statement.hasRow() && !cancelled; statement.next())
            keys.append(statement.integer(0));
        statement.close();
        transaction.commit();
    }

    void detach()
    {
        const std::lock_guard lock(mutex);
        try {
            database.detach();
        } catch (const DbError &) {
            // A run that cannot even detach has nothing more to tell: the keys are read or
            // the error is kept already, and the server drops the attachment.
        }
    }
};

BackgroundKeyQuery::BackgroundKeyQuery(QObject *parent)
    : QObject(parent)
{}

BackgroundKeyQuery::~BackgroundKeyQuery()
{
    stopThread();
}

void BackgroundKeyQuery::stopThread()
{
    if (m_run)
        m_run->cancel();
    if (m_thread.joinable())
        m_thread.join();
    m_run.reset();
    m_running = false;
}

void BackgroundKeyQuery::cancel()
{
    stopThread();
}

void BackgroundKeyQuery::start(const ConnectionSettings &settings, const QString &sql, const QVariantList &values)
{
    stopThread();
    auto run = std::make_shared<Run>();
    m_run = run;
    m_running = true;
    m_thread = std::thread([this, run, settings, sql, values] {
        try {
            run->read(settings, sql, values);
        } catch (const DbError &error) {
            run->error = error;
        }
        run->detach();
        // The object outlives the thread (its destructor waits for it), and a call queued
        // for an object deleted meanwhile is dropped by Qt.
        QMetaObject::invokeMethod(
            this, [this, run] { deliver(run); }, Qt::QueuedConnection);
    });
}

void BackgroundKeyQuery::deliver(const std::shared_ptr<Run> &run)
{
    // The result of a run that was replaced or called off meanwhile is dropped.
    if (run != m_run || run->cancelled)
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
    if (run->error)
        emit failed(*run->error);
    else
        emit finished(run->keys);
}

} // namespace ursa::db
