#pragma once

#include "platform/db/transaction.h"
#include "reports/reportdefinition.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <memory>

namespace ursa {

class TextRows;

namespace db {
class Transaction;
}

// What "Tabulka smyček EZS" prints besides the zone rows' own fields.
struct ZoneReportData
{
    // Header lines; all empty when the installed system's header row is not found.
    QString customerLine;      // "Zákazník: " + customer
    QString objectLine;        // "Objekt: " + object
    QString addressLine;       // "Adresa: " + the non-empty address lines joined by ", "
    QString controlPanel;      // the catalogue system's name
    QString monitoringLine;    // "PCO: " + firm, or "PCO: nepřipojen"
    QString stateLine;         // "Stav k " + the stored "Stav ke dni" date
    QStringList typeLegend;    // "KOD - type name", each code once
    QStringList elementLegend; // "element - description (or its group's name)", each element once
    QStringList notes;         // "Poznámky a změny"
    // MAININDEX, ZONA, TYPTXT, BLOK, UMISTENI, POZN by zone number.
    std::shared_ptr<TextRows> zones;
};

// The zones of an installed system by zone number: MAININDEX, ZONA (the number), TYPTXT (the
// type's code), BLOK, UMISTENI (the zone's name), POZN. A zone whose type assignment or type
// is missing is not listed, as in the zones window. Reads in the caller's transaction;
// throws db::DbError.
std::shared_ptr<TextRows> readZoneRows(db::Transaction &transaction, int sysobj);

// Reads the header, the zone list, the legends and the stored notes and "Stav ke dni" of an
// installed system (when the system has no notes row yet, the date is the given day, as the
// zones window shows it). Reads in the transaction (started and committed when it is not
// active); throws db::DbError.
ZoneReportData readZoneReportData(db::ReadScope reading, int sysobj, const QDate &today);

// The element lines of one zone: "2x name (abbreviation)" per placement, in the order
// the placements were made. Runs in its own transaction; throws db::DbError.
QStringList zoneElementLines(db::ReadScope reading, int zoneKey);

// Why an installed system has no zone table, or empty when it has one: only an alarm
// system (its catalogue system of the type "EZS") that is not a subsystem of another has
// zones, as the "Zóny EZS" button of the system's panel offers them. An unknown key gives
// empty. Reads in the transaction (started and committed when not active); throws db::DbError.
QString zoneTableRefusal(db::ReadScope reading, int sysobj);

// "Tabulka smyček EZS" (TFormTiskEZS). The element cell of each zone is filled while the
// zone prints, by elementLines with the zone's key.
ReportDefinition zoneTableReport(const ZoneReportData &data, std::function<QStringList(int zoneKey)> elementLines);

} // namespace ursa
