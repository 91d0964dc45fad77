#pragma once

#include "reports/reportdefinition.h"

#include <QDate>
#include <QString>
#include <memory>

namespace ursa {

class TextRows;

namespace db {
class ReadScope;
class Transaction;
} // namespace db

// Which planned inspections the notice for the monitoring stations lists: those planned
// from `from` to `to` (both inclusive) of the systems connected to a monitoring station,
// of one firm (a PCO key) or of every firm (allFirms).
struct PcoNoticeRequest
{
    static constexpr int allFirms = -1;

    QDate from;
    QDate to;
    int firm = allFirms;
};

struct PcoNoticeData
{
    PcoNoticeRequest request;
    QString firmName; // the chosen firm's name (empty for all firms)
    // By firm name, firm, date, object: FIRMA (the key), FNAZEV, FKONTAKT (the firm's phone
    // and e-mail), DATUM, OBJEKT (the object's name and address on two lines), SYSTEM,
    // KOD (the system code and the subsystem code after " / "), SPOJENI (the connections used, a line each), TECHNIK.
    std::shared_ptr<TextRows> rows;
};

// The planned inspections of the request. Reads in the caller's transaction; throws
// db::DbError.
PcoNoticeData readPcoNotice(db::Transaction &transaction, const PcoNoticeRequest &request);

// "Oznámení PCO": for each monitoring firm, on pages of its own under the notice's heading
// and the firm's name and contact, the systems to be put on test: date, object and address,
// system, system and subsystem codes, the connections and the technician. A period without
// such inspections gives a page that says so.
ReportDefinition pcoNoticeReport(const PcoNoticeData &data);

// The notice of the request into report, read in the transaction (started and committed
// when it is not active); when the request names a firm that does not exist the report
// stays as it is and the text says so. Throws db::DbError.
QString readPcoNoticeReport(db::ReadScope reading, const PcoNoticeRequest &request, ReportDefinition &report);

// What is wrong with the date and firm options of a command line (empty when nothing):
// the notice needs one day (--date) or a range (--from and --to), and only the notice takes
// --date and --firm.
QString pcoNoticeOptionsProblem(bool notice, bool day, const QDate &from, const QDate &to, bool firm);

// "05.01.2026" for one day, "05.01.2026 - 09.01.2026" for a range.
QString periodText(const QDate &from, const QDate &to);

} // namespace ursa
