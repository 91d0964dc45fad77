/*
 * Writes security degrees to their code-list table through the generic update and insert helpers,
 * and parses the period numbers typed into the page. columns() and values() must keep the same
 * order, so each value lands in its column.
 */
#include "codelists/securitydegrees.h"

#include "data/codelist.h"
#include "data/sqlvalues.h"
#include "data/texttests.h"

#include <QStringList>

namespace ursa {

namespace {

const QString table = codeListTable(CodeList::SecurityDegrees);

QStringList columns()
{
    // Pairs by position with values(): period goes to PERIODAKON, revisionEvery to PERIODAREV,
    // firstInspection to PRVNIKONT, periodUnit to JEDNOTKY and firstInspectionUnit to JEDNOTKY1.
    return {QStringLiteral("NAZEV"),      QStringLiteral("ZKRATKA"),   QStringLiteral("PERIODAKON"),
            QStringLiteral("PERIODAREV"), QStringLiteral("PRVNIKONT"), QStringLiteral("JEDNOTKY"),
            QStringLiteral("JEDNOTKY1")};
}

QVariantList values(const SecurityDegree &d)
{
    return {textOrNull(d.name), textOrNull(d.abbreviation), d.period, d.revisionEvery, d.firstInspection,
            d.periodUnit,       d.firstInspectionUnit};
}

} // namespace

std::optional<int> periodNumber(const QString &text)
{
    // isNumberText decides the allowed shape; toInt then fails only on a number out of int range,
    // so " 12 " gives 12.
    if (!isNumberText(text))
        return std::nullopt;
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

WorkOutcome updateSecurityDegree(Session &session, int key, const SecurityDegree &degree)
{
    return updateRow(session, table, columns(), values(degree), key);
}

std::optional<int> insertSecurityDegree(Session &session, const SecurityDegree &degree)
{
    return insertRow(session, table, columns(), values(degree));
}

} // namespace ursa
