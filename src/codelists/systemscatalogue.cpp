/*
 * Maps a CatalogueSystem to the six columns of the systems code-list table for updateRow and
 * insertRow, and checks and offers the maximum number of subsystems. columns() and values() must
 * list their items in the same order.
 */
#include "codelists/systemscatalogue.h"

#include "data/codelist.h"
#include "data/sqlvalues.h"

namespace ursa {

namespace {

const QString table = codeListTable(CodeList::Systems);

QStringList columns()
{
    return {QStringLiteral("NAZEV"),   QStringLiteral("POPIS"),     QStringLiteral("TYP"),
            QStringLiteral("ENABLED"), QStringLiteral("ALLOW_PCO"), QStringLiteral("SUBSYS")};
}

// Returns a flag, true only when the system allows PCO and is divisible.
bool subsystemsCount(const CatalogueSystem &s)
{
    return s.allowPco && s.divisible;
}

QVariantList values(const CatalogueSystem &s)
{
    // SUBSYS holds the trimmed maximum only when subsystems apply; otherwise it holds 0. For
    // example, allowPco true with divisible false stores 0.
    const QVariant subsystems = subsystemsCount(s) ? QVariant(s.maximum.trimmed().toInt()) : QVariant(0);
    return {textOrNull(s.name),  textOrNull(s.description), s.type,
            flagValue(s.active), flagValue(s.allowPco),     subsystems};
}

} // namespace

QStringList subsystemMaximumChoices(bool withThirtyTwo)
{
    QStringList choices;
    // With withThirtyTwo false, 32 is left out, giving 13 choices instead of 14.
    for (int n : {2, 3, 4, 5, 6, 7, 8, 12, 16, 32, 48, 64, 96, 128}) {
        if (n != 32 || withThirtyTwo)
            choices << QString::number(n);
    }
    return choices;
}

QString subsystemMaximumProblem(const CatalogueSystem &system)
{
    if (!subsystemsCount(system))
        return {};
    bool isNumber = false;
    const int maximum = system.maximum.trimmed().toInt(&isNumber);
    // " 16 " passes once trimmed, provided 16 is within highestSubsystemMaximum, while "1" or "x"
    // gives the message.
    if (isNumber && maximum >= 2 && maximum <= highestSubsystemMaximum)
        return {};
    return QStringLiteral("Maximální počet subsystémů musí být celé číslo od 2 do %1.").arg(highestSubsystemMaximum);
}

bool hasZoneTypes(const QString &typeAbbreviation)
{
    // Only the exact abbreviation "EZS" has zone types, and the comparison is case-sensitive.
    return typeAbbreviation == QLatin1String("EZS");
}

WorkOutcome updateCatalogueSystem(Session &session, int key, const CatalogueSystem &system)
{
    return updateRow(session, table, columns(), values(system), key);
}

std::optional<int> insertCatalogueSystem(Session &session, const CatalogueSystem &system)
{
    return insertRow(session, table, columns(), values(system));
}

} // namespace ursa
