#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace ursa::db {

class Statement;
class Transaction;

// A nullable integer column of the current row, e.g. a key that may be missing.
std::optional<int> optionalKey(const Statement &statement, int column);
std::optional<int> optionalKey(const Statement &statement, const QString &column);

// Whether a query with one bound key returns a row.
bool exists(Transaction &transaction, const QString &sql, int key);

// Runs a write statement and gives the number of rows it changed.
qint64 changeRows(Transaction &transaction, const QString &sql, const QVariantList &values = {});

// Runs an "insert ... returning MAININDEX" and gives the new row's key. An insert that
// hands no key back is an error, never a key of 0.
int insertReturningKey(Transaction &transaction, const QString &sql, const QVariantList &values);

} // namespace ursa::db
