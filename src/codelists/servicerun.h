#pragma once

#include "platform/db/services.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

namespace ursa {

// One piece of service work on a thread of its own, so that the window stays responsive
// while the services query waits for the next line. Lines, and then the end, arrive
// through queued signals on the thread that created the run, in the order they came.
class ServiceRun : public QObject
{
    Q_OBJECT

public:
    using Job = std::function<void(const db::Services::LineSink &lines)>;

    explicit ServiceRun(Job job, QObject *parent = nullptr);
    // Waits for a job that still runs (a service cannot be interrupted).
    ~ServiceRun() override;

    void start();
    bool isRunning() const;

signals:
    void line(const QString &text);
    void succeeded();
    // The failure's own message (the service's or the database's).
    void failed(const QString &message);

private:
    Job m_job;
    std::unique_ptr<QThread> m_thread;
};

} // namespace ursa
