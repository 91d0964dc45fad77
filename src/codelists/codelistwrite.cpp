/*
 * Builds the update, insert and delete statements of a code-list table keyed by MAININDEX and runs
 * them as units of work through runWork or readValue. updateRow binds the key last, to the
 * trailing MAININDEX placeholder. insertRow reads the new key from the statement's returning
 * clause. deleteUnused counts the uses and deletes in the same transaction.
 */
#include "codelists/codelistwrite.h"

#include "app/messages.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"

namespace ursa {

namespace {

constexpr const char *part = "CODELIST_WRITE";

} // namespace

QString updateStatement(const QString &table, const QStringList &columns)
{
    // The join puts "=?, " between the columns and the format adds the last "=?": with NAZEV and
    // POPIS this gives "update T set NAZEV=?, POPIS=? where MAININDEX=?".
    return QStringLiteral("update %1 set %2=? where MAININDEX=?").arg(table, columns.join(QStringLiteral("=?, ")));
}

QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList marks;
    // One placeholder per column, so three columns give "?, ?, ?" to match the bound values.
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3) returning MAININDEX")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString deleteStatement(const QString &table)
{
    return QStringLiteral("delete from %1 where MAININDEX=?").arg(table);
}

void runSteps(db::Transaction &transaction, const QList<SqlStep> &steps)
{
    // Each step overwrites the count, so only the final step's changed rows reach
    // requireChangedRow; earlier steps may change none. An empty list passes 0.
    qint64 changed = 0;
    for (const SqlStep &step : steps)
        changed = db::changeRows(transaction, step.sql, step.values);
    requireChangedRow(changed);
}

WorkOutcome writeRows(Session &session, const QList<SqlStep> &steps)
{
    return runWork(session, part, [&steps](db::Transaction &t) { runSteps(t, steps); });
}

WorkOutcome updateRow(Session &session, const QString &table, const QStringList &columns, QVariantList values, int key)
{
    // values is taken by copy so the key can go last, matching the where placeholder after the
    // column placeholders.
    values.append(key);
    return writeRows(session, {{updateStatement(table, columns), values}});
}

std::optional<int> insertRow(Session &session, const QString &table, const QStringList &columns,
                             const QVariantList &values)
{
    int key = 0;
    const WorkOutcome outcome = runWork(session, part, [&](db::Transaction &t) {
        db::Statement statement(t, insertStatement(table, columns));
        statement.bindAll(values);
        statement.execute();
        // The returning clause gives the new MAININDEX as the first column of the single result
        // row.
        key = statement.integer(0);
        statement.close();
    });
    // key is handed back only when the unit was written; otherwise the caller gets nullopt.
    return written(outcome) ? std::optional<int>(key) : std::nullopt;
}

int countUses(db::Transaction &transaction, const QString &usageSql, int key)
{
    db::Statement statement(transaction, usageSql);
    statement.bind(0, key).execute();
    // Without a result row the count is taken as 0, so the row counts as unused.
    const int count = statement.hasRow() ? statement.integer(0) : 0;
    statement.close();
    return count;
}

std::optional<int> countUses(Session &session, const QString &usageSql, int key)
{
    return readValue(session, [&](db::Transaction &t) { return countUses(t, usageSql, key); });
}

WorkOutcome deleteUnused(Session &session, const QString &table, const QString &usageSql, int key,
                         const QString &refusal, const QString &refusalTitle)
{
    return runWork(session, part, [&](db::Transaction &t) {
        const int uses = countUses(t, usageSql, key);
        if (uses != 0)
            refuseInUse(refusal.contains(QLatin1String("%1")) ? refusal.arg(uses) : refusal, refusalTitle,
                        Messages::Icon::Error);
        // runSteps requires this delete to change a row, so a row deleted elsewhere in the
        // meantime ends the unit as Missing.
        runSteps(t, {{deleteStatement(table), {key}}});
    });
}

} // namespace ursa
