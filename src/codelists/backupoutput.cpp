#include "codelists/backupoutput.h"

#include "platform/db/dberror.h"
#include "platform/db/services.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ursa {

#ifdef Q_OS_UNIX
namespace {

// The file cannot be made as a backup: `what` ("%1" the file, "%2" the reason) and errno's text.
db::DbError fileError(const char *what, const QString &file, int error)
{
    return db::DbError(
        QCoreApplication::translate("BackupOutput", what).arg(file, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace
#endif

QString stampedFileName(const QString &path, const QString &stamp)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return folder + base + QLatin1Char('-') + stamp + extension;
}

QString backupFileFor(const db::ConnectionSettings &connection, const QString &chosen, const QDateTime &moment)
{
    if (!db::serviceLocation(connection.database).isServer())
        return chosen;
    return stampedFileName(chosen, moment.toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")));
}

void createBackupFile(const QString &file)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(file);
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        throw fileError("Soubor zálohy %1 nelze vytvořit: %2", file, errno);
    bool shared = false;
    struct stat folder;
    const QByteArray folderName = QFile::encodeName(QFileInfo(file).absolutePath());
    if (::stat(folderName.constData(), &folder) == 0
        && ((folder.st_mode & S_ISGID) != 0 || folder.st_gid != ::getegid())) {
        // The group must be the folder's; a user outside that group cannot give it the file.
        struct stat made;
        shared = (::fchown(descriptor, static_cast<uid_t>(-1), folder.st_gid) == 0
                  || (::fstat(descriptor, &made) == 0 && made.st_gid == folder.st_gid));
    }
    // An existing file keeps its mode through open(): it is set here in any case.
    const int modeSet = ::fchmod(descriptor, shared ? 0640 : 0600);
    const int error = errno;
    ::close(descriptor);
    // A file system without Unix permissions (a removable medium) has none to set.
    if (modeSet != 0 && error != EPERM && error != ENOTSUP)
        throw fileError("Souboru zálohy %1 nelze nastavit práva: %2", file, error);
#else
    QFile created(file);
    if (!created.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::DbError(QCoreApplication::translate("BackupOutput", "Soubor zálohy %1 nelze vytvořit: %2")
                              .arg(file, created.errorString()));
#endif
}

} // namespace ursa
