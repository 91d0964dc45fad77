#include "platform/db/services.h"

#include "platform/db/dberror.h"
#include "platform/db/embeddedenvironment.h"
#include "platform/db/firebirdapi.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdio>
#include <ibase.h>
#include <mutex>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Firebird;

namespace ursa::db {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Services", text);
}

// The last lines a backup and a restore report when they went well. The engine's tools end
// a run that they could not finish (a restore from a cut backup) without an error of their
// own and without this line.
const QLatin1String backupEndLine("closing file, committing, and finishing");
const QLatin1String restoreEndLine("finishing, closing, and going home");

// While an embedded service runs, the process's standard input is the empty device. The
// engine's backup tool runs inside this process and reads a volume prompt's answer from
// the standard input ("Press return to reopen that file"), which would stop the service
// forever at a terminal or at a pipe nobody writes into; the empty device ends the prompt
// at once, and the run ends without its successful end.
class EmptyStandardInput
{
public:
    explicit EmptyStandardInput(bool active)
        : m_active(active)
    {
#ifdef Q_OS_UNIX
        if (!m_active)
            return;
        const std::lock_guard lock(mutex);
        if (users++ > 0)
            return;
        saved = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
        const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (empty >= 0) {
            ::dup2(empty, STDIN_FILENO);
            ::close(empty);
        }
        std::clearerr(stdin);
#endif
    }

    ~EmptyStandardInput()
    {
#ifdef Q_OS_UNIX
        if (!m_active)
            return;
        const std::lock_guard lock(mutex);
        if (--users > 0)
            return;
        if (saved >= 0) {
            ::dup2(saved, STDIN_FILENO);
            ::close(saved);
        } else {
            ::close(STDIN_FILENO);
        }
        saved = -1;
        std::clearerr(stdin);
#endif
    }

    EmptyStandardInput(const EmptyStandardInput &) = delete;
    EmptyStandardInput &operator=(const EmptyStandardInput &) = delete;

private:
    bool m_active;
    static inline std::mutex mutex;
    static inline int users = 0;
    static inline int saved = -1;
};

