#include "tools/backupcommands.h"

#include "codelists/backuprestore.h"
#include "platform/db/dberror.h"

#include <QDateTime>
#include <QTextStream>

namespace ursa {

namespace {

void toStandardError(const QString &line)
{
    QTextStream(stderr) << line << Qt::endl;
}

} // namespace

int backupCommand(const QString &database, const QString &backupFile)
{
    try {
        backupDatabase({database, {}, {}}, backupFile, toStandardError);
    } catch (const db::DbError &error) {
        toStandardError(error.message());
        toStandardError(QStringLiteral("Zálohování se nezdařilo."));
        return 1;
    }
    toStandardError(QStringLiteral("Zálohování bylo úspěšně provedeno: %1").arg(backupFile));
    return 0;
}

int restoreCommand(const QString &backupFile, const QString &database)
{
    try {
        SafeRestore restore({database, {}, {}}, QDateTime::currentDateTime());
        restore.restoreAndValidate(backupFile, toStandardError);
        if (!restore.replacesOnWorkstation()) {
            toStandardError(restore.administratorSteps());
            return 3;
        }
        restore.replaceLive(toStandardError);
    } catch (const db::DbError &error) {
        toStandardError(error.message());
        toStandardError(QStringLiteral("Obnovení se nezdařilo; databáze %1 zůstává beze změny.").arg(database));
        return 1;
    }
    toStandardError(QStringLiteral("Databáze %1 byla obnovena ze souboru %2.").arg(database, backupFile));
    return 0;
}

} // namespace ursa
