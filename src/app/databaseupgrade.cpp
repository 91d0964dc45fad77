/*
 * Upgrades a database from the one upgradable schema version to the program's version. The stored
 * version is read first, and only a file at upgradableDatabaseVersion gets the steps, each
 * committed in its own scope on the same transaction object. upgradeOpenedDatabase wraps this for
 * program start, turning a database error into a shown message and false.
 */
#include "app/databaseupgrade.h"

#include "app/databaseversion.h"
#include "app/messages.h"
#include "app/session.h"
#include "app/version.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

// Only one upgrade step exists, so the two versions must stay adjacent; raising
// expectedDatabaseVersion without a new step stops the build here.
static_assert(upgradableDatabaseVersion + 1 == expectedDatabaseVersion,
              "the upgrade brings the previous version to the program's one");

// Looks the column up in the engine's system table of relation fields; any returned row means the
// column exists.
bool hasColumn(db::Transaction &transaction, const QString &table, const QString &column)
{
    db::Statement statement(transaction, QStringLiteral("select 1 from RDB$RELATION_FIELDS "
                                                        "where RDB$RELATION_NAME = ? and RDB$FIELD_NAME = ?"));
    statement.bind(0, table);
    statement.bind(1, column);
    statement.execute();
    const bool found = statement.hasRow();
    statement.close();
    return found;
}

// Version 6: URSACFG.SVATKY, whether planned dates move off public holidays (off).
void addHolidaySetting(db::Transaction &transaction)
{
    {
        // The alter commits on its own because the update below can name the new column only once
        // its definition is committed. The presence check lets a rerun after a failed update skip
        // the alter.
        db::TransactionScope scope(transaction);
        const bool present = hasColumn(transaction, QStringLiteral("URSACFG"), QStringLiteral("SVATKY"));
        if (!present)
            db::Statement::run(transaction, QStringLiteral("alter table URSACFG add SVATKY smallint default 0"));
        scope.commit();
    }
    db::TransactionScope scope(transaction);
    db::Statement::run(transaction, QStringLiteral("update URSACFG set SVATKY = 0, DBVERSION = ? where MAININDEX = 1"),
                       {expectedDatabaseVersion});
    scope.commit();
}

} // namespace

UpgradeOutcome upgradeDatabase(db::Transaction &transaction)
{
    const DatabaseVersion version = readDatabaseVersion(transaction);
    if (version.matches())
        return UpgradeOutcome::Current;
    // A file at version 4, an unreadable one (0) or one with an empty version (-1) is refused
    // without anything being written.
    if (version.found != upgradableDatabaseVersion)
        return UpgradeOutcome::Refused;
    addHolidaySetting(transaction);
    return UpgradeOutcome::Upgraded;
}

QString upgradeFailureText()
{
    return QStringLiteral("Databázi nelze převést na verzi %1.").arg(expectedDatabaseVersion);
}

bool upgradeOpenedDatabase(Session &session)
{
    try {
        // The outcome is dropped; a Refused file is left to the version check.
        upgradeDatabase(session.tMain());
    } catch (const db::DbError &error) {
        // The upgrade commits step by step, outside runWork's one transaction; its failure
        // ends the program, so the server's message is all there is to show.
        if (session.tMain().isActive())
            session.tMain().rollback();
        session.messages().error(upgradeFailureText() + QStringLiteral("\n\n") + error.message());
        return false;
    }
    return true;
}

} // namespace ursa
