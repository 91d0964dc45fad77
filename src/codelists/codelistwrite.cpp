#include "codelists/codelistwrite.h"

#include "app/messages.h"
#include "app/session.h"
#include "platform/db/dberror.h"
#include "platform/db/savepoint.h"
#include "platform/db/statement.h"

namespace ursa {

namespace {

constexpr const char *savepointName = "CODELIST_WRITE";

int readCount(db::Transaction &transaction, const QString &usageSql, int key)
{
    db::Statement statement(transaction, usageSql);
    statement.bind(0, key).execute();
    const int count = statement.hasRow() ? statement.integer(0) : 0;
    statement.close();
    return count;
}

void reportMissing(Session &session)
{
    session.messages().notice(QStringLiteral("Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné"
                                             " pracovní stanici."),
                              QString(), Messages::Icon::Error);
}

} // namespace

RowWrite runSteps(db::Transaction &transaction, const QList<SqlStep> &steps)
{
    qint64 changed = 0;
    for (const SqlStep &step : steps) {
        db::Statement statement(transaction, step.sql);
        statement.bindAll(step.values);
        statement.execute();
        changed = statement.affectedRows();
        statement.close();
    }
    return changed > 0 ? RowWrite::Written : RowWrite::Missing;
}

RowWrite inOwnPart(Session &session, const std::function<RowWrite(db::Transaction &)> &work)
{
    try {
        db::WorkScope scope(session.tMain(), savepointName);
        const RowWrite outcome = work(session.tMain());
        if (outcome == RowWrite::Missing) {
            reportMissing(session);
            return outcome; // left without commit: whatever the earlier steps did is undone
        }
        scope.commit();
        return outcome;
    } catch (const db::DbError &error) {
        session.showError(error);
        return RowWrite::Failed;
    }
}

QString updateStatement(const QString &table, const QStringList &columns)
{
    return QStringLiteral("update %1 set %2=? where MAININDEX=?").arg(table, columns.join(QStringLiteral("=?, ")));
}

QString insertStatement(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("insert into %1 (%2) values (%3) returning MAININDEX")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString deleteStatement(const QString &table)
{
    return QStringLiteral("delete from %1 where MAININDEX=?").arg(table);
}

RowWrite writeRows(Session &session, const QList<SqlStep> &steps)
{
    return inOwnPart(session, [&steps](db::Transaction &t) { return runSteps(t, steps); });
}

RowWrite updateRow(Session &session, const QString &table, const QStringList &columns, QVariantList values, int key)
{
    values.append(key);
    return writeRows(session, {{updateStatement(table, columns), values}});
}

std::optional<int> insertRow(Session &session, const QString &table, const QStringList &columns,
                             const QVariantList &values)
{
    try {
        db::WorkScope scope(session.tMain(), savepointName);
        db::Statement statement(session.tMain(), insertStatement(table, columns));
        statement.bindAll(values);
        statement.execute();
        const int key = statement.integer(0);
        statement.close();
        scope.commit();
        return key;
    } catch (const db::DbError &error) {
        session.showError(error);
        return std::nullopt;
    }
}

std::optional<int> countUses(Session &session, const QString &usageSql, int key)
{
    try {
        db::TransactionScope scope(session.tMain());
        const int count = readCount(session.tMain(), usageSql, key);
        scope.commit();
        return count;
    } catch (const db::DbError &error) {
        session.showError(error);
        return std::nullopt;
    }
}

RowWrite deleteUnused(Session &session, const QString &table, const QString &usageSql, int key, int &uses)
{
    uses = 0;
    return inOwnPart(session, [&](db::Transaction &t) {
        uses = readCount(t, usageSql, key);
        if (uses != 0)
            return RowWrite::InUse;
        return runSteps(t, {{deleteStatement(table), {key}}});
    });
}

} // namespace ursa
