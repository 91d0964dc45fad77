#pragma once

#include <QDateTime>
#include <QString>

namespace ursa {

// The little the program keeps on the workstation: the last login name (a user
// setting, under Nodla/Ursa) and an ini file beside the program with the bookkeeping
// of the last backup and restore and two server fields that are carried unchanged.
// Created by reading both; destroyed by saving both.
class TUrsaRegistry
{
public:
    // iniPath empty: iniPathFor() the program file, seeded from the file beside the program
    // when that is another file.
    explicit TUrsaRegistry(const QString &iniPath = QString());
    // seedPath is read instead of iniPath while iniPath does not exist; saving writes iniPath.
    TUrsaRegistry(const QString &iniPath, const QString &seedPath);
    ~TUrsaRegistry();
    TUrsaRegistry(const TUrsaRegistry &) = delete;
    TUrsaRegistry &operator=(const TUrsaRegistry &) = delete;

    // Writes "LastLogin" and then all seven ini values, whether they changed or not.
    void save();

    static QString defaultIniPath();
    // The ini file of a program file: beside it with the extension ".ini" when that folder
    // can be written; otherwise (an installed program in /usr/bin) the file of that name in
    // the user's configuration folder, ~/.config/Nodla/.
    static QString iniPathFor(const QString &programFile);
    QString iniPath() const { return m_iniPath; }

    QString lastLogin;
    QString lastBackupFile;
    QString lastBackupTime;
    QString lastRestoreFile;
    QString lastRestoreTime;
    QString lastRestoreFileTime;
    QString server;   // carried
    QString pathToDb; // carried

    // The database to open, from the ini section "Connection", key "Database"
    // (read only; empty means the default file).
    QString connectionDatabase() const { return m_connectionDatabase; }

private:
    void load();

    QString m_iniPath;
    // Read when the ini file does not exist yet: the file beside an installed program, where
    // an administrator may have put the connection for every user.
    QString m_seedPath;
    QString m_connectionDatabase;
    QString m_otherSections; // sections this program does not own, kept as they were
};

// The folder of the last file the user exported or saved as a PDF, a user setting beside
// "LastLogin" ("LastExportFolder"): every export and PDF save dialog opens there. Empty
// before the first one.
QString lastExportFolder();
// Remembers the folder of the file as the last export folder.
void rememberExportFolder(const QString &filePath);

// Text form of a moment for the ini file: "dd.mm.yyyy hh:mm:ss".
QString registryTimestamp(const QDateTime &moment);

} // namespace ursa
