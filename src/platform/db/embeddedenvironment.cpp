#include "platform/db/embeddedenvironment.h"

#include "platform/db/dberror.h"
#include "platform/db/lockfilespace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ursa::db {

namespace {

QString cacheBase()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/ursa");
}

void ensureLink(const QString &target, const QString &link)
{
    if (QFileInfo(link).exists() || QFileInfo(link).isSymLink())
        return;
    QFile::link(target, link);
}

void ensureCopy(const QString &source, const QString &destination)
{
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    if (destinationInfo.exists() && destinationInfo.size() == sourceInfo.size()
        && destinationInfo.lastModified() >= sourceInfo.lastModified())
        return;
    const QString temporary = destination + QStringLiteral(".%1").arg(QCoreApplication::applicationPid());
    QFile::remove(temporary);
    if (QFile::copy(source, temporary)) {
        QFile::remove(destination);
        QFile::rename(temporary, destination);
    }
}

void writeConfig(const QString &path)
{
    // The lock table's first size and growth step are fixed here: the disk space of the
    // lock folder is reserved after them (LockFileSpace).
    const QByteArray content = "# Written by Ursa: the embedded engine shares database files between processes.\n"
                               "ServerMode = SuperClassic\n"
                               "LockMemSize = 1M\n";
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
        file.commit();
    }
}

