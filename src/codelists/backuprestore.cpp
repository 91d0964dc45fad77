#include "codelists/backuprestore.h"

#include "app/databaseupgrade.h"
#include "app/databaseversion.h"
#include "app/version.h"
#include "codelists/backupoutput.h"
#include "codelists/restorejournal.h"
#include "platform/db/dberror.h"
#include "platform/db/transaction.h"
#include "platform/ursaregistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

// "dir/ursa.gdb" -> "dir/ursa-<tag>-<stamp>.gdb".
QString besideName(const QString &path, const QString &tag, const QDateTime &moment)
{
    return stampedFileName(path, tag + QLatin1Char('-') + moment.toString(QStringLiteral("yyyyMMdd-hhmmss")));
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

// Two names of one existing file: the same real path, or (through a hard link) the same
// file of the same file system.
bool sameFile(const QString &first, const QString &second)
{
    const QFileInfo a(first);
    const QFileInfo b(second);
    if (!a.exists() || !b.exists())
        return false;
    if (a.canonicalFilePath() == b.canonicalFilePath())
        return true;
#ifdef Q_OS_UNIX
    struct stat x;
    struct stat y;
    return ::stat(QFile::encodeName(first).constData(), &x) == 0
           && ::stat(QFile::encodeName(second).constData(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
#else
    return false;
#endif
}

// The sentence that leads a failed restore's message, before the engine's own lines.
QString restoreFailureSentence(const db::DbError &error, const QString &backupFile)
{
    switch (db::Services::restoreFailure(error)) {
    case db::Services::RestoreFailure::NotABackup:
        return tr("Soubor %1 není záloha databáze.").arg(backupFile);
    case db::Services::RestoreFailure::CannotOpenBackup:
        return tr("Soubor zálohy %1 nelze otevřít.").arg(backupFile);
    case db::Services::RestoreFailure::Incomplete:
        return tr("Záloha %1 je neúplná nebo poškozená.").arg(backupFile);
    case db::Services::RestoreFailure::Other:
        break;
    }
    return tr("Databázi ze zálohy %1 se nepodařilo obnovit.").arg(backupFile);
}

db::DbError ledBy(const QString &sentence, const db::DbError &error)
{
    return db::DbError(sentence + QLatin1Char('\n') + error.message(), error.sqlCode(), error.gdsCode());
}

} // namespace

std::optional<QString> backupTargetProblem(const db::ConnectionSettings &connection, const QString &backupFile)
{
    const db::ServiceLocation location = db::serviceLocation(connection.database);
    const bool database =
        location.isServer() ? location.databasePath == backupFile : sameFile(connection.database, backupFile);
    if (!database)
        return std::nullopt;
    return tr("Zálohu nelze zapsat do souboru %1: je to soubor zálohované databáze.").arg(backupFile);
}

std::optional<QString> backupSourceProblem(const db::ConnectionSettings &connection, const QString &backupFile)
{
    if (db::serviceLocation(connection.database).isServer())
        return std::nullopt;
    const QFileInfo file(backupFile);
    if (!file.exists())
        return tr("Soubor zálohy %1 neexistuje.").arg(backupFile);
    if (file.isDir())
        return tr("%1 je složka, ne soubor zálohy.").arg(backupFile);
    return std::nullopt;
}

QString partialBackupFile(const QString &backupFile)
{
    return backupFile + QStringLiteral(".part");
}

QString backupDatabase(const db::ConnectionSettings &connection, const QString &backupFile,
                       const db::Services::LineSink &lines, const QDateTime &moment)
{
    if (const std::optional<QString> problem = backupTargetProblem(connection, backupFile))
        throw db::DbError(*problem);
    const db::Services services(withAbsolutePath(connection));
    if (services.location().isServer()) {
        // A new name: the server's service writes it with the server's own permissions.
        const QString target = backupFileFor(connection, backupFile, moment);
        services.backup(services.location().databasePath, target, lines);
        return target;
    }
    const QString partial = partialBackupFile(backupFile);
    try {
        createBackupFile(partial);
        services.backup(services.location().databasePath, partial, lines);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // rename() replaces an older backup in one step; QFile::rename would refuse it.
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(backupFile).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(partial);
        throw db::DbError(tr("Zálohu nelze uložit do souboru %1: %2").arg(backupFile, reason));
    }
    return backupFile;
}

SafeRestore::SafeRestore(const db::ConnectionSettings &live, const QDateTime &moment)
    : m_live(withAbsolutePath(live))
    , m_services(m_live)
    , m_restoredPath(besideName(m_services.location().databasePath, QStringLiteral("obnova"), moment))
    , m_keptPath(besideName(m_services.location().databasePath, QStringLiteral("pred-obnovou"), moment))
{}

SafeRestore::~SafeRestore()
{
    discard();
}

void SafeRestore::reached(Step step) const
{
    if (afterStep)
        afterStep(step);
}

void SafeRestore::restoreAndValidate(const QString &backupFile, const db::Services::LineSink &lines)
{
    if (const std::optional<QString> problem = backupSourceProblem(m_live, backupFile))
        throw db::DbError(*problem);
    const bool local = replacesOnWorkstation();
    if (local && QFileInfo::exists(m_restoredPath))
        throw db::DbError(tr("Soubor %1 už existuje; obnovu zopakujte.").arg(m_restoredPath));
    if (local)
        m_journal = std::make_unique<RestoreJournal>(livePath(), m_restoredPath, m_keptPath);
    m_restoredMade = true;
    try {
        try {
            m_services.restore(backupFile, m_restoredPath, lines);
        } catch (const db::DbError &error) {
            // Passed on with the Czech sentence that says what went wrong first.
            throw ledBy(restoreFailureSentence(error, backupFile), error);
        }
        validate(backupFile);
    } catch (...) {
        discard();
        throw;
    }
    if (lines)
        lines(tr("Obnovená databáze %1 je v pořádku.").arg(m_restoredPath));
    reached(Step::Validated);
}

// The restored file must be this program's database: the configuration row with the
// schema version the program works with (an older one would stop the program at its
// next start), and every page and record sound by the engine's own validation.
void SafeRestore::validate(const QString &backupFile)
{
    DatabaseVersion version;
    try {
        db::Database restored;
        restored.attach({m_services.location().connectionFor(m_restoredPath), m_live.user, m_live.password});
        db::Transaction transaction(restored);
        version = readDatabaseVersion(transaction);
        // A backup of the previous schema version is upgraded in the restored file.
        if (version.found == upgradableDatabaseVersion && upgradeDatabase(transaction) == UpgradeOutcome::Upgraded)
            version = readDatabaseVersion(transaction);
        restored.detach();
    } catch (const db::DbError &error) {
        // Passed on, led by the sentence that names the step that failed.
        throw ledBy(tr("Databázi obnovenou ze zálohy %1 nelze použít.").arg(backupFile), error);
    }
    if (version.found <= 0)
        throw db::DbError(
            tr("Záloha %1 neobsahuje verzi databáze programu Ursa; databáze z ní obnovena nebyla.").arg(backupFile));
    if (!version.matches())
        throw db::DbError(
            tr("Záloha %1 obsahuje databázi verze %2, tento program pracuje s verzí %3. "
               "Databáze z ní obnovena nebyla.")
                .arg(backupFile, QString::number(version.found), QString::number(expectedDatabaseVersion)));
    try {
        m_services.validate(m_restoredPath);
    } catch (const db::DbError &error) {
        // Passed on, led by the sentence that names the step that failed.
        throw ledBy(tr("Databáze obnovená ze zálohy %1 neprošla kontrolou databázového stroje.").arg(backupFile),
                    error);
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
        m_restoredMade = false;
        m_journal.reset();
        return;
    }
    if (m_journal)
        m_journal->setStage(RestoreJournal::Stage::Swapping);
    m_services.shutdown(live);
    reached(Step::ShutDown);
    if (lines)
        lines(tr("Všechna připojení k databázi %1 byla ukončena.").arg(live));
    shareLike(m_restoredPath, live);
    if (!QFile::rename(live, m_keptPath)) {
        m_services.bringOnline(live);
        throw db::DbError(tr("Databázi %1 nelze přejmenovat na %2; zůstává beze změny.").arg(live, m_keptPath));
    }
    reached(Step::LiveKept);
    if (!QFile::rename(m_restoredPath, live)) {
        QFile::rename(m_keptPath, live);
        m_services.bringOnline(live);
        throw db::DbError(tr("Obnovenou databázi %1 nelze přejmenovat na %2; původní databáze zůstává beze změny.")
                              .arg(m_restoredPath, live));
    }
    m_restoredMade = false;
    reached(Step::Replaced);
    // The kept file is an ordinary database again, for whoever needs something from it.
    try {
        m_services.bringOnline(m_keptPath);
    } catch (const db::DbError &error) {
        // The replacement is done; a kept file left offline is only worth a line of the log.
        if (lines)
            lines(error.message());
    }
    m_journal.reset();
    if (lines)
        lines(tr("Databáze %1 byla nahrazena obnovenou; původní je uložena v souboru %2.").arg(live, m_keptPath));
}

void SafeRestore::discard()
{
    if (m_restoredMade && replacesOnWorkstation()) {
        QFile::remove(m_restoredPath);
        m_restoredMade = false;
    }
    // The restore has ended in an orderly way: nothing is left for the next start to mend.
    m_journal.reset();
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
