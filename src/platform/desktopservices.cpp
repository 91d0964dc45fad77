#include "platform/desktopservices.h"

#include "app/messages.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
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

bool handOffToUpdateProgram(Messages &messages)
{
    const QFileInfo program(QDir::current().filePath(updateProgramFileName()));
    if (!program.exists()) {
        messages.notice(QStringLiteral("Formát databáze neodpovídá verzi programu Ursa. Bohužel nelze nalézt program "
                                       "%1 pro převod databáze na nový formát.")
                            .arg(updateProgramFileName()));
        return false;
    }
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    if (!process.startDetached()) {
        messages.error(QStringLiteral("Program %1 nelze spustit: %2")
                           .arg(updateProgramFileName(), process.errorString()));
        return false;
    }
    return true;
}

void openManual()
{
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/manual/ursaman.pdf");
    if (QFileInfo::exists(path))
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ursa
