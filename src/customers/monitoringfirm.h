#pragma once

#include <QString>
#include <optional>

namespace ursa {

namespace db {
class Transaction;
}

// A firm operating a monitoring station (PCO row), read for its details.
struct MonitoringFirm
{
    QString name;
    QString ico;
    QString dic;
    QString address1;
    QString address2;
    QString address3;
    QString postcode;
    QString contact;
    QString phone;
    QString fax;
    QString email;
    QString web;
};

// Reads the firm inside the caller's transaction; nullopt when no firm has the key.
std::optional<MonitoringFirm> readMonitoringFirm(db::Transaction &transaction, int key);

} // namespace ursa
