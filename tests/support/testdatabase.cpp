/*
 * Builds each Content's database once per process with createUrsaDatabase in one shared temporary
 * folder, then gives every TestDatabase its own numbered copy, which its destructor removes. The
 * test's own connection and its single transaction open lazily on first use. exec, scalar and
 * integers each run inside that transaction and commit only when they started it. disconnect
 * commits any open work before releasing both.
 */
#include "testdatabase.h"

#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "tools/databasecreator.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QUuid>
#include <QtTest>
#include <functional>

namespace {

QTemporaryDir &databaseFolder()
{
    // Function-local static, made on first use; the folder and its files are removed when the
    // process ends.
    static QTemporaryDir folder;
    return folder;
}

} // namespace

QString TestDatabase::adminPassword()
{
    // Made once per process, so every template and every copy shares one ADMIN password.
    static const QString password = QUuid::createUuid().toString(QUuid::WithoutBraces).left(12);
    return password;
}

QString TestDatabase::templateFor(Content content)
{
    static QMap<int, QString> made;
    // Keyed by the enum value; a failed creation ends the process through qFatal, so a failed path
    // is never cached.
    if (made.contains(int(content)))
        return made.value(int(content));
    const QString path =
        databaseFolder().filePath(content == Content::Demo ? QStringLiteral("demo.gdb") : QStringLiteral("schema.gdb"));
    ursa::DatabaseCreation creation;
    creation.path = path;
    creation.adminPassword = adminPassword();
    creation.withDemoData = content == Content::Demo;
    try {
        ursa::createUrsaDatabase(creation);
    } catch (const ursa::db::DbError &error) {
        qFatal("Cannot create the test database: %s", qPrintable(error.message()));
    }
    made.insert(int(content), path);
    return path;
}

QString TestDatabase::folder()
{
    return databaseFolder().path();
}

TestDatabase::TestDatabase(Content content)
{
    static int copies = 0;
    // The counter numbers copies across the whole process, so the third TestDatabase gets
    // ursa-3.gdb and no two copies collide in the shared folder.
    m_path = databaseFolder().filePath(QStringLiteral("ursa-%1.gdb").arg(++copies));
    if (!QFile::copy(templateFor(content), m_path))
        qFatal("Cannot copy the test database to %s", qPrintable(m_path));
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

TestDatabase::~TestDatabase()
{
    // The connection is closed, committing any active transaction, before its file is removed.
    disconnect();
    QFile::remove(m_path);
}

ursa::db::Database &TestDatabase::database()
{
    if (!m_database) {
        m_database = std::make_unique<ursa::db::Database>();
        m_database->attach({m_path, {}, {}});
        // One transaction object serves every helper call made on this connection.
        m_transaction = std::make_unique<ursa::db::Transaction>(*m_database);
    }
    return *m_database;
}

ursa::db::Transaction &TestDatabase::transaction()
{
    // Called for its side effect of opening the connection and transaction when they do not exist
    // yet.
    database();
    return *m_transaction;
}

namespace {

// Runs the work in the test's transaction: its own, committed, unless one is active already.
void inTransaction(ursa::db::Transaction &t, const std::function<void()> &work)
{
    // Commit or rollback belong to this helper only when this call started the transaction; work
    // inside a transaction the test opened itself stays uncommitted.
    const bool started = t.startIfInactive();
    try {
        work();
    } catch (...) {
        // On any exception, a transaction started here is rolled back and the exception passes on
        // to the caller.
        if (started)
            t.rollback();
        throw;
    }
    if (started)
        t.commit();
}

} // namespace

void TestDatabase::exec(const QString &sql, const QVariantList &values)
{
    auto &t = transaction();
    inTransaction(t, [&] { ursa::db::Statement::run(t, sql, values); });
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &values)
{
    auto &t = transaction();
    QVariant result;
    inTransaction(t, [&] {
        ursa::db::Statement statement(t, sql);
        statement.bindAll(values);
        statement.execute();
        // With no row, result stays a null QVariant.
        if (statement.hasRow())
            result = statement.value(0);
        statement.close();
    });
    return result;
}

QList<int> TestDatabase::integers(const QString &sql, const QVariantList &values, int column)
{
    auto &t = transaction();
    QList<int> result;
    inTransaction(t, [&] {
        ursa::db::Statement statement(t, sql);
        statement.bindAll(values);
        for (statement.execute(); statement.hasRow(); statement.next())
            result << statement.integer(column);
        statement.close();
    });
    return result;
}

void TestDatabase::disconnect()
{
    // Only an active transaction is committed; the transaction is released before the database it
    // was made on.
    if (m_transaction && m_transaction->isActive())
        m_transaction->commit();
    m_transaction.reset();
    m_database.reset();
}
