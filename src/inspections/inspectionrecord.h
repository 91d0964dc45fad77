#pragma once

#include "platform/db/money.h"

#include <QDate>
#include <QString>
#include <memory>

namespace ursa {

class Session;

namespace db {
class DbError;
class Statement;
} // namespace db

// Inspection types that automatic planning writes (TYPYOPR keys).
enum InspectionType { TypeAutomaticInspection = 3, TypeAutomaticRevision = 5 };

// One new OPRAVY row: one inspection of one installed system, planned or performed.
struct NovaKontrola
{
    int sysobj = 0;
    QDate datum;        // the planned date
    int pracovnik = 0;  // 0: no technician
    int typ = 0;
    bool autogener = false;
    int kont_cnt = 0;   // position in the system's chain of automatic inspections
    Money cena;
    QString pozn;       // empty: stored as null
    bool hotovo = false;
    QDate datump;       // used only when hotovo is true
};

// Why the row breaks the invariants of an inspection (a planned date; a performed date
// for a performed row); empty when it keeps them.
QString invariantBreach(const NovaKontrola &kontrola);

// The message shown when a new inspection cannot be stored; the server's own message
// follows it on the next lines.
QString insertFailureText();

// Inserts OPRAVY rows through one statement prepared on first use, so a caller that
// inserts many rows (the planning run) prepares it once.
//
// Transactions: when the session's tMain is not active, each call starts it and commits
// the row; inside a caller's transaction a call neither commits nor rolls back.
class InspectionInsert
{
public:
    explicit InspectionInsert(Session &session);
    ~InspectionInsert();
    InspectionInsert(const InspectionInsert &) = delete;
    InspectionInsert &operator=(const InspectionInsert &) = delete;

    // Inserts one row and returns its key. A row without a planned date, or performed
    // without a performed date, is refused with a notice before it reaches the database
    // (-1, nothing written, tMain untouched). When the database fails, rolls back only a
    // transaction it started, shows "Chyba pri pridavani do databaze" with the server's
    // message (title "error", error icon) and returns -1.
    int VlozitKontrolu(const NovaKontrola &kontrola);

    // The insert of VlozitKontrolu alone, for a row that keeps the invariants: a failure
    // of the database is thrown (DbError), with a transaction the call started rolled
    // back, so that the caller decides what to show.
    int insertRow(const NovaKontrola &kontrola);
    // The message VlozitKontrolu shows for a failure of the database.
    void showFailure(const db::DbError &error);

private:
    Session &m_session;
    std::unique_ptr<db::Statement> m_statement;
};

// A single insert, for callers that add one row.
int VlozitKontrolu(Session &session, const NovaKontrola &kontrola);

} // namespace ursa
