/*
 * Builds the list of check lines for a system type. A fixed table maps groups of type
 * abbreviations to a power-supply line and the type's own lines. protocolCheckLines takes the
 * first entry that matches, or a general fallback, and puts the transmission line after the power
 * line when the system is monitored.
 */
#include "reports/protocolchecks.h"

namespace ursa {

namespace {

const QString power = QStringLiteral("Napájení ze sítě a záložní akumulátor");
const QString transmission = QStringLiteral("Komunikátor a přenos na PCO");
const QString tamper = QStringLiteral("Sabotážní kontakty (tamper)");

// One table entry: the abbreviations it answers to, and its power-supply line, which only the CCTV
// entry words differently.
struct SystemChecks
{
    QStringList abbreviations;
    QString power;
    // The lines after the power supply and the transmission.
    QStringList own;
};

// The system types by their abbreviations in the code list (compared without case).
const QList<SystemChecks> &systemChecks()
{
    // A function-local static, built once on the first call. Entries are tried in order, so an
    // abbreviation listed in two entries matches the first one.
    static const QList<SystemChecks> table = {
        {{QStringLiteral("EZS"), QStringLiteral("PZTS")}, power, {tamper, QStringLiteral("Sirény a signalizace")}},
        {{QStringLiteral("EPS")},
         power,
         {QStringLiteral("Hlásiče požáru a tlačítkové hlásiče"), QStringLiteral("Signalizace požáru a poruchy")}},
        {{QStringLiteral("CCTV"), QStringLiteral("VSS")},
         QStringLiteral("Napájení ze sítě a záložní zdroj"),
         {QStringLiteral("Kamery a kvalita obrazu"), QStringLiteral("Záznam a přehrávání")}},
        {{QStringLiteral("ACS"), QStringLiteral("SKV"), QStringLiteral("EKV")},
         power,
         {QStringLiteral("Čtečky a ovládání dveří"), QStringLiteral("Zámky a dveřní kontakty")}},
        {{QStringLiteral("PCO")}, power, {tamper}},
    };
    return table;
}

} // namespace

QStringList protocolCheckLines(const QString &typeAbbreviation, bool monitored)
{
    const QString abbreviation = typeAbbreviation.trimmed();
    // The fallback for an empty or unlisted abbreviation: the common power line and the single
    // general line.
    SystemChecks checks{{}, power, {QStringLiteral("Funkce systému")}};
    for (const SystemChecks &type : systemChecks()) {
        if (type.abbreviations.contains(abbreviation, Qt::CaseInsensitive)) {
            checks = type;
            break;
        }
    }
    // Example: "pzts" with monitored true gives the power line, the transmission line, the tamper
    // line and then the siren line. With monitored false only the transmission line is dropped.
    QStringList lines{checks.power};
    if (monitored)
        lines << transmission;
    return lines + checks.own;
}

} // namespace ursa
