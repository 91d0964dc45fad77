/*
 * Keeps the workstation state in two places. The last login and the export folder live in native
 * user settings. The backup, restore and remote fields live in an ini file that load() parses by
 * hand and save() rewrites whole. The constructor loads and the destructor saves, so fields set on
 * the object in between reach the file. Sections the program does not own, "Connection" among
 * them, are kept as raw text and written after the owned ones.
 */
#include "platform/ursaregistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QTextStream>

namespace ursa {

namespace {

const QString sectionBackup = QStringLiteral("Last backup");
const QString sectionRestore = QStringLiteral("Last restore");
const QString sectionRemote = QStringLiteral("Remote database");
const QString sectionConnection = QStringLiteral("Connection");

QSettings userSettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Nodla"), QStringLiteral("Ursa"));
}

// The program path with its last suffix replaced: "/opt/app/tool" gives "/opt/app/tool.ini", and
// "tool.bin" gives "tool.ini".
QString besideProgram(const QString &programFile)
{
    const QFileInfo program(programFile);
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() + QStringLiteral(".ini");
}

// Whether a file can be made in the folder: tried, not judged from permission bits, which
// say yes to root even where nothing can be made.
bool folderTakesFiles(const QString &folder)
{
    // The probe is removed again when it goes out of scope; only whether it opened counts.
    QTemporaryFile probe(folder + QStringLiteral("/.ursa-probe-XXXXXX"));
    return probe.open();
}

} // namespace

QString registryTimestamp(const QDateTime &moment)
{
    // Two-digit day and month and a 24-hour clock.
    return moment.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

TUrsaRegistry::TUrsaRegistry(const QString &iniPath)
    : TUrsaRegistry(iniPath.isEmpty() ? defaultIniPath() : iniPath,
                    iniPath.isEmpty() ? besideProgram(QCoreApplication::applicationFilePath()) : QString())
{}

TUrsaRegistry::TUrsaRegistry(const QString &iniPath, const QString &seedPath)
    : m_iniPath(iniPath)
    , m_seedPath(seedPath == iniPath ? QString() : seedPath)
{
    load();
}

TUrsaRegistry::~TUrsaRegistry()
{
    save();
}

QString TUrsaRegistry::defaultIniPath()
{
    return iniPathFor(QCoreApplication::applicationFilePath());
}

QString TUrsaRegistry::iniPathFor(const QString &programFile)
{
    const QString beside = besideProgram(programFile);
    // When the program's folder takes no files, the same file name goes under the user's
    // configuration location.
    if (folderTakesFiles(QFileInfo(beside).absolutePath()))
        return beside;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Nodla/")
           + QFileInfo(beside).fileName();
}

void TUrsaRegistry::load()
{
    lastLogin = userSettings().value(QStringLiteral("LastLogin")).toString();

    QFile file(m_iniPath);
    // The seed is read only while the ini file is missing. An existing but unreadable ini file
    // gives empty values, not the seed's.
    if (!file.exists() && !m_seedPath.isEmpty())
        file.setFileName(m_seedPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return; // a missing or unreadable file gives empty values
    QTextStream in(&file);
    QString section;
    QString otherSection;
    const auto flushOther = [&] {
        if (!otherSection.isEmpty())
            m_otherSections += otherSection;
        otherSection.clear();
    };
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString trimmed = line.trimmed();
        // A trimmed line in brackets starts a new section. An unowned one is collected from its
        // header on, so that save() can write it back as it was.
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            flushOther();
            section = trimmed.mid(1, trimmed.size() - 2);
            const bool owned = section == sectionBackup || section == sectionRestore || section == sectionRemote;
            if (!owned)
                otherSection = line + QLatin1Char('\n');
            continue;
        }
        // Lines of unowned sections are kept as text and still parsed below. This is how
        // "Connection" both keeps its text and yields the database.
        if (!otherSection.isEmpty()) {
            otherSection += line + QLatin1Char('\n');
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Only the key is trimmed: "Filename= a.fbk" stores " a.fbk" with its space, and save()
        // writes it back the same way.
        const QString value = line.mid(equals + 1);
        if (section == sectionBackup && key == QLatin1String("Filename"))
            lastBackupFile = value;
        else if (section == sectionBackup && key == QLatin1String("Timestamp"))
            lastBackupTime = value;
        else if (section == sectionRestore && key == QLatin1String("Filename"))
            lastRestoreFile = value;
        else if (section == sectionRestore && key == QLatin1String("Timestamp"))
            lastRestoreTime = value;
        else if (section == sectionRestore && key == QLatin1String("FileTimestamp"))
            lastRestoreFileTime = value;
        else if (section == sectionRemote && key == QLatin1String("Server"))
            server = value;
        else if (section == sectionRemote && key == QLatin1String("PathToDb"))
            pathToDb = value;
        else if (section == sectionConnection && key == QLatin1String("Database"))
            m_connectionDatabase = value.trimmed();
    }
    // The last unowned section has no header after it to flush it.
    flushOther();
}

void TUrsaRegistry::save()
{
    {
        QSettings settings = userSettings();
        settings.setValue(QStringLiteral("LastLogin"), lastLogin);
        settings.sync();
    }

    QString content;
    QTextStream out(&content);
    out << '[' << sectionBackup << "]\n"
        << "Filename=" << lastBackupFile << '\n'
        << "Timestamp=" << lastBackupTime << "\n\n"
        << '[' << sectionRestore << "]\n"
        << "Filename=" << lastRestoreFile << '\n'
        << "Timestamp=" << lastRestoreTime << '\n'
        << "FileTimestamp=" << lastRestoreFileTime << "\n\n"
        << '[' << sectionRemote << "]\n"
        << "Server=" << server << '\n'
        << "PathToDb=" << pathToDb << '\n';
    if (!m_otherSections.isEmpty())
        out << '\n' << m_otherSections;
    out.flush();

    // The configuration folder may not exist yet when iniPathFor() fell back to it.
    QDir().mkpath(QFileInfo(m_iniPath).absolutePath());
    QSaveFile file(m_iniPath);
    // QSaveFile writes to a temporary file and replaces the ini file only on commit, so a failed
    // write never leaves half a file.
    if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        file.write(content.toUtf8());
        file.commit(); // a folder the user cannot write to leaves the old file; nothing to report
    }
}

QString lastExportFolder()
{
    return userSettings().value(QStringLiteral("LastExportFolder")).toString();
}

void rememberExportFolder(const QString &filePath)
{
    QSettings settings = userSettings();
    // The value is written when the QSettings object goes out of scope.
    settings.setValue(QStringLiteral("LastExportFolder"), QFileInfo(filePath).absolutePath());
}

} // namespace ursa
