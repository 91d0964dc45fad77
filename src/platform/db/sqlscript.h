#pragma once

#include <QString>
#include <QStringList>

namespace ursa::db {

class Database;

// Splits an SQL script into statements at semicolons outside quotes and comments.
QStringList splitSqlScript(const QString &script);

// Runs a script file statement by statement, committing after each statement so that
// tables created earlier in the script are usable by later inserts.
void runSqlScriptFile(Database &database, const QString &path);

} // namespace ursa::db
