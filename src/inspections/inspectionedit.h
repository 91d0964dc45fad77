#pragma once

#include "inspections/inspectionlist.h"
#include "platform/db/money.h"

#include <QDate>
#include <QString>
#include <optional>

namespace ursa {

class MemoryTable;
class Messages;
class Session;

namespace db {
class Transaction;
}

// One inspection as the editing dialog shows it: the OPRAVY row with its technician and
// type, and what it hangs on (installed system, catalogue system, object, customer).
struct InspectionDetail
{
    int key = 0;
    int sysobj = 0;
    QDate datum;
    QDate datump;            // invalid while the inspection is planned
    bool hotovo = false;
    bool autogener = false;
    int typ = 0;
    int pracovnik = 0;
    std::optional<Money> cena; // none when the row has no price
    QString pozn;
    QString systemName;      // SYSTEMY.NAZEV
    QString systemType;      // TYPYSYS.NAZEV
    QString systemDescription;
    QString customerName;
    QString customerAddress[3];
    QString objectName;
    QString objectAddress[3];
};

// Reads the inspection with its installed system, object and customer in the transaction
// (which must be active). None when the row, or one it hangs on, no longer exists.
std::optional<InspectionDetail> readInspectionDetail(db::Transaction &transaction, int key);

// What the editing dialog writes to one OPRAVY row. AUTOGENER is never written, and an
// automatic row keeps its type whatever typ says.
struct InspectionEdit
{
    int key = 0;
    QDate datum;
    bool hotovo = false;
    QDate datump;              // written only when hotovo is set
    int typ = 0;
    int pracovnik = 0;
    std::optional<Money> cena; // none stores null
    QString pozn;              // empty stores null
};

// The names the lists show for a saved row, read back after the update.
struct SavedNames
{
    QString typeAbbreviation; // TYPYOPR.ZKRATKA
    QString technicianName;   // PRAC.PRACOVNIK ("neurčen" for none)
};

enum class EditOutcome {
    Saved,
    Refused, // an input check said no with its own notice; nothing was sent
    Failed,  // the server refused the update; its message was shown
    Missing, // the row was gone (deleted on another workstation); said so
};

// The notices and questions of editing and deleting.
QString plannedDateMissingText();
QString performedDateMissingText();
QString saveFailureText();

// Tells the user that the inspection no longer exists in the database.
void reportMissingInspection(Messages &messages);

// Writes one edited inspection in one unit of work (tMain, or a savepoint of a caller's
// transaction). A row without a planned date, or performed without a performed date, and
// any edit of a read-only level, is refused before the database. A failed update shows
// "Data nelze uložit. Pravděpodobně máte některé položky vyplněny chybně" followed by the
// server's message; an update that hits no row says the record no longer exists. On
// success names (when given) receive the saved row's type abbreviation and technician.
EditOutcome saveInspectionEdit(Session &session, const InspectionEdit &edit, SavedNames *names = nullptr);

enum class DeleteOutcome {
    Deleted,          // the row alone
    DeletedWithChain, // an automatic row and the later planned automatic rows of its system
    Cancelled,        // the user said no; nothing written
    Refused,          // the user's level may not delete; nothing written
    Failed,           // the server refused; its message was shown, nothing deleted
    Missing,          // the row was gone; said so
};

// Deletes an inspection of the planned list after the question "Opravdu vymazat tuto
// kontrolu?" (and, for an automatic row, the warning about the later automatic rows).
// An automatic row takes with it the later automatic rows of its installed system
// (DATUM on or after its date) that are still planned; performed rows stay, as records of
// work done. POSLPLAN of the system becomes its latest remaining automatic row, or 0.
// All of it is one unit of work: any error undoes the whole deletion and shows the
// server's message.
DeleteOutcome deleteInspection(Session &session, int key);

// How the editing dialog's change shows in the list it was opened from.
enum class ListPatch {
    RowUpdated,         // the row shows the saved values and keeps its place
    RowLeftList,        // the row moved to the other list: removed here, the other list must reload
    RowNotListed,       // the list does not hold the row
};

// Patches a list's in-memory copy after a saved edit, without querying: a row that stays
// in its list takes the saved dates, type, technician, price and note; a row whose
// performed state changed leaves the list.
ListPatch patchListAfterEdit(MemoryTable &list, InspectionListMode mode, const InspectionEdit &saved,
                             const QString &typeAbbreviation, const QString &technicianName);

// The row of the list holding the key, or -1.
int listRowOfKey(const MemoryTable &list, int key);
} // namespace ursa
