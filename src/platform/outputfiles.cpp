#include "platform/outputfiles.h"

#include <QFile>
#include <QFileInfo>
#include <array>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace ursa {

namespace {

// The errors a file writer meets in practice, worded in Czech.
const std::array<int, 9> commonErrors = {ENOSPC, EDQUOT, EACCES, EPERM, EROFS, EIO, ENOENT, ENOTDIR, EFBIG};

// The process's umask, read without changing it (umask() can only be read by setting it,
// which would race with any other thread that creates a file meanwhile).
mode_t currentUmask()
{
    // A file of /proc has no size: it is read whole, not up to its size.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool number = false;
                const uint mask = line.mid(6).trimmed().toUInt(&number, 8);
                if (number)
                    return mode_t(mask);
            }
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

} // namespace

QFileDevice::Permissions outputFilePermissions(const QString &path)
{
    const QFileInfo existing(path);
    if (existing.exists())
        return existing.permissions();
    const mode_t mode = 0666 & ~currentUmask();
    QFileDevice::Permissions permissions;
    const std::array<std::pair<mode_t, QFileDevice::Permissions>, 6> bits = {{
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther},
    }};
    for (const auto &[bit, permission] : bits) {
        if (mode & bit)
            permissions |= permission;
    }
    return permissions;
}

QString fileErrorReason(int systemError, const QString &fallback)
{
    switch (systemError) {
    case 0:
        return fallback;
    case ENOSPC:
        return QStringLiteral("na disku není volné místo");
    case EDQUOT:
        return QStringLiteral("je vyčerpána kvóta disku");
    case EACCES:
    case EPERM:
        return QStringLiteral("chybí oprávnění k zápisu");
    case EROFS:
        return QStringLiteral("disk je jen pro čtení");
    case EIO:
        return QStringLiteral("chyba čtení nebo zápisu na disk");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("složka neexistuje");
    case EFBIG:
        return QStringLiteral("soubor je pro tento disk příliš velký");
    default:
        return QString::fromLocal8Bit(std::strerror(systemError));
    }
}

QString fileErrorReason(const QFileDevice &file)
{
    // Qt words a file's error from errno alone (qt_error_string), so the text names the
    // number it was made from.
    const QString text = file.errorString();
    for (const int error : commonErrors) {
        if (text == qt_error_string(error))
            return fileErrorReason(error, text);
    }
    return text;
}

} // namespace ursa
