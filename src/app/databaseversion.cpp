#include "app/databaseversion.h"

#include "app/messages.h"
#include "app/session.h"
#include "app/version.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

bool DatabaseVersion::matches() const
{
    return found == expectedDatabaseVersion;
}

DatabaseVersion readDatabaseVersion(Session &session)
{
    return readDatabaseVersion(session.tMain());
}

DatabaseVersion readDatabaseVersion(db::Transaction &t)
{
    DatabaseVersion version;
    try {
        db::ReadScope reading(t);
        db::Statement statement(reading, QStringLiteral("select \"DBVERSION\" from \"URSACFG\" where \"MAININDEX\"=1"));
        statement.execute();
        version.found = !statement.hasRow() ? 0 : statement.isNull(0) ? -1 : statement.integer(0);
        statement.close();
        reading.commit();
    } catch (const db::DbError &) {
        // Any failure to read the version counts as a mismatch, which the caller words
        // itself: nothing of the server's message is shown. A transaction the reading
        // started is undone with its scope; a caller's stays as it was.
        version.found = 0;
    }
    return version;
}

QString versionMismatchText()
{
    return QStringLiteral("Formát databáze neodpovídá verzi programu Ursa.");
}

bool requireDatabaseVersion(Session &session)
{
    const DatabaseVersion version = readDatabaseVersion(session);
    if (version.matches())
        return true;
    const QString found = version.found > 0 ? QString::number(version.found) : QStringLiteral("neznámá");
    session.messages().error(
        versionMismatchText()
        + QStringLiteral(" (verze databáze: %1, program pracuje s verzí %2)").arg(found).arg(expectedDatabaseVersion));
    return false;
}

} // namespace ursa
