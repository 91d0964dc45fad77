#include "codelists/systemscatalogue.h"

#include "data/sqlvalues.h"

namespace ursa {

namespace {

const QString table = QStringLiteral("SYSTEMY");

QStringList columns()
{
    return {QStringLiteral("NAZEV"),   QStringLiteral("POPIS"),     QStringLiteral("TYP"),
            QStringLiteral("ENABLED"), QStringLiteral("ALLOW_PCO"), QStringLiteral("SUBSYS")};
}

QVariantList values(const CatalogueSystem &s)
{
    const QVariant subsystems = s.allowPco && s.divisible ? QVariant(s.maximum.trimmed()) : QVariant(0);
    return {textOrNull(s.name), textOrNull(s.description), s.type, flagValue(s.active), flagValue(s.allowPco),
            subsystems};
}

} // namespace

QStringList subsystemMaximumChoices(bool withThirtyTwo)
{
    QStringList choices;
    for (int n : {2, 3, 4, 5, 6, 7, 8, 12, 16, 32, 48, 64, 96, 128}) {
        if (n != 32 || withThirtyTwo)
            choices << QString::number(n);
    }
    return choices;
}

bool hasZoneTypes(const QString &typeAbbreviation)
{
    return typeAbbreviation == QLatin1String("EZS");
}

RowWrite updateCatalogueSystem(Session &session, int key, const CatalogueSystem &system)
{
    return updateRow(session, table, columns(), values(system), key);
}

std::optional<int> insertCatalogueSystem(Session &session, const CatalogueSystem &system)
{
    return insertRow(session, table, columns(), values(system));
}

} // namespace ursa
