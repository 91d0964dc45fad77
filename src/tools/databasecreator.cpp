#include "tools/databasecreator.h"

#include "app/passworddigest.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlscript.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ursa {

namespace {

// The data files are looked up beside the installed program first, then in the
// source tree the program was built from.
QString dataFile(const QString &name, const char *builtInPath)
{
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty()) {
        for (const QString &candidate :
             {appDir + QStringLiteral("/db/") + name, appDir + QStringLiteral("/../share/ursa/db/") + name}) {
            if (QFileInfo::exists(candidate))
                return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return QString::fromUtf8(builtInPath);
}

} // namespace

QString installedSchemaFile()
{
    return dataFile(QStringLiteral("schema.sql"), URSA_SCHEMA_FILE);
}

QString installedDemoFile()
{
    return dataFile(QStringLiteral("demo.sql"), URSA_DEMO_FILE);
}

void createUrsaDatabase(const DatabaseCreation &creation)
{
    const QString path = QFileInfo(creation.path).absoluteFilePath();
    if (QFileInfo::exists(path))
        throw db::DbError(
            QCoreApplication::translate("DatabaseCreator", "Soubor %1 již existuje, nebude přepsán.").arg(path));
    if (creation.adminPassword.isEmpty())
        throw db::DbError(QCoreApplication::translate("DatabaseCreator", "Heslo uživatele ADMIN nesmí být prázdné."));

    db::Database database;
    database.create({path, {}, {}});
    try {
        db::runSqlScriptFile(database, creation.schemaFile.isEmpty() ? installedSchemaFile() : creation.schemaFile);
        if (creation.withDemoData)
            db::runSqlScriptFile(database, creation.demoFile.isEmpty() ? installedDemoFile() : creation.demoFile);
        db::Transaction transaction(database);
        transaction.start();
        db::Statement::run(transaction, QStringLiteral("update USERS set HESLO = ? where MAININDEX = 1"),
                           {passwordDigest(creation.adminPassword)});
        transaction.commit();
        database.detach();
    } catch (...) {
        database.detach();
        QFile::remove(path);
        throw;
    }
}

} // namespace ursa
