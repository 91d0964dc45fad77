#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ursa {

// What every executable of the program says about its own use.
struct ProgramUsage
{
    QString program; // "ursa-plan"
    QString text;    // the usage in Czech, lines ending with '\n'
};

// --help (also -h) prints the usage and --version (also -V) the program and its version to
// standard output: exit code 0. nullopt when the arguments ask for neither.
std::optional<int> answerHelpOrVersion(const QStringList &arguments, const ProgramUsage &usage);

// A wrong use: what is wrong (naming the argument), then the usage, to standard error.
// Returns the exit code of a wrong use, 2.
int wrongUse(const QString &problem, const ProgramUsage &usage);

} // namespace ursa
