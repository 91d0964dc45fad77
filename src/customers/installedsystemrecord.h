#pragma once

#include "customers/recordwrite.h"
#include "platform/db/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

// One SYSOBJ row with the catalogue values the panel needs. References are empty
// when the column is null.
struct InstalledSystemRecord
{
    int key = 0;
    std::optional<int> system;
    QString systemName;  // SYSTEMY.NAZEV
    QString systemType;  // TYPYSYS.ZKRATKA
    bool allowPco = false;
    int subsystems = 0;  // SYSTEMY.SUBSYS
    int masterSystem = 0;
    QDate commissioned;
    int inspectionPeriod = 0;
    int revisionPeriod = 0;
    std::optional<int> unit;
    std::optional<Money> price;
    std::optional<Money> revisionPrice;
    QString description;
    QString note;
    bool automaticPlanning = false;
    bool cancelled = false;
    bool pco = false;
    QDate pcoSince;
    std::optional<int> pcoFirm;
    QString pcoCode;
    QString pcoSubCode;
    bool pcoPhone = false;
    bool pcoGsm = false;
    bool pcoRadio = false;
    QString pcoPhoneNumber;
    QString pcoGsmNumber;
    QString pcoRadioCode;
};

// Reads the installed system with its catalogue system and type; nullopt when the
// row (or its catalogue system or type) is missing.
std::optional<InstalledSystemRecord> readInstalledSystem(db::Transaction &transaction, int key);
// Whether the SYSOBJ row exists, whatever its catalogue system.
bool installedSystemExists(db::Transaction &transaction, int key);

// The installed system as typed in the panel, before it is checked.
struct InstalledSystemInput
{
    int key = 0;
    std::optional<int> system;
    QString commissioned;     // "dd.mm.yyyy"
    QString inspectionPeriod;
    QString revisionPeriod;
    std::optional<int> unit;
    QString price;
    QString revisionPrice;
    QString description;
    QString note;
    bool pco = false;
    bool pcoPhone = false;
    bool pcoGsm = false;
    bool pcoRadio = false;
    QString pcoPhoneNumber;
    QString pcoGsmNumber;
    QString pcoRadioCode;
    QString pcoCode;
    QString pcoSubCode;
    std::optional<int> pcoFirm;
    QString pcoSince;         // "dd.mm.yyyy"
    bool cancelled = false;
    bool automaticPlanning = false;
};

// Checks the dates, periods and prices and writes the installed system; every
// outcome but Written has been reported to the user.
WriteOutcome saveInstalledSystem(Session &session, const InstalledSystemInput &input);

WriteOutcome deleteInstalledSystem(Session &session, int key);

// The last performed and the next planned inspection of an installed system.
struct InspectionMark
{
    QDate date;
    QString type; // TYPYOPR.NAZEV
};
std::optional<InspectionMark> lastInspection(db::Transaction &transaction, int key);
// The earliest planned inspection dated today or later.
std::optional<InspectionMark> nextInspection(db::Transaction &transaction, int key, const QDate &today);

} // namespace ursa
