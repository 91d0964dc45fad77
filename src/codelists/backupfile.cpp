#include "codelists/backupfile.h"

#include "app/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace ursa {

namespace {

const QString backupFileName = QStringLiteral("ursazal.gbk");

// Mount points of removable media as the desktop mounts them for the user.
QStringList removableMountRoots()
{
    const QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        return {};
    return {QStringLiteral("/media/%1/").arg(user), QStringLiteral("/run/media/%1/").arg(user)};
}

} // namespace

QString removableMediaFolder()
{
    const QStringList roots = removableMountRoots();
    QStringList mounted;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        for (const QString &prefix : roots) {
            if (root.startsWith(prefix))
                mounted.append(root);
        }
    }
    if (mounted.isEmpty())
        return QDir::homePath();
    mounted.sort();
    return mounted.first();
}

QString removableBackupFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("a:\\") + backupFileName;
#else
    return QDir(removableMediaFolder()).filePath(backupFileName);
#endif
}

std::optional<QString> chooseBackupFile(BackupTarget target, const QString &typedName, Messages &messages)
{
    if (target == BackupTarget::Removable)
        return removableBackupFile();
    // Quotes go first, so that a quoted folder or a pair of bare quotes is caught below.
    QString name = typedName;
    name.replace(QLatin1Char('"'), QLatin1Char(' '));
    name = name.trimmed();
    if (name.isEmpty()) {
        messages.notice(QStringLiteral("Není zadán název souboru."), QStringLiteral("Ursa"), Messages::Icon::Error);
        return std::nullopt;
    }
    const QFileInfo info(name);
    if (info.exists() && !info.isFile()) {
        messages.notice(QStringLiteral("Zadaná cesta není platný název souboru."), QStringLiteral("Ursa"),
                        Messages::Icon::Error);
        return std::nullopt;
    }
    // A relative name means the working folder of this moment; the questions and the
    // bookkeeping name the file so that it can be found again.
    return QDir::cleanPath(info.absoluteFilePath());
}

} // namespace ursa
