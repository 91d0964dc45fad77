/*
 * Gives the update program's file name, with .exe on Windows only, and opens the PDF manual found
 * through the executable's directory, not the working directory.
 */
#include "platform/desktopservices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace ursa {

QString updateProgramFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("dbupdate.exe");
#else
    return QStringLiteral("dbupdate");
#endif
}

void openManual()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/manual/ursaman.pdf");
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ursa
