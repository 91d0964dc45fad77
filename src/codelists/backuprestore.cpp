#include "codelists/backuprestore.h"

#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ursaregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ursa {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SafeRestore", text);
}

// "dir/ursa.gdb" -> "dir/ursa-<tag>-<stamp>.gdb", with either kind of separator, because
// a server names its files in its own way.
QString besideName(const QString &path, const QString &tag, const QDateTime &moment)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    const QString folder = path.left(slash + 1);
    const QString name = path.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    return folder + base + QLatin1Char('-') + tag + QLatin1Char('-')
           + moment.toString(QStringLiteral("yyyyMMdd-hhmmss")) + extension;
}

// The restored file is shared as the file it replaces: its permissions and its group.
void shareLike(const QString &file, const QString &model)
{
    QFile::setPermissions(file, QFileInfo(model).permissions());
#ifdef Q_OS_UNIX
    struct stat info;
    if (::stat(QFile::encodeName(model).constData(), &info) == 0
        && ::chown(QFile::encodeName(file).constData(), static_cast<uid_t>(-1), info.st_gid) != 0) {
        // Not a member of that group: the file keeps the user's own group.
    }
#endif
}

db::ConnectionSettings withAbsolutePath(db::ConnectionSettings connection)
{
    if (!db::serviceLocation(connection.database).isServer())
        connection.database = QFileInfo(connection.database).absoluteFilePath();
    return connection;
}

} // namespace

void backupDatabase(const db::ConnectionSettings &connection, const QString &backupFile,
                    const db::Services::LineSink &lines)
{
    const db::Services services(withAbsolutePath(connection));
    services.backup(services.location().databasePath, backupFile, lines);
}

SafeRestore::SafeRestore(const db::ConnectionSettings &live, const QDateTime &moment)
    : m_live(withAbsolutePath(live))
    , m_services(m_live)
    , m_restoredPath(besideName(m_services.location().databasePath, QStringLiteral("obnova"), moment))
    , m_keptPath(besideName(m_services.location().databasePath, QStringLiteral("pred-obnovou"), moment))
{
}

void SafeRestore::restoreAndValidate(const QString &backupFile, const db::Services::LineSink &lines)
{
    const bool local = replacesOnWorkstation();
    if (local && QFileInfo::exists(m_restoredPath))
        throw db::DbError(tr("Soubor %1 už existuje; obnovu zopakujte.").arg(m_restoredPath));
    try {
        m_services.restore(backupFile, m_restoredPath, lines);
        validate();
    } catch (...) {
        if (local)
            QFile::remove(m_restoredPath);
        throw;
    }
    if (lines)
        lines(tr("Obnovená databáze %1 je v pořádku.").arg(m_restoredPath));
}

void SafeRestore::validate()
{
    try {
        db::Database restored;
        restored.attach({m_services.location().connectionFor(m_restoredPath), m_live.user, m_live.password});
        db::Transaction transaction(restored);
        transaction.start();
        db::Statement configuration(transaction, QStringLiteral("select DBVERSION from URSACFG"));
        configuration.execute();
        const bool found = configuration.hasRow();
        configuration.close();
        transaction.commit();
        restored.detach();
        if (!found)
            throw db::DbError(tr("chybí řádek konfigurace URSACFG"));
    } catch (const db::DbError &error) {
        throw db::DbError(tr("Obnovenou databázi nelze použít: %1").arg(error.message()), error.sqlCode(),
                          error.gdsCode());
    }
}

void SafeRestore::replaceLive(const db::Services::LineSink &lines)
{
    if (!replacesOnWorkstation())
        throw db::DbError(administratorSteps());
    const QString live = livePath();
    if (!QFileInfo::exists(live)) {
        // Nothing to replace: the restored file simply takes the name.
        if (!QFile::rename(m_restoredPath, live))
            throw db::DbError(tr("Obnovenou databázi %1 nelze přejmenovat na %2.").arg(m_restoredPath, live));
        return;
    }
    m_services.shutdown(live);
    if (lines)
        lines(tr("Všechna připojení k databázi %1 byla ukončena.").arg(live));
    shareLike(m_restoredPath, live);
    if (!QFile::rename(live, m_keptPath)) {
        m_services.bringOnline(live);
        throw db::DbError(tr("Databázi %1 nelze přejmenovat na %2; zůstává beze změny.").arg(live, m_keptPath));
    }
    if (!QFile::rename(m_restoredPath, live)) {
        QFile::rename(m_keptPath, live);
        m_services.bringOnline(live);
        throw db::DbError(
            tr("Obnovenou databázi %1 nelze přejmenovat na %2; původní databáze zůstává beze změny.")
                .arg(m_restoredPath, live));
    }
    // The kept file is an ordinary database again, for whoever needs something from it.
    try {
        m_services.bringOnline(m_keptPath);
    } catch (const db::DbError &error) {
        if (lines)
            lines(error.message());
    }
    if (lines)
        lines(tr("Databáze %1 byla nahrazena obnovenou; původní je uložena v souboru %2.").arg(live, m_keptPath));
}

void SafeRestore::discard()
{
    if (replacesOnWorkstation() && QFileInfo::exists(livePath()))
        QFile::remove(m_restoredPath);
}

QString SafeRestore::administratorSteps() const
{
    const QString live = livePath();
    return tr("Databáze byla obnovena na serveru do souboru %1. Z pracovní stanice ji nelze zaměnit za "
              "používanou databázi %2. Správce serveru musí:\n"
              "1. ukončit všechna připojení k databázi (gfix -shut full -force 0 %2),\n"
              "2. přejmenovat soubor %2 na %3,\n"
              "3. přejmenovat soubor %1 na %2.\n"
              "Do té doby se pracuje s původní databází a změny v ní provedené v obnovené databázi nebudou.")
        .arg(m_restoredPath, live, m_keptPath);
}

void recordBackup(TUrsaRegistry &settings, const QString &backupFile, const QDateTime &moment)
{
    settings.lastBackupFile = backupFile;
    settings.lastBackupTime = registryTimestamp(moment);
    settings.save();
}

void recordRestore(TUrsaRegistry &settings, const QString &backupFile, const QDateTime &moment)
{
    const QFileInfo file(backupFile);
    settings.lastRestoreFile = backupFile;
    settings.lastRestoreTime = registryTimestamp(moment);
    settings.lastRestoreFileTime = file.exists() ? registryTimestamp(file.lastModified()) : QString();
    settings.save();
}

} // namespace ursa
