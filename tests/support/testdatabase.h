#pragma once

#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>
#include <QVariant>
#include <memory>

// A real Firebird database for one test case: a copy of a database made once per
// test executable from db/schema.sql (and db/demo.sql when asked). All of a test
// executable's database files live in one temporary folder, because the embedded
// engine keeps one lock folder per process and derives it from the database's folder.
class TestDatabase
{
public:
    enum class Content { Schema, Demo };

    explicit TestDatabase(Content content = Content::Schema);
    ~TestDatabase();

    QString path() const { return m_path; }
    // The folder for every database file a test process opens embedded.
    static QString folder();
    // The ADMIN password of every test database (made up per test run).
    static QString adminPassword();

    // A connection of the test itself, with one transaction, for set-up and checks.
    ursa::db::Database &database();
    ursa::db::Transaction &transaction();

    // Runs one statement in its own committed transaction.
    void exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row (null QVariant when there is no row).
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // One column of every row as integers (keys), in the query's order.
    QList<int> integers(const QString &sql, const QVariantList &values = {}, int column = 0);
    // Closes the test's own connection (for tests that need the file alone).
    void disconnect();

private:
    static QString templateFor(Content content);
    QString m_path;
    std::unique_ptr<ursa::db::Database> m_database;
    std::unique_ptr<ursa::db::Transaction> m_transaction;
};

// Verifies a statement and prints the server's message when it fails.
#define URSA_VERIFY_DB(expression)                                                                                     \
    do {                                                                                                               \
        try {                                                                                                          \
            expression;                                                                                                \
        } catch (const ursa::db::DbError &e) {                                                                         \
            QFAIL(qPrintable(QStringLiteral("database error: ") + e.message()));                                       \
        }                                                                                                              \
    } while (false)
