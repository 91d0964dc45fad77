#pragma once

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

namespace ursa {

class Messages;
class TUrsaRegistry;

namespace db {
class DbError;
}

// The state of the main window that every part of the program shares.
struct MainState
{
    int userKey = -1;
    int accessLevel = -1;
    QString userName;
    QString levelDescription;
    bool readOnly = false;
    bool startupFinished = false;
    bool unsavedChanges = false;
    bool performedListReload = true;
    bool plannedListReload = true;
    bool versionMismatch = false;
};

// The one connection of the program, its shared transaction tMain, the message
// interface and the shared main-window state. Windows and dialogs reach the
// database only through it.
class Session
{
public:
    explicit Session(Messages &messages);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void open(const db::ConnectionSettings &settings);
    // Commits an active tMain and detaches.
    void close();

    db::Database &database() { return m_database; }
    // The attachment kept for readings done aside (app/asidereading.h), so that each one
    // need not attach anew: lent to one reading at a time (a second reading at the same
    // time gets an unattached one), given back when the reading is over. close() ends it.
    std::unique_ptr<db::Database> borrowAsideDatabase();
    void returnAsideDatabase(std::unique_ptr<db::Database> database);
    // The shared transaction. After a lost connection the first use attaches again (at
    // most every few seconds while the server cannot be reached); the object stays the
    // same, so references to it stay valid.
    db::Transaction &tMain();
    // Whether the last database error was a lost connection not yet re-established.
    bool connectionLost() const { return m_connectionLost; }
    // Whether attaching again after a lost connection found another database file under
    // the name: the database was restored from a backup elsewhere meanwhile. What the
    // windows show and hold comes from the file before, so nothing of it may be written
    // there: the session stays detached, the user is told once and the program ends.
    bool databaseReplaced() const { return m_databaseReplaced; }
    // How the program ends after that; the main window's event loop by default.
    std::function<void()> quitProgram;
    Messages &messages() { return m_messages; }
    MainState &state() { return m_state; }
    const MainState &state() const { return m_state; }

    TUrsaRegistry *settings() const { return m_settings; }
    void setSettings(TUrsaRegistry *settings) { m_settings = settings; }

    // Shows a database error in the standard error box; a lost connection is said in
    // plain words and the next use of tMain attaches again.
    void showError(const db::DbError &error);
    // Rolls tMain back when active and shows the error (the usual failure path).
    void fail(const db::DbError &error);
    // Ends what the windows left open in tMain (a change of tab): commits it when it is
    // active; a failed commit is rolled back and shown (fail).
    void commitPending();

private:
    void endReplacedDatabase();

    Messages &m_messages;
    db::Database m_database;
    std::unique_ptr<db::Database> m_asideDatabase;
    std::unique_ptr<db::Transaction> m_tMain;
    MainState m_state;
    TUrsaRegistry *m_settings = nullptr;
    bool m_connectionLost = false;
    bool m_databaseReplaced = false;
    QByteArray m_creationStamp; // of the file the session opened
    QElapsedTimer m_sinceReconnectAttempt;
};

// The database the program opens: URSA_DATABASE from the environment, else the
// "Connection"/"Database" ini value, else "ursa.gdb" in the current directory.
// Credentials come from the Firebird client's ISC_USER / ISC_PASSWORD.
db::ConnectionSettings resolveConnection(const TUrsaRegistry *settings);

} // namespace ursa
