#include "platform/db/services.h"

#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"
#include "platform/db/firebirdapi.h"

#include <QByteArray>
#include <ibase.h>
#include <vector>

using namespace Firebird;

namespace ursa::db {

namespace {

// An attachment to the service manager, detached when it goes (also after an error).
class ServiceAttachment
{
public:
    ServiceAttachment(const ConnectionSettings &connection, const ServiceLocation &location)
    {
        EmbeddedEnvironment::prepare(connection.database);
        IXpbBuilder *spb = fbUtil()->getXpbBuilder(&m_status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        m_status.check();
        const QByteArray user = connection.user.isEmpty() ? qgetenv("ISC_USER") : connection.user.toUtf8();
        const QByteArray password = connection.password.isEmpty() ? qgetenv("ISC_PASSWORD")
                                                                   : connection.password.toUtf8();
        spb->insertString(&m_status, isc_spb_user_name, user.isEmpty() ? "SYSDBA" : user.constData());
        if (!password.isEmpty())
            spb->insertString(&m_status, isc_spb_password, password.constData());
        spb->insertTag(&m_status, isc_spb_utf8_filename);
        m_status.check();
        IProvider *provider = fbMaster()->getDispatcher();
        const QByteArray manager = location.serviceManager().toUtf8();
        m_service = provider->attachServiceManager(&m_status, manager.constData(), spb->getBufferLength(&m_status),
                                                   spb->getBuffer(&m_status));
        spb->dispose();
        provider->release();
        m_status.check();
    }

    ~ServiceAttachment()
    {
        if (!m_service)
            return;
        Status status;
        m_service->detach(&status);
        if (status.get()->getState() & IStatus::STATE_ERRORS)
            m_service->release();
    }

    ServiceAttachment(const ServiceAttachment &) = delete;
    ServiceAttachment &operator=(const ServiceAttachment &) = delete;

    // Runs the action that `fill` writes into a start block and reads its output.
    void run(const std::function<void(IXpbBuilder *, Status &)> &fill, const Services::LineSink &lines)
    {
        try {
            start(fill);
        } catch (const DbError &) {
            // A service that fails at once reports it from the start, with its lines
            // still waiting: they come first.
            try {
                readLines(lines);
            } catch (const DbError &) {
            }
            throw;
        }
        readLines(lines);
    }

private:
    // Starts the action that `fill` writes into a start block.
    void start(const std::function<void(IXpbBuilder *, Status &)> &fill)
    {
        IXpbBuilder *spb = fbUtil()->getXpbBuilder(&m_status, IXpbBuilder::SPB_START, nullptr, 0);
        m_status.check();
        fill(spb, m_status);
        if (m_status.get()->getState() & IStatus::STATE_ERRORS) {
            spb->dispose();
            m_status.check();
        }
        m_service->start(&m_status, spb->getBufferLength(&m_status), spb->getBuffer(&m_status));
        spb->dispose();
        m_status.check();
    }

    // Reads the service's output line by line until it ends. The query blocks until the
    // next line is ready; the service's failure comes from it, after the lines before it.
    void readLines(const Services::LineSink &lines)
    {
        const unsigned char items[] = {isc_info_svc_line};
        std::vector<unsigned char> buffer(16 * 1024); // the service takes at most 64 KiB less one
        for (;;) {
            // The lines that came with a failure are reported before it.
            buffer[0] = isc_info_end;
            m_service->query(&m_status, 0, nullptr, sizeof items, items, unsigned(buffer.size()), buffer.data());
            const unsigned char *p = buffer.data();
            const unsigned char *end = p + buffer.size();
            bool finished = false;
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_truncated)
                    throw DbError(QStringLiteral("Výstup služby databázového serveru se nevešel do vyrovnávací paměti."));
                if (item != isc_info_svc_line)
                    continue; // a timeout or data not ready yet: ask again
                if (end - p < 2)
                    break;
                const auto length = unsigned(isc_portable_integer(p, 2));
                p += 2;
                if (length == 0) {
                    finished = true;
                    break;
                }
                if (unsigned(end - p) < length)
                    break;
                if (lines)
                    lines(QString::fromUtf8(reinterpret_cast<const char *>(p), int(length)).trimmed());
                p += length;
            }
            m_status.check();
            if (finished)
                return;
        }
    }

    Status m_status;
    IService *m_service = nullptr;
};

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

} // namespace

QString ServiceLocation::serviceManager() const
{
    return isServer() ? host + QStringLiteral(":service_mgr") : QStringLiteral("service_mgr");
}

QString ServiceLocation::connectionFor(const QString &path) const
{
    return isServer() ? host + QLatin1Char(':') + path : path;
}

ServiceLocation serviceLocation(const QString &database)
{
    if (!EmbeddedEnvironment::isServerConnection(database))
        return {QString(), database};
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    return {database.left(colon), database.mid(colon + 1)};
}

Services::Services(const ConnectionSettings &connection)
    : m_connection(connection)
    , m_location(serviceLocation(connection.database))
{
}

void Services::backup(const QString &database, const QString &backupFile, const LineSink &lines) const
{
    ServiceAttachment service(m_connection, m_location);
    service.run([&](IXpbBuilder *spb, Status &status) {
        spb->insertTag(&status, isc_action_svc_backup);
        spb->insertString(&status, isc_spb_dbname, utf8(database).constData());
        spb->insertString(&status, isc_spb_bkp_file, utf8(backupFile).constData());
        spb->insertInt(&status, isc_spb_options, isc_spb_bkp_ignore_limbo | isc_spb_bkp_non_transportable);
        spb->insertTag(&status, isc_spb_verbose);
    }, lines);
}

void Services::restore(const QString &backupFile, const QString &database, const LineSink &lines) const
{
    ServiceAttachment service(m_connection, m_location);
    service.run([&](IXpbBuilder *spb, Status &status) {
        spb->insertTag(&status, isc_action_svc_restore);
        spb->insertString(&status, isc_spb_bkp_file, utf8(backupFile).constData());
        spb->insertString(&status, isc_spb_dbname, utf8(database).constData());
        spb->insertInt(&status, isc_spb_options, isc_spb_res_create);
        spb->insertTag(&status, isc_spb_verbose);
    }, lines);
}

void Services::shutdown(const QString &database) const
{
    setMode(database, isc_spb_prp_shutdown_mode, isc_spb_prp_sm_full, true);
}

void Services::bringOnline(const QString &database) const
{
    setMode(database, isc_spb_prp_online_mode, isc_spb_prp_sm_normal, false);
}

void Services::setMode(const QString &database, unsigned char tag, unsigned char mode, bool forceAtOnce) const
{
    ServiceAttachment service(m_connection, m_location);
    service.run([&](IXpbBuilder *spb, Status &status) {
        spb->insertTag(&status, isc_action_svc_properties);
        spb->insertString(&status, isc_spb_dbname, utf8(database).constData());
        spb->insertBytes(&status, tag, &mode, 1);
        if (forceAtOnce)
            spb->insertInt(&status, isc_spb_prp_force_shutdown, 0);
    }, {});
}

} // namespace ursa::db
