#pragma once

#include <QString>

namespace Firebird {
class IAttachment;
}

namespace ursa::db {

class Status;

// Where and as whom to connect. The database is a file path (embedded engine)
// or a server connection string "host:/path/ursa.gdb".
struct ConnectionSettings
{
    QString database;
    QString user;     // empty: ISC_USER from the environment, else SYSDBA
    QString password; // empty: ISC_PASSWORD from the environment, else none
};

// One attachment to a Firebird database. Text travels as UTF-8; the server
// converts it to the database's Windows-1250 storage.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    void attach(const ConnectionSettings &settings);
    // Creates a new database file (dialect 3, WIN1250) and stays attached to it.
    void create(const ConnectionSettings &settings);
    void detach();
    bool isAttached() const { return m_attachment != nullptr; }
    // After a lost connection: drops the dead attachment without asking the server and
    // attaches again with the settings of the last attach. Throws DbError while the
    // database cannot be reached (then it stays detached).
    void reattach();
    // Another attachment of this process to a database it has attached to already (the
    // engine's environment is prepared): for a thread of its own, which must not prepare it.
    void attachAlongside(const ConnectionSettings &settings);
    // Stops the statement this attachment runs now with an error ("operation was cancelled");
    // safe to call from another thread while the attachment waits in the engine.
    void cancelOperation();

    QString name() const { return m_name; }
    const ConnectionSettings &settings() const { return m_settings; }
    Firebird::IAttachment *handle() const { return m_attachment; }

private:
    // The end of an attach or create: the engine's error, or the lock files' space.
    void finishOpen(const QString &database, Status &status);

    Firebird::IAttachment *m_attachment = nullptr;
    QString m_name;
    ConnectionSettings m_settings;
};

} // namespace ursa::db
