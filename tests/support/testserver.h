#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A Firebird server of the test's own: a private root with its own security database
// (SYSDBA with a password made up per run), listening on a free loopback port.
// Stopped (killed) when the object goes.
class TestServer
{
public:
    TestServer();
    ~TestServer();

    // Stops the server as a crash or a power cut would (its clients lose their
    // connections), and starts it again on the same port.
    void stop();
    bool start();

    // Empty when the server runs; otherwise why it could not start.
    QString error() const { return m_error; }
    int port() const { return m_port; }
    QString password() const { return m_password; }
    // "127.0.0.1/port:path" for a database file the server may open.
    QString connectionString(const QString &databasePath) const;

private:
    bool prepareRoot();
    bool setPassword();
    bool waitUntilListening();

    QTemporaryDir m_root;
    QProcess m_server;
    QString m_error;
    QString m_password;
    int m_port = 0;
};
