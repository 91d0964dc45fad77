/*
 * Splits a script's text into statements and runs them one at a time. splitSqlScript scans
 * character by character and tracks whether it is inside a single-quoted string or a double-quoted
 * name, so only semicolons outside both end a statement, and comments outside quotes are left out.
 * runSqlScriptFile reads the file as UTF-8, splits it, and runs each statement in its own start
 * and commit of one Transaction object. At the first failure it rolls that statement back and
 * throws, while the statements before it stay committed.
 */
#include "platform/db/sqlscript.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFile>

namespace ursa::db {

QStringList splitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    bool inString = false;
    bool inQuotedName = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A line comment is replaced by its newline; i stops on that newline so the loop's
        // increment steps past it, or the scan ends when no newline follows.
        if (!inString && !inQuotedName && c == QLatin1Char('-') && script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = script.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? script.size() : end;
            current += QLatin1Char('\n');
            continue;
        }
        // i lands on the closing slash so the increment steps past it; an unclosed block comment
        // swallows the rest of the script.
        if (!inString && !inQuotedName && c == QLatin1Char('/') && script.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = script.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? script.size() : end + 1;
            continue;
        }
        // A doubled quote inside a string toggles twice, so 'it''s' stays one string; a quote of
        // the other kind never toggles.
        if (c == QLatin1Char('\'') && !inQuotedName)
            inString = !inString;
        else if (c == QLatin1Char('"') && !inString)
            inQuotedName = !inQuotedName;
        // The semicolon itself is not kept, and empty pieces (";;" or a lone comment) are skipped.
        if (c == QLatin1Char(';') && !inString && !inQuotedName) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // Text after the last semicolon is a statement too, so the final one needs no terminator.
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

void runSqlScriptFile(Database &database, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QCoreApplication::translate("SqlScript", "Soubor %1 nelze otevřít.").arg(path));
    const QStringList statements = splitSqlScript(QString::fromUtf8(file.readAll()));
    Transaction transaction(database);
    for (const QString &sql : statements) {
        transaction.start();
        try {
            Statement::run(transaction, sql);
            transaction.commit();
        } catch (const DbError &error) {
            // Only the failing statement is undone; the rethrown error adds the statement's text
            // and keeps sqlCode and gdsCode for callers that sort errors by them.
            transaction.rollback();
            throw DbError(QCoreApplication::translate("SqlScript", "%1\nPříkaz: %2").arg(error.message(), sql),
                          error.sqlCode(), error.gdsCode());
        }
    }
}

} // namespace ursa::db
