#pragma once

#include <QString>

namespace ursa {

// Creates a new Ursa database file from the schema (and optionally the demo data)
// and sets the ADMIN password. Refuses to overwrite an existing file.
// Throws db::DbError with a Czech message on failure; a half-made file is removed.
struct DatabaseCreation
{
    QString path;
    QString adminPassword;
    bool withDemoData = false;
    QString schemaFile; // empty: the installed schema
    QString demoFile;   // empty: the installed demo data
};

void createUrsaDatabase(const DatabaseCreation &creation);

QString installedSchemaFile();
QString installedDemoFile();

} // namespace ursa
