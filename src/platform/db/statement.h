#pragma once

#include "platform/db/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace ursa::db {

class Transaction;

// One prepared SQL statement with "?" parameters, run inside an explicit transaction.
//
// Parameters are bound by position (from 0) as QVariant: a null QVariant binds NULL,
// QString binds text (also into numeric or blob columns: the server converts),
// int/qlonglong/bool bind integers, Money binds an exact amount, QDate a date,
// QDateTime a timestamp, double a floating number.
//
// A query (or an INSERT ... RETURNING) is executed with execute(); its first row is
// current right away when there is one (hasRow()), next() moves on. Columns are read
// by position (from 0) or by name (the alias, case-insensitive).
class Statement
{
public:
    Statement(Transaction &transaction, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(int position, const QVariant &value);
    // Binds the values to positions 0, 1, 2 ... in order.
    Statement &bindAll(const QVariantList &values);

    void execute();
    bool hasRow() const { return m_hasRow; }
    // Rows that the last execute() of an insert, update or delete changed.
    qint64 affectedRows() const;
    bool next();
    void close();

    int columnCount() const;
    QString columnName(int column) const;
    int columnIndex(const QString &name) const; // throws DbError when there is no such column

    bool isNull(int column) const;
    QString text(int column) const;     // null reads as empty; text blobs are read whole
    int integer(int column) const;      // null reads as 0
    qint64 integer64(int column) const; // null reads as 0
    Money money(int column) const;      // exact for NUMERIC columns; null reads as 0
    double number(int column) const;    // null reads as 0
    QDate date(int column) const;       // null reads as an invalid date
    QDateTime dateTime(int column) const;
    QVariant value(int column) const; // natural type, null as a null QVariant

    bool isNull(const QString &name) const { return isNull(columnIndex(name)); }
    QString text(const QString &name) const { return text(columnIndex(name)); }
    int integer(const QString &name) const { return integer(columnIndex(name)); }
    qint64 integer64(const QString &name) const { return integer64(columnIndex(name)); }
    Money money(const QString &name) const { return money(columnIndex(name)); }
    double number(const QString &name) const { return number(columnIndex(name)); }
    QDate date(const QString &name) const { return date(columnIndex(name)); }
    QDateTime dateTime(const QString &name) const { return dateTime(columnIndex(name)); }
    QVariant value(const QString &name) const { return value(columnIndex(name)); }

    // Runs a statement without parameters or results.
    static void run(Transaction &transaction, const QString &sql, const QVariantList &values = {});

private:
    struct Impl;
    static qint64 integer64Raw(const unsigned char *data, unsigned type);
    std::unique_ptr<Impl> d;
    bool m_hasRow = false;
};

} // namespace ursa::db
