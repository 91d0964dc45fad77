#pragma once

#include "codelists/codelistwrite.h"

#include <QString>
#include <optional>

namespace ursa {

class Session;

// A security degree (KATEGOR) with the default inspection schedule it gives the systems
// of its objects: the first inspection after putting into service, the inspection
// period, each in a unit (JEDNOTKY), and every how many inspections one is a revision.
struct SecurityDegree
{
    QString name;
    QString abbreviation;
    int firstInspection = 1;
    int firstInspectionUnit = 0;
    int period = 1;
    int periodUnit = 0;
    int revisionEvery = 1;
};

// A period typed into a number field: digits, blanks around them allowed; nullopt for
// an empty field, blanks only or two numbers.
std::optional<int> periodNumber(const QString &text);

WorkOutcome updateSecurityDegree(Session &session, int key, const SecurityDegree &degree);
std::optional<int> insertSecurityDegree(Session &session, const SecurityDegree &degree);

} // namespace ursa
