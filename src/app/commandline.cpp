/*
 * Answers the help and version switches before any other argument handling, and prints the usage
 * to standard error for a wrong use; both hand back the exit code the caller returns.
 */
#include "app/commandline.h"

#include "app/version.h"

#include <QTextStream>
#include <cstdio>

namespace ursa {

std::optional<int> answerHelpOrVersion(const QStringList &arguments, const ProgramUsage &usage)
{
    QTextStream out(stdout);
    // The first matching switch wins, so "--version -h" prints the version.
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            out << usage.text;
            return 0;
        }
        if (argument == QLatin1String("--version") || argument == QLatin1String("-V")) {
            out << usage.program << ' ' << programVersion() << '\n';
            return 0;
        }
    }
    return std::nullopt;
}

int wrongUse(const QString &problem, const ProgramUsage &usage)
{
    QTextStream err(stderr);
    if (!problem.isEmpty())
        err << problem << '\n';
    err << usage.text;
    return 2;
}

} // namespace ursa
