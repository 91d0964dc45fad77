#include "codelists/restorejournal.h"

#include "app/messages.h"
#include "platform/db/dberror.h"
#include "platform/db/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ursa {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RestoreJournal", text);
}

const QLatin1String journalSuffix(".stav");

QByteArray stageName(RestoreJournal::Stage stage)
{
    return stage == RestoreJournal::Stage::Restoring ? QByteArrayLiteral("restoring") : QByteArrayLiteral("swapping");
}

// Makes what was written to the folder (a new file, a rename) survive a power cut.
void syncFolder(const QString &file)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// A journal as it was found: "name=value" lines.
using Entries = QMap<QString, QString>;

Entries readEntries(int fd)
{
    QByteArray content;
    char buffer[4096];
    ssize_t count;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, count);
    Entries entries;
    for (const QByteArray &line : content.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            entries.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return entries;
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path);
}

// One place for a file, whichever name of its folder leads there.
QString placeOf(const QString &path)
{
    const QFileInfo file(path);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + QLatin1Char('/') + file.fileName();
}

void rename(const QString &from, const QString &to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw db::DbError(
            tr("Soubor %1 nelze přejmenovat na %2: %3").arg(from, to, QString::fromLocal8Bit(std::strerror(errno))));
    syncFolder(to);
}

// Brings the files of a stopped restore to one sound state and says which.
QString recover(const Entries &journal, const db::ConnectionSettings &connection)
{
    const QString live = journal.value(QStringLiteral("live"));
    const QString restored = journal.value(QStringLiteral("restored"));
    const QString kept = journal.value(QStringLiteral("kept"));
    const db::Services services({live, connection.user, connection.password});
    if (journal.value(QStringLiteral("stage")) != QLatin1String("swapping")) {
        QFile::remove(restored);
        return tr("Obnovení databáze %1 ze zálohy bylo přerušeno dříve, než se databáze měnila; databáze zůstává "
                  "beze změny. Nedokončená obnovená databáze %2 byla odstraněna.")
            .arg(live, restored);
    }
    if (exists(live) && exists(restored)) {
        // Stopped before the live file was put aside: it stays the database.
        services.bringOnlineIfShutDown(live);
        QFile::remove(restored);
        return tr("Obnovení databáze %1 ze zálohy bylo přerušeno při záměně, ještě než byla databáze nahrazena. "
                  "Databáze zůstává beze změny a je opět přístupná; obnovení zopakujte. Obnovená databáze %2 byla "
                  "odstraněna.")
            .arg(live, restored);
    }
    if (!exists(live) && !exists(restored)) {
        // Nothing to put in place: the live file comes back.
        rename(kept, live);
        services.bringOnlineIfShutDown(live);
        return tr("Obnovení databáze %1 ze zálohy bylo přerušeno při záměně a obnovená databáze chybí; původní "
                  "databáze byla vrácena na své místo a je opět přístupná.")
            .arg(live);
    }
    // The live file was put aside, the new one was checked: the swap is finished.
    if (!exists(live))
        rename(restored, live);
    if (exists(kept))
        services.bringOnlineIfShutDown(kept);
    return tr("Obnovení databáze %1 ze zálohy bylo přerušeno při záměně; program záměnu dokončil. Databáze je "
              "obnovena ze zálohy, původní databáze je uložena v souboru %2.")
        .arg(live, kept);
}

} // namespace

RestoreJournal::RestoreJournal(const QString &live, const QString &restored, const QString &kept)
    : m_path(pathFor(restored))
    , m_live(live)
    , m_restored(restored)
    , m_kept(kept)
{
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_fd < 0 || ::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        if (m_fd >= 0)
            ::close(m_fd);
        throw db::DbError(tr("Záznam o průběhu obnovení %1 nelze vytvořit: %2").arg(m_path, reason));
    }
    shareLikeLive();
    write(Stage::Restoring);
    syncFolder(m_path);
}

// Whoever may open the database may be the one to mend a stopped restore: the journal is
// readable as the live file is, in its group.
void RestoreJournal::shareLikeLive()
{
    struct stat live;
    if (::stat(QFile::encodeName(m_live).constData(), &live) != 0)
        return;
    if (::fchown(m_fd, static_cast<uid_t>(-1), live.st_gid) != 0) {
        // Not a member of that group: the journal keeps the user's own group.
    }
    ::fchmod(m_fd, live.st_mode & 0666);
}

RestoreJournal::~RestoreJournal()
{
    // Removed while still locked, so that nobody takes it for a stopped restore's.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
}

void RestoreJournal::setStage(Stage stage)
{
    write(stage);
}

QString RestoreJournal::pathFor(const QString &restored)
{
    return restored + journalSuffix;
}

void RestoreJournal::write(Stage stage)
{
    const QByteArray content = "live=" + m_live.toUtf8() + "\nrestored=" + m_restored.toUtf8()
                               + "\nkept=" + m_kept.toUtf8() + "\nstage=" + stageName(stage) + '\n';
    if (::ftruncate(m_fd, 0) != 0 || ::pwrite(m_fd, content.constData(), size_t(content.size()), 0) != content.size()
        || ::fsync(m_fd) != 0)
        throw db::DbError(tr("Záznam o průběhu obnovení %1 nelze zapsat: %2")
                              .arg(m_path, QString::fromLocal8Bit(std::strerror(errno))));
}

QStringList recoverStoppedRestores(const db::ConnectionSettings &connection)
{
    if (db::serviceLocation(connection.database).isServer())
        return {};
    const QFileInfo database(QFileInfo(connection.database).absoluteFilePath());
    const QDir folder = database.absoluteDir();
    const QString live = placeOf(database.absoluteFilePath());
    QStringList reports;
    const QString pattern = database.completeBaseName() + QStringLiteral("-obnova-*");
    const QString restoredName = database.suffix().isEmpty() ? pattern : pattern + QLatin1Char('.') + database.suffix();
    for (const QString &name : folder.entryList({pattern + journalSuffix}, QDir::Files)) {
        const QString path = folder.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held;
        struct stat named;
        // Held: that restore is still running. Gone meanwhile: another process dealt with it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0
            || ::stat(QFile::encodeName(path).constData(), &named) != 0 || held.st_ino != named.st_ino
            || held.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        const Entries journal = readEntries(fd);
        if (placeOf(journal.value(QStringLiteral("live"))) != live) {
            ::close(fd);
            continue;
        }
        try {
            reports << recover(journal, connection);
        } catch (...) {
            // The journal stays for the next start.
            ::close(fd);
            throw;
        }
        ::unlink(QFile::encodeName(path).constData());
        ::close(fd);
    }
    // New files of restores without a journal come from a program before journals, or were
    // left by hand: listed, not removed.
    QStringList unknown;
    for (const QString &name : folder.entryList({restoredName}, QDir::Files)) {
        if (!exists(folder.filePath(name) + journalSuffix))
            unknown << folder.filePath(name);
    }
    if (!unknown.isEmpty())
        reports << tr("Ve složce databáze zůstaly soubory nedokončených obnovení: %1. Neprobíhá-li právě obnovení "
                      "databáze, lze je smazat.")
                       .arg(unknown.join(QStringLiteral(", ")));
    return reports;
}

void recoverStoppedRestores(const db::ConnectionSettings &connection, Messages &messages)
{
    for (const QString &report : recoverStoppedRestores(connection))
        messages.notice(report, tr("Obnovení databáze"), Messages::Icon::Information);
}

} // namespace ursa
