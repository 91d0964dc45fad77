#pragma once

#include <QString>
#include <QStringList>

namespace ursa {

// The lines "Protokol o kontrole" lists under "Kontrola zařízení", each with its two boxes:
// what a technician checks on a system of the type with this abbreviation (EZS, EPS,
// CCTV, ACS, PCO and their usual other names; any other type gets the general lines), and
// the transmission to the monitoring station only on a system connected to one.
QStringList protocolCheckLines(const QString &typeAbbreviation, bool monitored);

} // namespace ursa
