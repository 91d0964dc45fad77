#pragma once

#include "reports/reportdefinition.h"

#include <QDate>
#include <QStringList>
#include <memory>
#include <optional>

namespace ursa {

class TextRows;

namespace db {
class ReadScope;
class Transaction;
} // namespace db

// What "Protokol o kontrole" prints of one planned or performed inspection.
struct ProtocolData
{
    int inspectionKey = 0;
    bool performed = false;
    bool revision = false;  // the automatic revision type (every other type is an inspection)
    QDate date;             // the date performed, of a planned inspection its planned date
    QString inspectionType; // the type's name
    QString technician;     // "neurčen" when none is assigned
    bool technicianAssigned = false;
    QString note; // the inspection's note
    QString customer;
    QString object;
    QString address;                // the object's non-empty address lines joined by ", "
    QString system;                 // the catalogue system
    QString systemType;             // "EZS - Zabezpečovací systém"
    QString systemTypeAbbreviation; // "EZS"
    QString securityDegree;
    bool monitored = false; // connected to a monitoring station
    QString monitoringFirm;
    QString systemCode;
    QString subsystemCode;
    // Zones, for an alarm system that has a zone table (as the zones window offers one):
    // the zone rows of readZoneRows and, by row, their element lines joined by line breaks.
    bool zoneTable = false;
    std::shared_ptr<TextRows> zones;
    QStringList zoneElements;
};

// The inspection (OPRAVY key) with its customer, object, installed system and, for an alarm
// system, its zones; nullopt when there is no such inspection or its installed system is
// gone. Reads in the caller's transaction; throws db::DbError.
std::optional<ProtocolData> readProtocolData(db::Transaction &transaction, int inspectionKey);

// "Protokol o kontrole": the header (customer, object, system, monitoring, date, technician)
// on every page; for an alarm system a row per zone with the boxes "v pořádku" and "závada"
// and the zone's stored note or a line for one; then the check lines of the system's type
// and connection, a place for notes and the signatures of the technician and the customer;
// "Strana 1 z 2" in the footer.
ReportDefinition inspectionProtocolReport(const ProtocolData &data);

// The protocol of the inspection into report, read in the transaction (started and
// committed when it is not active); when there is no such inspection the report stays as
// it is and the text says so ("Kontrola 99 neexistuje."). Throws db::DbError.
QString readProtocolReport(db::ReadScope reading, int inspectionKey, ReportDefinition &report);

} // namespace ursa
