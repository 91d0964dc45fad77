#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// How a write of a code-list row ended. Every outcome but Written has told the user.
enum class RowWrite {
    Written,
    InUse,   // a deletion refused because other rows still use the row (nothing sent)
    Failed,  // the server refused; its message was shown and nothing was kept
    Missing, // the row was gone (deleted on another workstation); said so
};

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

// Runs the work as the operation's own part of tMain (all or nothing): kept when it
// returns Written or InUse, undone when it returns Missing (the user is told that the
// record no longer exists) or the server fails (its message is shown: Failed).
RowWrite inOwnPart(Session &session, const std::function<RowWrite(db::Transaction &)> &work);
// Runs the steps in the transaction: Missing when the last one changed no row.
RowWrite runSteps(db::Transaction &transaction, const QList<SqlStep> &steps);

// Runs the steps as the operation's own part of tMain (all or nothing). The last step
// must change a row; when it changes none, nothing is kept and the user is told that
// the record no longer exists.
RowWrite writeRows(Session &session, const QList<SqlStep> &steps);
RowWrite updateRow(Session &session, const QString &table, const QStringList &columns, QVariantList values, int key);

// Inserts one row and hands back its new key; nullopt after showing the server's message.
std::optional<int> insertRow(Session &session, const QString &table, const QStringList &columns,
                             const QVariantList &values);

// Counts the rows that use a row ("select count(...) ... = ?", the key bound); nullopt
// after showing the server's message.
std::optional<int> countUses(Session &session, const QString &usageSql, int key);

// Deletes the row of the table when the usage count is 0, both in one transaction.
// InUse leaves the count in uses.
RowWrite deleteUnused(Session &session, const QString &table, const QString &usageSql, int key, int &uses);

} // namespace ursa
