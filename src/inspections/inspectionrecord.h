#pragma once

#include "app/changedfields.h"
#include "platform/db/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace ursa {

class Session;

namespace db {
class DbError;
class Statement;
} // namespace db

// Inspection types that automatic planning writes (TYPYOPR keys).
enum InspectionType { TypeAutomaticInspection = 3, TypeAutomaticRevision = 5 };

// The program's own columns of one OPRAVY row (without its key). Its insert, the
// editing dialog's update and read are all built from one table of these columns
// (inspectionrecord.cpp), so each column is named once.
struct InspectionRow
{
    int sysobj = 0;
    QDate datum;       // the planned date
    int pracovnik = 0; // 0: no technician
    int typ = 0;
    std::optional<Money> cena = Money(); // none: null
    bool autogener = false;
    int kont_cnt = 0; // position in the system's chain of automatic inspections
    bool hotovo = false;
    QDate datump; // stored only when hotovo is set
    QString pozn; // empty: null
};

// The OPRAVY columns of InspectionRow for a select list, each as "alias.COLUMN".
QString inspectionColumns(const QString &alias);
// Reads the columns of inspectionColumns() from the statement's current row.
InspectionRow readInspectionRow(const db::Statement &statement);

// The columns the editing dialog writes (dates, type, technician, price, note, performed)
// with the captions of its fields, as a field-wise save compares and writes them.
RecordFields inspectionEditFields(const InspectionRow &row);

// A row's position in its system's chain (KONT_CNT) as the windows show it: 0 is the start
// of the chain (the first row on a date the user chose, or a row entered by hand), said in
// words; the others count on from it.
QString chainPositionText(int kontCnt);

// One new OPRAVY row: one inspection of one installed system, planned or performed.
using NovaKontrola = InspectionRow;

// Why the row breaks the invariants of an inspection (a planned date; a performed date
// for a performed row); empty when it keeps them.
QString invariantBreach(const NovaKontrola &kontrola);

// The message shown when a new inspection cannot be stored; the server's own message
// follows it on the next lines.
QString insertFailureText();

// Inserts OPRAVY rows through one statement prepared on first use, so a caller that
// inserts many rows (the planning run) prepares it once.
class InspectionInsert
{
public:
    explicit InspectionInsert(Session &session);
    ~InspectionInsert();
    InspectionInsert(const InspectionInsert &) = delete;
    InspectionInsert &operator=(const InspectionInsert &) = delete;

    // Inserts one row as its own unit of work (tMain, or a savepoint of a caller's
    // transaction) and returns its key. A row without a planned date, or performed
    // without a performed date, is refused with a notice before it reaches the database
    // (-1, nothing written, tMain untouched). When the database fails, undoes only its
    // own part, shows "Chyba pri pridavani do databaze" with the server's message (title
    // "error", error icon; a lost connection in plain words) and returns -1.
    int VlozitKontrolu(const NovaKontrola &kontrola);

    // The insert of VlozitKontrolu alone, for a row that keeps the invariants, inside
    // tMain, which must be active (a caller's transaction): a failure of the database is
    // thrown (DbError) for the caller to decide what to show.
    int insertRow(const NovaKontrola &kontrola);
    // The message VlozitKontrolu shows for a failure of the database.
    void showFailure(const db::DbError &error);

    // The most rows insertRows takes: the server compiles a statement into one request of
    // at most 255 table contexts, one for each insert.
    static constexpr int maxRowsPerStatement = 200;
    // Inserts the rows (1 to maxRowsPerStatement, rows of one chain that keep the
    // invariants) by one statement, an EXECUTE BLOCK of their inserts, inside tMain, which
    // must be active; returns their keys in order. Being one statement it stores all of them
    // or, when the database refuses one, none: the failure is thrown (DbError). A column
    // with one value in every row is one parameter of the block, the others one per row;
    // the block is prepared once for each count and set of such columns and then reused.
    QList<int> insertRows(const QList<NovaKontrola> &rows);

private:
    db::Statement &block(qsizetype count, unsigned perRowColumns);

    Session &m_session;
    std::unique_ptr<db::Statement> m_statement;
    std::map<std::pair<qsizetype, unsigned>, std::unique_ptr<db::Statement>> m_blocks;
};

// A single insert, for callers that add one row.
int VlozitKontrolu(Session &session, const NovaKontrola &kontrola);

} // namespace ursa
