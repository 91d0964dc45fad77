/*
 * Runs a private Firebird server for tests. The constructor picks a free loopback port and a
 * random SYSDBA password, then prepares a server root in m_root that links or copies the installed
 * server's files and holds its own firebird.conf. Next it sets the password in the copied security
 * database with isql-fb, starts the server and polls the port until it accepts connections. A
 * failing step records its reason in m_error and skips the steps after it. The destructor kills a
 * server that is still running.
 */
#include "testserver.h"

#include "platform/db/embeddedenvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUuid>

namespace {

const char *const systemSecurityDatabase = "/var/lib/firebird/3.0/system/security3.fdb";

// Listening on port 0 lets the system choose a free port. The probe closes when it leaves scope,
// so the port is only free at that moment and is not reserved. Returns 0 when listening fails.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// FIREBIRD points the server and isql-fb at the private root, and FIREBIRD_LOCK points them at its
// own lock folder. ISC_USER and ISC_PASSWORD from the caller's environment are removed so they
// cannot supply credentials.
QProcessEnvironment serverEnvironment(const QString &root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", root);
    env.insert("FIREBIRD_LOCK", root + "/lock");
    env.remove("ISC_USER");
    env.remove("ISC_PASSWORD");
    return env;
}

} // namespace

TestServer::TestServer()
    : m_password(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8))
    , m_port(freePort())
{
    // A failed preparation leaves the server unstarted, with the reason in m_error.
    if (!prepareRoot() || !setPassword())
        return;
    start();
}

TestServer::~TestServer()
{
    stop();
}

bool TestServer::start()
{
    m_error.clear();
    m_server.setProcessEnvironment(serverEnvironment(m_root.path()));
    // Merged channels collect the server's messages in one stream, which waitUntilListening
    // reports when the port never opens.
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.start("/usr/sbin/firebird", {});
    if (!m_server.waitForStarted(10000)) {
        m_error = "the server did not start: " + m_server.errorString();
        return false;
    }
    return waitUntilListening();
}

void TestServer::stop()
{
    if (m_server.state() != QProcess::NotRunning) {
        // A process busy inside the engine may ignore a polite request to end.
        m_server.kill();
        m_server.waitForFinished(10000);
    }
}

QString TestServer::connectionString(const QString &databasePath) const
{
    return QString("127.0.0.1/%1:%2").arg(m_port).arg(databasePath);
}

bool TestServer::prepareRoot()
{
    const QString system = ursa::db::EmbeddedEnvironment::systemRoot();
    const QString root = m_root.path();
    // The installed server's root, its security database and the server binary must all exist
    // before anything is built.
    if (system.isEmpty() || !QFileInfo::exists(systemSecurityDatabase) || !QFileInfo::exists("/usr/sbin/firebird")) {
        m_error = "the Firebird server package is not installed";
        return false;
    }
    QDir().mkpath(root + "/intl");
    QDir().mkpath(root + "/lock");
    // Parts that are only read are linked to the installed server instead of copied.
    for (const char *entry : {"plugins", "UDF", "lib", "firebird.msg", "plugins.conf"})
        QFile::link(system + "/" + entry, root + "/" + entry);
    QFile::copy(system + "/intl/libfbintl.so", root + "/intl/libfbintl.so");
    // canonicalFilePath follows any symbolic link to the real fbintl.conf before the copy.
    QFile::copy(QFileInfo(system + "/intl/fbintl.conf").canonicalFilePath(), root + "/intl/fbintl.conf");
    // The security database is copied so that the password change stays inside this root; the copy
    // is then restricted to its owner.
    QFile::copy(systemSecurityDatabase, root + "/security3.fdb");
    QFile::setPermissions(root + "/security3.fdb", QFile::ReadOwner | QFile::WriteOwner);
    QFile config(root + "/firebird.conf");
    if (!config.open(QIODevice::WriteOnly)) {
        m_error = "cannot write the server configuration";
        return false;
    }
    // The server runs in Super mode on the chosen port, binds to loopback only and uses the copied
    // security database.
    config.write(QString("ServerMode = Super\nRemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                         "SecurityDatabase = %2/security3.fdb\n")
                     .arg(m_port)
                     .arg(root)
                     .toUtf8());
    return true;
}

bool TestServer::setPassword()
{
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(m_root.path()));
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // The environment above makes isql-fb work on this root and its copied security database.
    isql.start("isql-fb", {"-q", "-user", "SYSDBA", m_root.filePath("security3.fdb")});
    if (!isql.waitForStarted(10000)) {
        m_error = "isql-fb is missing";
        return false;
    }
    // The statements go in on standard input; closing the write channel ends that input.
    isql.write(QString("create or alter user SYSDBA password '%1' using plugin Srp;\ncommit;\nexit;\n")
                   .arg(m_password)
                   .toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(30000);
    const QByteArray output = isql.readAll();
    // Failure shows either as a non-zero exit code or as failure text in the output, so both are
    // checked, and the output becomes the reason.
    if (isql.exitCode() != 0 || output.contains("Statement failed")) {
        m_error = "cannot set the SYSDBA password: " + QString::fromUtf8(output);
        return false;
    }
    return true;
}

bool TestServer::waitUntilListening()
{
    // Each try waits up to 500 ms for a connection and then 200 ms before the next one, within 20
    // s in all.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(500))
            return true;
        // A server that has already exited will never listen, so waiting stops early and its
        // output is reported.
        if (m_server.state() == QProcess::NotRunning)
            break;
        QThread::msleep(200);
    }
    m_error = "the server does not listen: " + QString::fromUtf8(m_server.readAll());
    return false;
}
