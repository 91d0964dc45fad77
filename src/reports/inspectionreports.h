#pragma once

#include "reports/reportdefinition.h"

#include <memory>

namespace ursa {

class ReportData;

// The items of the planned-inspections report, as chosen in TFormVolbyPriTisku.
// The object's name always prints.
struct PlannedPrintOptions
{
    bool customerName = false;     // cbZakNazev, the line "Zákazník:"
    bool customerIco = false;      // cbZakICO, the line "IČO:"
    bool objectAddress = true;     // cbObjAdresa, the line "Adresa:"
    bool objectContact = true;     // cbObjKontakt, the line "Kontaktní osoba:"
    bool objectPhone = true;       // cbObjTelefon, telephone and GSM after the contact person
    bool system = true;            // cbSystem, the line "Systém:"
    bool inspectionType = true;    // cbTypKontroly, the line "Typ kontroly:"
    bool technician = true;        // cbPrac, the line "Pracovník:"
    bool systemDescription = true; // cbPopisSys, the line "Popis systému:"
    bool note = true;              // cbPozn, the block "Popis opravy:"
};

// "Přehled naplánovaných kontrol" (TFormTiskKontrolN) over rows of an inspection list.
// Every line whose option is off is removed and the lines below it move up.
ReportDefinition plannedInspectionsReport(std::shared_ptr<const ReportData> rows, const PlannedPrintOptions &options);

// "Přehled provedených kontrol" (TFormTiskKontrolP) over rows of an inspection list; the
// caption "Cena:" and the price print only with prices.
ReportDefinition performedInspectionsReport(std::shared_ptr<const ReportData> rows, bool prices);

} // namespace ursa
