#pragma once

#include <QString>

namespace ursa::db {

// The embedded Firebird engine runs from a private root folder so that it works in
// SuperClassic mode: several copies of the program on one machine can then open
// the same database file.
//
// Processes that open one file must share one lock table, whoever runs them, or they
// corrupt the file. The lock folder is therefore derived from the database file: a
// folder ".ursa-lock" in the folder that holds the file (links resolved; a folder
// reached through a bind mount is that same folder), shared as the file is. A name
// that leads to the file from another folder (a hard link, a bind mount of the file
// itself) is refused. The engine reads its lock
// folder once per process, so a process stays with the folder of its first embedded
// database and refuses files elsewhere.
class EmbeddedEnvironment
{
public:
    // Sets FIREBIRD (once) and, for a local database file, FIREBIRD_LOCK before the
    // engine opens it. Throws DbError when the lock folder cannot be used, or when the
    // file has a second name (hard link) in another folder or is mounted onto its name. The engine's memory-mapped
    // files for the database get their disk space here (LockFileSpace), so a full disk
    // is a DbError now rather than a crash later.
    static void prepare(const QString &database);
    // After the engine opened the database (opened) or failed to: secures the space of
    // the files the engine made meanwhile (throws DbError on a full disk; the caller then
    // detaches), or removes the reserved files nobody took up.
    static void finishOpen(const QString &database, bool opened);
    // The folder of the installed Firebird 3 engine (with plugins/ and intl/).
    static QString systemRoot();
    static QString privateRoot();
    // Whether the lock folder of a local database can no longer be written (its rights
    // or its file system changed while the database was open). The engine then cannot
    // leave the database: its detach ends the process (abort).
    static bool lockFolderLost(const QString &database);
    static QString lockFolderLostText(const QString &database);
    // Ends the process at once with the exit code, without the engine's clean-up at exit
    // (which aborts while the lock folder is lost). What was committed is in the database;
    // the engine's files stay in the lock folder for the next process to take over.
    [[noreturn]] static void endProcess(int exitCode);
    // The database file's own path, symbolic links resolved.
    static QString realFile(const QString &databaseFile);
    // The lock folder every process must use for this database file: beside the real
    // file, whatever name leads to it.
    static QString lockFolderFor(const QString &databaseFile);
    // A connection string that names a server ("host:/path", "host/port:/path").
    static bool isServerConnection(const QString &database);
};

} // namespace ursa::db
