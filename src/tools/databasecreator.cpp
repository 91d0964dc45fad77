#include "tools/databasecreator.h"

#include "app/passworddigest.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlscript.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

// The schema and the demo data are built into the program (Qt resources of the tools'
// library), so a build tree, an install and a package work without the source tree. The
// resource's initialiser lives outside any namespace.
static void loadDatabaseFiles()
{
    Q_INIT_RESOURCE(databasefiles);
}

namespace ursa {

QString installedSchemaFile()
{
    loadDatabaseFiles();
    return QStringLiteral(":/db/schema.sql");
}

QString installedDemoFile()
{
    loadDatabaseFiles();
    return QStringLiteral(":/db/demo.sql");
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