QString lockFolderRefusal(const QString &folder, const QString &reason)
{
    return QCoreApplication::translate("EmbeddedEnvironment",
                                       "Databázi nelze otevřít: složku zámků %1 nelze použít (%2). Všichni, kdo "
                                       "databázi otevírají, do ní musí mít právo zápisu.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

// A new lock folder is shared as the database file is: the file's group, and write
// access for the group (and others) when the file grants it. The set-group-id bit
// keeps the engine's lock files in that group.
void shareLikeDatabase(const QString &folder, const QString &databaseFile)
{
#ifdef Q_OS_UNIX
    // A file about to be created is shared as its folder is.
    const QString model = QFileInfo::exists(databaseFile) ? databaseFile : QFileInfo(folder).absolutePath();
    struct stat database;
    if (::stat(QFile::encodeName(model).constData(), &database) != 0)
        return;
    mode_t mode = S_IRWXU;
    if (database.st_mode & S_IWGRP)
        mode |= S_IRWXG | S_ISGID;
    if (database.st_mode & S_IWOTH)
        mode |= S_IRWXO;
    const QByteArray path = QFile::encodeName(folder);
    if (::chown(path.constData(), static_cast<uid_t>(-1), database.st_gid) != 0) {
        // Not a member of the folder's group: the folder keeps the user's own group.
    }
    ::chmod(path.constData(), mode);
#else
    Q_UNUSED(folder);
    Q_UNUSED(databaseFile);
#endif
}

// A folder is the same folder under every path that leads to it (a bind mount of it, a
// second mount of its file system): the device and inode numbers tell.
bool sameFolder(const QString &first, const QString &second)
{
    if (first == second)
        return true;
#ifdef Q_OS_UNIX
    struct stat a;
    struct stat b;
    return ::stat(QFile::encodeName(first).constData(), &a) == 0
           && ::stat(QFile::encodeName(second).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#else
    return false;
#endif
}

void bindLockFolder(const QString &folder, const QString &databaseFile)
{
    static QString bound;
    if (!bound.isEmpty()) {
        if (sameFolder(bound, folder))
            return;
        throw DbError(lockFolderRefusal(
            folder, QCoreApplication::translate("EmbeddedEnvironment", "tento proces už používá složku %1")
                        .arg(QDir::toNativeSeparators(bound))));
    }
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw DbError(
            lockFolderRefusal(folder, QCoreApplication::translate("EmbeddedEnvironment", "na jejím místě je soubor")));
    if (!info.exists()) {
        if (!QDir().mkdir(folder))
            throw DbError(
                lockFolderRefusal(folder, QCoreApplication::translate("EmbeddedEnvironment", "nelze ji vytvořit")));
        shareLikeDatabase(folder, databaseFile);
    }
    if (!QFileInfo(folder).isWritable())
        throw DbError(
            lockFolderRefusal(folder, QCoreApplication::translate("EmbeddedEnvironment", "nelze do ní zapisovat")));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
    bound = folder;
}

// A hard link is a second name that no link resolution leads back from: in another
// folder it would get a lock folder of its own. The file is refused when any of its names
// lies outside its folder.
void refuseNameInAnotherFolder(const QString &file)
{
#ifdef Q_OS_UNIX
    struct stat database;
    if (::stat(QFile::encodeName(file).constData(), &database) != 0 || database.st_nlink <= 1)
        return;
    const QFileInfo info(file);
    const QStringList names = info.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System);
    nlink_t namesHere = 0;
    for (const QString &name : names) {
        struct stat entry;
        const QByteArray path = QFile::encodeName(info.absoluteDir().filePath(name));
        if (::lstat(path.constData(), &entry) == 0 && entry.st_dev == database.st_dev
            && entry.st_ino == database.st_ino)
            ++namesHere;
    }
    if (namesHere < database.st_nlink)
        throw DbError(QCoreApplication::translate("EmbeddedEnvironment",
                                                  "Databázi %1 nelze otevřít: tentýž soubor je dostupný i pod jiným "
                                                  "názvem v jiné složce (pevný odkaz). Otevírejte ho jen pod jedním "
                                                  "názvem, jinak by se zápisy ztrácely.")
                          .arg(QDir::toNativeSeparators(file)));
#else
    Q_UNUSED(file);
#endif
}

// The file itself mounted onto another name (mount --bind of the file): its folder there is
// not the folder that holds it, so the lock folder beside that name would be a second one.
// Every other path leads to the folder that holds the file (a folder mounted elsewhere is
// the same folder), and so to the one lock folder. A file is a mount point when it lies on
// another mount than the folder its name is in.
void refuseMountedFile(const QString &file)
{
#if defined(Q_OS_LINUX) && defined(STATX_MNT_ID)
    struct statx database;
    struct statx folder;
    const QByteArray filePath = QFile::encodeName(file);
    const QByteArray folderPath = QFile::encodeName(QFileInfo(file).absolutePath());
    if (::statx(AT_FDCWD, filePath.constData(), 0, STATX_MNT_ID, &database) != 0
        || ::statx(AT_FDCWD, folderPath.constData(), 0, STATX_MNT_ID, &folder) != 0
        || !(database.stx_mask & folder.stx_mask & STATX_MNT_ID) || database.stx_mnt_id == folder.stx_mnt_id)
        return;
    throw DbError(QCoreApplication::translate("EmbeddedEnvironment",
                                              "Databázi %1 nelze otevřít: soubor je do této složky připojen odjinud "
                                              "(mount --bind souboru). Otevírejte ho ve složce, kde skutečně leží, "
                                              "nebo připojte celou jeho složku, jinak by se zápisy ztrácely.")
                      .arg(QDir::toNativeSeparators(file)));
#else
    Q_UNUSED(file);
#endif
}

// The private engine root with its SuperClassic configuration, once per process.
void prepareEngineRoot();

} // namespace

QString EmbeddedEnvironment::systemRoot()
{
    const QStringList candidates = {
        QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/i386-linux-gnu/firebird/3.0"),
        QStringLiteral("/usr/lib/firebird/3.0"),
        QStringLiteral("/opt/firebird"),
    };
    for (const QString &candidate : candidates) {
        if (QFileInfo::exists(candidate + QStringLiteral("/plugins")))
            return candidate;
    }
    return {};
}

QString EmbeddedEnvironment::privateRoot()
{
    return cacheBase() + QStringLiteral("/firebird");
}

QString EmbeddedEnvironment::realFile(const QString &databaseFile)
{
    // Links resolved, so that every name that leads to the file gets the same lock folder;
    // a file still to be created lies in the real folder of its name.
    const QFileInfo file(databaseFile);
    const QString canonical = file.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
}

QString EmbeddedEnvironment::lockFolderFor(const QString &databaseFile)
{
    return QFileInfo(realFile(databaseFile)).absolutePath() + QStringLiteral("/.ursa-lock");
}

bool EmbeddedEnvironment::isServerConnection(const QString &database)
{
    const qsizetype colon = database.indexOf(QLatin1Char(':'));
    // "C:\..." is a local drive, "/path" a local file; anything else before a colon is a host.
    return colon > 1 && !database.startsWith(QLatin1Char('/'));
}

void EmbeddedEnvironment::prepare(const QString &database)
{
    prepareEngineRoot();
    if (isServerConnection(database))
        return;
    refuseNameInAnotherFolder(realFile(database));
    refuseMountedFile(realFile(database));
    const QString folder = lockFolderFor(database);
    bindLockFolder(folder, database);
    LockFileSpace::reserve(folder, realFile(database));
}

bool EmbeddedEnvironment::lockFolderLost(const QString &database)
{
#ifdef Q_OS_UNIX
    if (isServerConnection(database))
        return false;
    if (::access(QFile::encodeName(lockFolderFor(database)).constData(), W_OK) == 0)
        return false;
    return errno == EACCES || errno == EROFS || errno == EPERM;
#else
    Q_UNUSED(database);
    return false;
#endif
}

QString EmbeddedEnvironment::lockFolderLostText(const QString &database)
{
    return QCoreApplication::translate("EmbeddedEnvironment",
                                       "Do složky zámků %1 už nelze zapisovat, a tak se program nemůže řádně odpojit "
                                       "od databáze a končí. Uložené změny v databázi zůstávají. Dokud se do složky "
                                       "nevrátí právo zápisu, databázi nikdo neotevře.")
        .arg(QDir::toNativeSeparators(lockFolderFor(database)));
}

void EmbeddedEnvironment::endProcess(int exitCode)
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

void EmbeddedEnvironment::finishOpen(const QString &database, bool opened)
{
    if (isServerConnection(database))
        return;
    if (opened)
        LockFileSpace::secure(lockFolderFor(database));
    else
        LockFileSpace::release(lockFolderFor(database), realFile(database));
}

namespace {

void prepareEngineRoot()
{
    static bool prepared = false;
    if (prepared)
        return;
    if (!qEnvironmentVariableIsEmpty("FIREBIRD"))
        return;

    const QString system = EmbeddedEnvironment::systemRoot();
    if (system.isEmpty())
        throw DbError(
            QCoreApplication::translate("EmbeddedEnvironment", "Databázový stroj Firebird 3 není nainstalován."));
    const QString root = EmbeddedEnvironment::privateRoot();
    QDir().mkpath(root + QStringLiteral("/intl"));
    writeConfig(root + QStringLiteral("/firebird.conf"));
    for (const char *entry : {"plugins", "UDF", "lib", "firebird.msg", "plugins.conf"})
        ensureLink(system + QLatin1Char('/') + QLatin1String(entry), root + QLatin1Char('/') + QLatin1String(entry));
    // The character-set module must be a real file in a real folder: through a
    // symbolic link the engine does not find its WIN1250 tables.
    ensureCopy(system + QStringLiteral("/intl/libfbintl.so"), root + QStringLiteral("/intl/libfbintl.so"));
    ensureCopy(QFileInfo(system + QStringLiteral("/intl/fbintl.conf")).canonicalFilePath(),
               root + QStringLiteral("/intl/fbintl.conf"));
    qputenv("FIREBIRD", QFile::encodeName(root));
    prepared = true;
}

} // namespace

} // namespace ursa::db
