/*
 * Starts the database update program as a detached process, finding it by updateProgramFileName()
 * in the current working folder. A missing program or a failed start shows a message and returns
 * false.
 */
#include "app/updatehandoff.h"

#include "app/databaseversion.h"
#include "app/messages.h"
#include "platform/desktopservices.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace ursa {

bool handOffToUpdateProgram(Messages &messages)
{
    // QDir::current() is the process's working folder at the moment of the call.
    const QFileInfo program(QDir::current().filePath(updateProgramFileName()));
    if (!program.exists()) {
        messages.notice(versionMismatchText()
                        + QStringLiteral(" Bohužel nelze nalézt program %1 pro převod databáze na nový formát.")
                              .arg(updateProgramFileName()));
        return false;
    }
    QProcess process;
    process.setProgram(program.absoluteFilePath());
    // startDetached does not wait for the program, and errorString explains a failed start.
    if (!process.startDetached()) {
        messages.error(
            QStringLiteral("Program %1 nelze spustit: %2").arg(updateProgramFileName(), process.errorString()));
        return false;
    }
    return true;
}

} // namespace ursa
