#include "platform/db/embeddedenvironment.h"

#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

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
    const QByteArray content = "# Written by Ursa: the embedded engine shares database files between processes.\n"
                               "ServerMode = SuperClassic\n";
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
        file.commit();
    }
}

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

QString EmbeddedEnvironment::lockFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("FIREBIRD_LOCK");
    return fromEnvironment.isEmpty() ? cacheBase() + QStringLiteral("/firebird-lock") : fromEnvironment;
}

void EmbeddedEnvironment::prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;

    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        QDir().mkpath(lockFolder());
        qputenv("FIREBIRD_LOCK", QFile::encodeName(lockFolder()));
    }
    if (!qEnvironmentVariableIsEmpty("FIREBIRD"))
        return;

    const QString system = systemRoot();
    if (system.isEmpty())
        throw DbError(QCoreApplication::translate("EmbeddedEnvironment",
                                                  "Databázový stroj Firebird 3 není nainstalován."));
    const QString root = privateRoot();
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
}

} // namespace ursa::db