// An attachment to the service manager, detached when it goes (also after an error).
class ServiceAttachment
{
public:
    ServiceAttachment(const ConnectionSettings &connection, const ServiceLocation &location)
        : m_local(!location.isServer())
    {
        EmbeddedEnvironment::prepare(connection.database);
        IXpbBuilder *spb = fbUtil()->getXpbBuilder(&m_status, IXpbBuilder::SPB_ATTACH, nullptr, 0);
        m_status.check();
        const QByteArray user = connection.user.isEmpty() ? qgetenv("ISC_USER") : connection.user.toUtf8();
        const QByteArray password =
            connection.password.isEmpty() ? qgetenv("ISC_PASSWORD") : connection.password.toUtf8();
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

    // Runs the action that `fill` writes into a start block and reads its output. With an
    // `endLine`, the run succeeds only when a line holds it.
    void run(const std::function<void(IXpbBuilder *, Status &)> &fill, const Services::LineSink &lines,
             QLatin1String endLine = {})
    {
        const EmptyStandardInput noInput(m_local);
        try {
            start(fill);
        } catch (const DbError &) {
            // A service that fails at once reports it from the start, with its lines
            // still waiting: they come first.
            try {
                readLines(lines, endLine);
            } catch (const DbError &) {}
            throw;
        }
        const Outcome outcome = readLines(lines, endLine);
        if (!outcome.errorLine.isEmpty())
            throw ServiceIncomplete(tr("Služba databázového serveru ohlásila chybu: %1").arg(outcome.errorLine));
        if (!endLine.isEmpty() && !outcome.sawEndLine)
            throw ServiceIncomplete(tr("Služba databázového serveru skončila, aniž ohlásila úspěšné dokončení."));
    }

private:
    struct Outcome
    {
        bool sawEndLine = false;
        QString errorLine; // the first line that reports an error
    };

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
    // A service that asks for input (a restore reading its backup from the standard input)
    // gets the end of input, and the run is a failure whatever it reports afterwards.
    Outcome readLines(const Services::LineSink &lines, QLatin1String endLine)
    {
        const unsigned char items[] = {isc_info_svc_line, isc_info_svc_stdin};
        const unsigned char endOfInput[] = {isc_info_svc_line, 0, 0};
        std::vector<unsigned char> buffer(16 * 1024); // the service takes at most 64 KiB less one
        Outcome outcome;
        bool askedForInput = false;
        bool answerEndOfInput = false;
        for (;;) {
            buffer[0] = isc_info_end;
            m_service->query(&m_status, answerEndOfInput ? unsigned(sizeof endOfInput) : 0u,
                             answerEndOfInput ? endOfInput : nullptr, sizeof items, items, unsigned(buffer.size()),
                             buffer.data());
            answerEndOfInput = false;
            const unsigned char *p = buffer.data();
            const unsigned char *end = p + buffer.size();
            bool emptyLine = false;
            bool notReady = false;
            while (p < end && *p != isc_info_end) {
                const unsigned char item = *p++;
                if (item == isc_info_truncated)
                    throw DbError(tr("Výstup služby databázového serveru se nevešel do vyrovnávací paměti."));
                if (item == isc_info_data_not_ready || item == isc_info_svc_timeout) {
                    notReady = true;
                    continue;
                }
                if (item == isc_info_svc_stdin) {
                    if (end - p < 4)
                        break;
                    if (isc_portable_integer(p, 4) > 0) {
                        askedForInput = true;
                        answerEndOfInput = true;
                    }
                    p += 4;
                    continue;
                }
                if (item != isc_info_svc_line)
                    continue;
                if (end - p < 2)
                    break;
                const auto length = unsigned(isc_portable_integer(p, 2));
                p += 2;
                if (length == 0) {
                    emptyLine = true;
                    continue;
                }
                if (unsigned(end - p) < length)
                    break;
                const QString line = QString::fromUtf8(reinterpret_cast<const char *>(p), int(length)).trimmed();
                p += length;
                if (!endLine.isEmpty() && line.contains(endLine))
                    outcome.sawEndLine = true;
                if (outcome.errorLine.isEmpty() && line.contains(QLatin1String("ERROR:")))
                    outcome.errorLine = line;
                if (lines)
                    lines(line);
            }
            // An empty line is the end of the output, unless the service is still busy or
            // waits for the answer to its request for input.
            const bool finished = emptyLine && !notReady && !answerEndOfInput;
            if (askedForInput) {
                try {
                    m_status.check();
                } catch (const DbError &error) {
                    throw ServiceIncomplete(inputRefused() + QLatin1Char('\n') + error.message());
                }
                if (finished)
                    throw ServiceIncomplete(inputRefused());
                continue;
            }
            m_status.check();
            if (finished)
                return outcome;
        }
    }

    static QString inputRefused()
    {
        return tr("Služba databázového serveru čekala na vstup; program žádný nedává, a proto se nezdařila.");
    }

    Status m_status;
    IService *m_service = nullptr;
    bool m_local;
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

bool stopAllDatabaseWork(unsigned timeoutMs)
{
    Status status;
    IProvider *provider = fbMaster()->getDispatcher();
    provider->shutdown(&status, timeoutMs, fb_shutrsn_signal);
    provider->release();
    return !(status.get()->getState() & IStatus::STATE_ERRORS);
}

Services::Services(const ConnectionSettings &connection)
    : m_connection(connection)
    , m_location(serviceLocation(connection.database))
{}

void Services::backup(const QString &database, const QString &backupFile, const LineSink &lines) const
{
    ServiceAttachment service(m_connection, m_location);
    service.run(
        [&](IXpbBuilder *spb, Status &status) {
            spb->insertTag(&status, isc_action_svc_backup);
            spb->insertString(&status, isc_spb_dbname, utf8(database).constData());
            spb->insertString(&status, isc_spb_bkp_file, utf8(backupFile).constData());
            spb->insertInt(&status, isc_spb_options, isc_spb_bkp_ignore_limbo | isc_spb_bkp_non_transportable);
            spb->insertTag(&status, isc_spb_verbose);
        },
        lines, backupEndLine);
}

void Services::restore(const QString &backupFile, const QString &database, const LineSink &lines) const
{
    ServiceAttachment service(m_connection, m_location);
    service.run(
        [&](IXpbBuilder *spb, Status &status) {
            spb->insertTag(&status, isc_action_svc_restore);
            spb->insertString(&status, isc_spb_bkp_file, utf8(backupFile).constData());
            spb->insertString(&status, isc_spb_dbname, utf8(database).constData());
            spb->insertInt(&status, isc_spb_options, isc_spb_res_create);
            spb->insertTag(&status, isc_spb_verbose);
        },
        lines, restoreEndLine);
}

void Services::validate(const QString &database) const
{
    ServiceAttachment service(m_connection, m_location);
    service.run(
        [&](IXpbBuilder *spb, Status &status) {
            spb->insertTag(&status, isc_action_svc_repair);
            spb->insertString(&status, isc_spb_dbname, utf8(database).constData());
            spb->insertInt(&status, isc_spb_options, isc_spb_rpr_validate_db | isc_spb_rpr_full);
        },
        {});
}

Services::RestoreFailure Services::restoreFailure(const DbError &error)
{
    if (dynamic_cast<const ServiceIncomplete *>(&error))
        return RestoreFailure::Incomplete;
    switch (error.gdsCode()) {
    case isc_gbak_missing_bkup_desc:
    case isc_gbak_invalid_data:
        return RestoreFailure::NotABackup;
    case isc_gbak_open_bkup_error:
        return RestoreFailure::CannotOpenBackup;
    case isc_gbak_unexp_eof:
        return RestoreFailure::Incomplete;
    default:
        return RestoreFailure::Other;
    }
}

void Services::shutdown(const QString &database) const
{
    setMode(database, isc_spb_prp_shutdown_mode, isc_spb_prp_sm_full, true);
}

void Services::bringOnline(const QString &database) const
{
    setMode(database, isc_spb_prp_online_mode, isc_spb_prp_sm_normal, false);
}

void Services::bringOnlineIfShutDown(const QString &database) const
{
    try {
        bringOnline(database);
    } catch (const DbError &error) {
        if (error.gdsCode() != isc_bad_shutdown_mode)
            throw;
    }
}

void Services::setMode(const QString &database, unsigned char tag, unsigned char mode, bool forceAtOnce) const
{
    ServiceAttachment service(m_connection, m_location);
    service.run(
        [&](IXpbBuilder *spb, Status &status) {
            spb->insertTag(&status, isc_action_svc_properties);
            spb->insertString(&status, isc_spb_dbname, utf8(database).constData());
            spb->insertBytes(&status, tag, &mode, 1);
            if (forceAtOnce)
                spb->insertInt(&status, isc_spb_prp_force_shutdown, 0);
        },
        {});
}

} // namespace ursa::db
