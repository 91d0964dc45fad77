// ursa-db: creates Ursa database files, backs them up and restores them.
//
//   ursa-db create PATH [--demo]
//   ursa-db backup DATABASE FILE
//   ursa-db restore FILE DATABASE
//   ursa-db upgrade DATABASE
//
// The ADMIN password comes from URSA_ADMIN_PASSWORD or is asked for at the terminal.

#include "app/commandline.h"
#include "app/databaseupgrade.h"
#include "app/databaseversion.h"
#include "app/session.h"
#include "app/version.h"
#include "platform/db/dberror.h"
#include "tools/backupcommands.h"
#include "tools/consolemessages.h"
#include "tools/databasecreator.h"
#include "tools/toolsession.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

QString readHiddenLine(const char *prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &hidden);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
    return QString::fromLocal8Bit(line.c_str());
}

QString adminPassword()
{
    const QString fromEnvironment = qEnvironmentVariable("URSA_ADMIN_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString first = readHiddenLine("Heslo uživatele ADMIN: ");
    const QString second = readHiddenLine("Heslo znovu: ");
    if (first != second) {
        std::fputs("Hesla se neshodují.\n", stderr);
        return {};
    }
    return first;
}

const ursa::ProgramUsage usage{
    QStringLiteral("ursa-db"),
    QStringLiteral("Použití: ursa-db create SOUBOR [--demo]\n"
                   "  Vytvoří novou databázi Ursa (s ukázkovými daty při --demo).\n"
                   "  Heslo uživatele ADMIN se čte z proměnné URSA_ADMIN_PASSWORD, jinak se na ně program zeptá.\n"
                   "       ursa-db backup DATABÁZE ZÁLOHA\n"
                   "  Zazálohuje databázi (soubor nebo server:/cesta) do souboru zálohy.\n"
                   "       ursa-db restore ZÁLOHA DATABÁZE\n"
                   "  Obnoví databázi ze zálohy; existující databáze je nahrazena až po úspěšné obnově\n"
                   "  a zůstane vedle jako ...-pred-obnovou-<čas>.\n"
                   "       ursa-db upgrade DATABÁZE\n"
                   "  Převede databázi předchozí verze na verzi, se kterou pracuje tento program.\n"
                   "       ursa-db --help | --version\n")};

// What is wrong with arguments that are no command of the tool.
QString wrongCommand(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return QStringLiteral("Chybí příkaz: create, backup, restore nebo upgrade.");
    const QString &command = arguments.first();
    if (command == QLatin1String("backup") || command == QLatin1String("restore"))
        return QStringLiteral("Příkaz %1 potřebuje právě dva soubory.").arg(command);
    if (command == QLatin1String("upgrade"))
        return QStringLiteral("Příkaz upgrade potřebuje právě jeden soubor.");
    if (command != QLatin1String("create"))
        return QStringLiteral("Neznámý příkaz: %1").arg(command);
    for (const QString &argument : arguments.mid(1)) {
        if (argument.startsWith(QLatin1String("--")) && argument != QLatin1String("--demo"))
            return QStringLiteral("Neznámá volba: %1").arg(argument);
    }
    return QStringLiteral("Příkaz create potřebuje právě jeden soubor.");
}

// ursa-db upgrade: 0 when the database has the program's version (now or already), 1 when
// it cannot be opened, has another version, or the upgrade failed (nothing of a failed
// step is kept).
int upgradeCommand(const QString &database)
{
    ursa::ConsoleMessages messages;
    ursa::Session session(messages);
    if (!ursa::openToolSession(session, database))
        return 1;
    if (!ursa::upgradeOpenedDatabase(session))
        return 1;
    // The version check words a version the upgrade does not know.
    if (!ursa::requireDatabaseVersion(session))
        return 1;
    QTextStream(stdout) << QStringLiteral("Databáze %1 má verzi %2.").arg(database).arg(ursa::expectedDatabaseVersion)
                        << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    if (const std::optional<int> answered = ursa::answerHelpOrVersion(arguments, usage))
        return *answered;
    if (arguments.size() == 3
        && (arguments.at(0) == QLatin1String("backup") || arguments.at(0) == QLatin1String("restore"))) {
        const int code = arguments.at(0) == QLatin1String("backup")
                             ? ursa::backupCommand(arguments.at(1), arguments.at(2))
                             : ursa::restoreCommand(arguments.at(1), arguments.at(2));
        // The engine's service threads may still be ending; the work is on disk, and a
        // normal exit would unload the engine under them.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(code);
    }
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("upgrade")
        && !arguments.at(1).startsWith(QLatin1String("--")))
        return upgradeCommand(arguments.at(1));
    const QStringList given = arguments;
    const bool demo = arguments.removeAll(QStringLiteral("--demo")) > 0;
    if (arguments.size() != 2 || arguments.at(0) != QLatin1String("create")
        || arguments.at(1).startsWith(QLatin1String("--")))
        return ursa::wrongUse(wrongCommand(given), usage);

    ursa::DatabaseCreation creation;
    creation.path = arguments.at(1);
    creation.withDemoData = demo;
    creation.adminPassword = adminPassword();
    if (creation.adminPassword.isEmpty()) {
        std::fputs("Heslo uživatele ADMIN nesmí být prázdné.\n", stderr);
        return 1;
    }
    try {
        ursa::createUrsaDatabase(creation);
    } catch (const ursa::db::DbError &error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Databáze vytvořena: " << creation.path << Qt::endl;
    return 0;
}
