#pragma once

#include <QDate>
#include <QString>

namespace ursa {

// Which list: planned inspections (HOTOVO 0) or performed ones (HOTOVO 1).
enum class InspectionListMode { Planned = 0, Performed = 1 };

// The filter of an inspection list; keys of -1 and invalid dates are "not set".
struct FiltrKontrol
{
    bool invert = false;
    bool contractOnly = false;
    QDate dateTo;
    QDate dateFrom;
    int securityDegree = -1;
    int object = -1;
    int customer = -1;
    int installedSystem = -1;
    int catalogueSystem = -1;
    int systemType = -1;
    int technician = -1;
    int inspectionType = -1;
    int zone = -1;
    InspectionListMode mode = InspectionListMode::Planned;
    QString sortColumn = QStringLiteral("DATUM");

    static FiltrKontrol unfiltered(InspectionListMode mode);
};

} // namespace ursa
