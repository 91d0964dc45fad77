#pragma once

#include "customers/recordtable.h"
#include "platform/db/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ursa {

class Messages;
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
    QString systemName; // SYSTEMY.NAZEV
    QString systemType; // TYPYSYS.ZKRATKA
    bool allowPco = false;
    int subsystems = 0; // SYSTEMY.SUBSYS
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

// The SYSOBJ columns a save writes (all but OBJEKT, POSLPLAN and MASTERSYS), in the
// order of the panel's fields: what the reading, the insert and the update are built from.
const RecordTable<InstalledSystemRecord> &installedSystemColumns();

// Reads the installed system with its catalogue system and type; nullopt when the
// row (or its catalogue system or type) is missing.
std::optional<InstalledSystemRecord> readInstalledSystem(db::Transaction &transaction, int key);
// Reads the SYSOBJ row alone, whatever its catalogue system (the catalogue values stay
// empty); nullopt when the row does not exist.
std::optional<InstalledSystemRecord> readInstalledSystemRow(db::Transaction &transaction, int key);

// The installed system as typed in the panel, before it is checked.
struct InstalledSystemInput
{
    int key = 0;
    std::optional<int> system;
    QString commissioned; // "dd.mm.yyyy"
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
    QString pcoSince; // "dd.mm.yyyy"
    bool cancelled = false;
    bool automaticPlanning = false;
};

// Checks the dates, periods and prices of the input and gives the record they make
// (the key and the SYSOBJ columns; PCO_OD only when connected). A refusal has been
// shown to the user (nullopt).
std::optional<InstalledSystemRecord> checkedInstalledSystem(Messages &messages, const InstalledSystemInput &input);

// The installed system's columns as the save writes them, with the panel's captions.
RecordFields installedSystemFields(const InstalledSystemRecord &system);

// Writes the fields of edited (a checked input) that differ from loaded, the system
// as the panel read it (writeChangedFields). Every outcome but Written has been
// reported to the user.
RecordSave saveInstalledSystem(Session &session, const InstalledSystemRecord &loaded,
                               const InstalledSystemRecord &edited);

WorkOutcome deleteInstalledSystem(Session &session, int key);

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
