#pragma once

#include "app/databasework.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

struct SqlStep
{
    QString sql;
    QVariantList values;
};

// "update TABLE set A=?, B=? where MAININDEX=?" (the key is bound last).
QString updateStatement(const QString &table, const QStringList &columns);
// "insert into TABLE (A, B) values (?, ?) returning MAININDEX".
QString insertStatement(const QString &table, const QStringList &columns);
// "delete from TABLE where MAININDEX=?".
QString deleteStatement(const QString &table);

// Runs the steps in the caller's transaction. The last one must change a row: when it
// changes none (the row was deleted on another workstation), the unit ends as Missing.
void runSteps(db::Transaction &transaction, const QList<SqlStep> &steps);

// The steps as one unit of work (all or nothing; Missing as runSteps says).
WorkOutcome writeRows(Session &session, const QList<SqlStep> &steps);
WorkOutcome updateRow(Session &session, const QString &table, const QStringList &columns, QVariantList values, int key);

// Inserts one row as one unit of work and hands back its new key; nullopt after the
// server's message was shown.
std::optional<int> insertRow(Session &session, const QString &table, const QStringList &columns,
                             const QVariantList &values);

// The count of the rows that use a row ("select count(...) ... = ?", the key bound).
int countUses(db::Transaction &transaction, const QString &usageSql, int key);
// The same as a reading of its own; nullopt after the server's message was shown.
std::optional<int> countUses(Session &session, const QString &usageSql, int key);

// Deletes the row when nothing uses it, the count and the deletion in one unit of work.
// While rows use it, the unit ends as InUse with the refusal (%1: the count, where it has
// one) under its title.
WorkOutcome deleteUnused(Session &session, const QString &table, const QString &usageSql, int key,
                         const QString &refusal, const QString &refusalTitle);

} // namespace ursa
