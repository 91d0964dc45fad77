#pragma once

#include "data/memorytable.h"
#include "inspections/inspectionfilter.h"

#include <QDate>
#include <QString>
#include <functional>

namespace ursa {

class Messages;
class Session;

// What `ursa-report ... --xlsx FILE` or `--csv FILE` writes.
struct SpreadsheetRequest
{
    QString report; // planned, performed, customers or history
    QString path;   // the format follows the option (--xlsx or --csv), not the suffix
    bool xlsx = true;
    QDate from; // planned, performed: the list's own date, both inclusive
    QDate to;
    bool prices = false;   // performed, customers
    bool contract = false; // customers: only objects under contract
    int sysobj = 0;        // history
};

// Why the output must not be written (the database, an existing file of another kind),
// or empty.
QString spreadsheetRequestRefusal(const SpreadsheetRequest &request, const QString &database);

// Reads the report's rows and writes the file whole or not at all; goOn is asked after
// every page (false stops, no file left). 0 when written, 1 when not (said through the
// messages). A db::DbError passes through.
int writeReportSpreadsheet(Session &session, Messages &messages, const SpreadsheetRequest &request,
                           const std::function<bool()> &goOn);

} // namespace ursa
