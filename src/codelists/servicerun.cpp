#include "codelists/servicerun.h"

#include "platform/db/dberror.h"

#include <exception>

namespace ursa {

ServiceRun::ServiceRun(Job job, QObject *parent)
    : QObject(parent)
    , m_job(std::move(job))
{}

ServiceRun::~ServiceRun()
{
    if (m_thread)
        m_thread->wait();
}

void ServiceRun::start()
{
    // The signals are emitted on the worker thread and queued to this object's thread.
    m_thread.reset(QThread::create([this] {
        try {
            m_job([this](const QString &text) { emit line(text); });
            emit succeeded();
        } catch (const db::DbError &error) {
            // A service runs on a thread of its own, away from tMain: its error reaches
            // the window as a signal, which shows it beside the service's lines.
            emit failed(error.message());
        } catch (const std::exception &error) {
            emit failed(QString::fromLocal8Bit(error.what()));
        }
    }));
    m_thread->start();
}

bool ServiceRun::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

} // namespace ursa
