#include "platform/db/lockfilespace.h"

#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace ursa::db::LockFileSpace {

#ifdef Q_OS_LINUX

namespace {

struct EngineFile
{
    const char *name; // the file's name, or the prefix of its name before the database's id
    bool perDatabase; // named after the database file's identity
    off_t size;       // the space the engine maps at first
    off_t reach;      // the length the engine may let it grow to while the database is open
    off_t headroom;   // the room to grow beyond its present length that every open makes sure of
};

// The engine's files in the lock folder that every attachment maps. The engine grows a file
// by setting its length and mapping the new part, so a full disk kills the process that
// first touches it (SIGBUS) while it holds the table's mutex, and every other process then
// waits on that mutex. Each file therefore gets the blocks of the length it may reach at
// once, kept beyond its end (the file system hands them over when the engine lengthens
// the file):
// - the lock table starts at LockMemSize (1 MiB, fixed in the engine's configuration) and
//   grows by that much when its locks need it; 40 processes of the planning tool need 2 MiB,
//   8 MiB take some 150 of them;
// - the monitoring area starts at 1 MiB and grows with what a monitoring query collects;
// - the trace configuration stays at one page without trace sessions.
// A table that has grown further still keeps room ahead of it: an open that cannot give it
// that room is refused with the message, instead of leaving the growth to a touch that
// kills.
constexpr off_t mebibyte = 1 << 20;
constexpr EngineFile engineFiles[] = {
    {"fb12_trace", false, 8192, 8192, 0},
    {"fb_lock_", true, mebibyte, 8 * mebibyte, 4 * mebibyte},
    {"fb12_monitor_", true, mebibyte, 4 * mebibyte, 2 * mebibyte},
};

// Creating a database also maps the user mapping area, which keeps its size.
constexpr EngineFile creationFile = {"fb_user_mapping", false, mebibyte, mebibyte, 0};

constexpr off_t creationSpace = [] {
    off_t space = creationFile.reach;
    for (const EngineFile &file : engineFiles)
        space += file.reach;
    return space;
}();

bool isNoSpace(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

[[noreturn]] void refuseForSpace(const QString &folder)
{
    throw DbError(noSpaceText(folder));
}

// The engine names a database's files after the file's device and inode numbers, as
// lower-case hexadecimal bytes in the machine's order.
QString databaseId(const struct stat &file)
{
    QByteArray bytes;
    bytes.append(reinterpret_cast<const char *>(&file.st_dev), sizeof file.st_dev);
    bytes.append(reinterpret_cast<const char *>(&file.st_ino), sizeof file.st_ino);
    return QString::fromLatin1(bytes.toHex());
}

class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }

private:
    int m_fd;
};

int openFile(const QString &path, int flags)
{
    return ::open(QFile::encodeName(path).constData(), flags | O_RDWR | O_CLOEXEC, 0660);
}

// The engine's lock on the folder: held while files there are created, sized or removed.
class FolderLock
{
public:
    explicit FolderLock(const QString &folder)
        : m_file(openFile(folder + QStringLiteral("/fb_init"), O_CREAT))
    {
        if (m_file.isValid()) {
            while (::flock(m_file.get(), LOCK_EX) != 0 && errno == EINTR) {}
        }
    }
    bool isValid() const { return m_file.isValid(); }

private:
    Descriptor m_file; // closing it releases the lock
};

// Takes the blocks of a file in use, within its length and beyond it as far as its kind may
// grow; the data and the length stay as they are. Only the file system's own allocation is
// used: writing zeros would race with the engine.
void fillHoles(int fd, const QString &folder, const EngineFile *kind = nullptr)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return;
    if (info.st_size > 0 && ::fallocate(fd, 0, 0, info.st_size) != 0 && isNoSpace(errno))
        refuseForSpace(folder);
    const off_t reach = kind ? std::max(kind->reach, info.st_size + kind->headroom) : 0;
    if (reach > info.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, reach) != 0 && isNoSpace(errno))
        refuseForSpace(folder);
}

void reserveFile(const QString &folder, const QString &name, const EngineFile &kind)
{
    const QString path = folder + QLatin1Char('/') + name;
    const Descriptor file(openFile(path, O_CREAT));
    if (!file.isValid())
        return; // the engine will say why it cannot use the file
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        fillHoles(file.get(), folder, &kind);
        return;
    }
    // Nobody uses the file: it gets its whole length, which the engine keeps or cuts, and
    // the blocks of what it may grow to.
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return;
    const int error = ::posix_fallocate(file.get(), 0, std::max(info.st_size, kind.size));
    if (isNoSpace(error)) {
        ::unlink(QFile::encodeName(path).constData());
        refuseForSpace(folder);
    }
    try {
        fillHoles(file.get(), folder, &kind);
    } catch (const DbError &) {
        ::unlink(QFile::encodeName(path).constData());
        throw;
    }
}

// The kind of a file of the folder, by its name; null for a file the reservation does not know.
const EngineFile *kindOf(const QString &name)
{
    if (name == QLatin1String(creationFile.name))
        return &creationFile;
    for (const EngineFile &file : engineFiles) {
        if (file.perDatabase ? name.startsWith(QLatin1String(file.name)) : name == QLatin1String(file.name))
            return &file;
    }
    return nullptr;
}

} // namespace

void reserve(const QString &folder, const QString &databaseFile)
{
    const FolderLock lock(folder);
    if (!lock.isValid())
        return;
    struct stat database;
    const bool exists = ::stat(QFile::encodeName(databaseFile).constData(), &database) == 0;
    if (!exists) {
        struct statvfs disk;
        if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0
            && off_t(disk.f_bavail) * off_t(disk.f_frsize) < creationSpace)
            refuseForSpace(folder);
        reserveFile(folder, QString::fromLatin1(creationFile.name), creationFile);
    }
    for (const EngineFile &file : engineFiles) {
        if (file.perDatabase && !exists)
            continue;
        const QString name = QString::fromLatin1(file.name) + (file.perDatabase ? databaseId(database) : QString());
        reserveFile(folder, name, file);
    }
}

void secure(const QString &folder)
{
    // The engine process that sets a file up first sets its length, which gives back the
    // blocks beyond it: they are taken again now.
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const Descriptor file(openFile(dir.filePath(name), 0));
        if (file.isValid())
            fillHoles(file.get(), folder, kindOf(name));
    }
}

void release(const QString &folder, const QString &databaseFile)
{
    struct stat database;
    if (::stat(QFile::encodeName(databaseFile).constData(), &database) != 0)
        return;
    const FolderLock lock(folder);
    if (!lock.isValid())
        return;
    for (const EngineFile &file : engineFiles) {
        if (!file.perDatabase)
            continue;
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(file.name) + databaseId(database);
        const Descriptor descriptor(openFile(path, 0));
        if (descriptor.isValid() && ::flock(descriptor.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(QFile::encodeName(path).constData());
    }
}

#else

void reserve(const QString &, const QString &)
{}
void secure(const QString &)
{}
void release(const QString &, const QString &)
{}

#endif

QString noSpaceText(const QString &folder)
{
    return QCoreApplication::translate("LockFileSpace",
                                       "Databázi nelze otevřít: na disku se složkou zámků %1 není dost místa pro "
                                       "soubory databázového stroje. Uvolněte místo na disku a zkuste to znovu.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace ursa::db::LockFileSpace
