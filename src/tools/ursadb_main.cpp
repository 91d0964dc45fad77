// ursa-db: creates Ursa database files.
//
//   ursa-db create PATH [--demo]
//
// The ADMIN password comes from URSA_ADMIN_PASSWORD or is asked for at the terminal.

#include "platform/db/dberror.h"
#include "tools/databasecreator.h"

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
    termios saved {};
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

int usage()
{
    std::fputs("Použití: ursa-db create SOUBOR [--demo]\n"
               "  Vytvoří novou databázi Ursa (s ukázkovými daty při --demo).\n"
               "  Heslo uživatele ADMIN se čte z proměnné URSA_ADMIN_PASSWORD, jinak se na ně program zeptá.\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool demo = arguments.removeAll(QStringLiteral("--demo")) > 0;
    if (arguments.size() != 2 || arguments.at(0) != QLatin1String("create"))
        return usage();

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
