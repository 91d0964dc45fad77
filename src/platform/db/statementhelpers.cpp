/*
 * Wraps Statement for common single-value calls: a nullable key from the current row, whether a
 * keyed query finds a row, a write's changed-row count and an inserted row's returned key. Each
 * helper that runs SQL prepares its statement in the caller's transaction, runs it once and closes
 * it before returning.
 */
#include "platform/db/statementhelpers.h"

#include "platform/db/dberror.h"
#include "platform/db/statement.h"

namespace ursa::db {

std::optional<int> optionalKey(const Statement &statement, int column)
{
    // isNull is checked first because integer() reads null as 0, which would look the same as a
    // real key of 0.
    return statement.isNull(column) ? std::nullopt : std::optional<int>(statement.integer(column));
}

std::optional<int> optionalKey(const Statement &statement, const QString &column)
{
    return optionalKey(statement, statement.columnIndex(column));
}

bool exists(Transaction &transaction, const QString &sql, int key)
{
    Statement statement(transaction, sql);
    statement.bind(0, key);
    statement.execute();
    const bool found = statement.hasRow();
    statement.close();
    return found;
}

qint64 changeRows(Transaction &transaction, const QString &sql, const QVariantList &values)
{
    Statement statement(transaction, sql);
    statement.bindAll(values);
    statement.execute();
    const qint64 rows = statement.affectedRows();
    statement.close();
    return rows;
}

int insertReturningKey(Transaction &transaction, const QString &sql, const QVariantList &values)
{
    Statement insert(transaction, sql);
    insert.bindAll(values);
    insert.execute();
    if (!insert.hasRow())
        throw DbError(QStringLiteral("Databáze nevrátila klíč nového záznamu."));
    const int key = insert.integer(0);
    insert.close();
    return key;
}

} // namespace ursa::db
