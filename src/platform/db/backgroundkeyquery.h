#pragma once

#include "platform/db/dberror.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <thread>

namespace ursa::db {

class Database;
struct ConnectionSettings;

// Runs one reading query on a thread and an attachment of its own and collects the integer
// of its first column from every row (the keys of a list, in the query's order). A query that
// sorts hundreds of thousands of rows takes seconds at the server; the window that asked goes
// on meanwhile and gets the keys by a signal. Starting again or cancel() stops the running
// query at the server; its result never arrives.
class BackgroundKeyQuery : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundKeyQuery(QObject *parent = nullptr);
    // Cancels a running query and waits for its thread.
    ~BackgroundKeyQuery() override;

    // Attaches alongside the database (same file or server, same credentials) and runs the
    // query in a read-committed transaction there.
    void start(const ConnectionSettings &settings, const QString &sql, const QVariantList &values);
    void cancel();
    bool isRunning() const { return m_running; }

signals:
    void finished(const QVector<int> &keys);
    // The server's error with its codes (a lost connection, a lock), for Session::showError;
    // not sent for a cancelled query.
    void failed(const ursa::db::DbError &error);

private:
    struct Run;
    void stopThread();
    void deliver(const std::shared_ptr<Run> &run);

    std::shared_ptr<Run> m_run;
    std::thread m_thread;
    bool m_running = false;
};

} // namespace ursa::db
