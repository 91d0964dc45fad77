#pragma once

#include "app/databasework.h"
#include "inspections/inspectionlist.h"
#include "inspections/inspectionrecord.h"
#include "platform/db/money.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace ursa {

class MemoryTable;
class Session;

namespace db {
class Transaction;
}

// One inspection as the editing dialog shows it: the OPRAVY row (with its technician and
// type) and what it hangs on (installed system, catalogue system, object, customer).
struct InspectionDetail
{
    int key = 0;
    InspectionRow stored;
    QString systemName; // SYSTEMY.NAZEV
    QString systemType; // TYPYSYS.NAZEV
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
// Of the row's values it writes datum, hotovo, datump (only when hotovo is set), typ,
// pracovnik, cena (none stores null) and pozn (empty stores null).
struct InspectionEdit : InspectionRow
{
    int key = 0;
};

// The names the lists show for a saved row, read back after the update.
struct SavedNames
{
    QString typeAbbreviation; // TYPYOPR.ZKRATKA
    QString technicianName;   // PRAC.PRACOVNIK ("neurčen" for none)
};

// The notices and questions of editing and deleting.
QString plannedDateMissingText();
QString performedDateMissingText();
QString saveFailureText();

// How a saved edit ended.
struct InspectionSave
{
    WorkOutcome outcome = WorkOutcome::Refused;
    // Written: the row as it is stored now, with its type abbreviation and technician.
    InspectionEdit saved;
    SavedNames names;
    // Written: another workstation's values stayed in fields of the row (saved has them).
    bool storedDiffers = false;
};

// What a caller adds to a save.
struct InspectionSaveOptions
{
    // Where the user sees the row afterwards, as the notice of kept fields says it.
    QString shownIn = QStringLiteral("seznam");
    // Why the row as stored now (locked) no longer allows the change; empty when it does.
    // Said as a notice under title.
    std::function<QString(const InspectionRow &stored)> storedRefusal;
    QString title;
};

// Writes one edited inspection field by field in one unit of work (tMain, or a savepoint of
// a caller's transaction): loaded is the row as the user saw it, edit the same row as the
// user left it. The row is locked and read again; only the fields the user changed are
// written, so what another workstation changed meanwhile stays; a field both changed keeps
// the other workstation's value and one notice names such fields (writeChangedFields). The
// performed flag and the performed date are one field ("Provedena"): never one without the other.
// Refused before the database: a row without a planned date, or performed without a
// performed date; a change the level may not make (the planned date and the type for the
// levels whose dialog locks them, the price for the levels that see no prices), with a
// notice; any edit of a read-only level, without a word (its dialog cannot save). A failed
// update shows "Data nelze uložit. Pravděpodobně máte některé položky vyplněny chybně"
// followed by the server's message; a row that is gone is Missing (said so).
InspectionSave saveInspectionEdit(Session &session, const InspectionRow &loaded, const InspectionEdit &edit,
                                  const InspectionSaveOptions &options = {});

// How a deletion ended; chainDeleted when an automatic row took the later planned
// automatic rows of its system with it.
struct InspectionDeletion
{
    WorkOutcome outcome = WorkOutcome::Cancelled;
    bool chainDeleted = false;
};

// Deletes an inspection of the planned list after the question "Opravdu vymazat tuto
// kontrolu?" (and, for an automatic row, the warning about the later automatic rows).
// An automatic row takes with it the later automatic rows of its installed system
// (DATUM on or after its date) that are still planned; performed rows stay, as records of
// work done. POSLPLAN of the system becomes its latest remaining automatic row, or 0.
// All of it is one unit of work: any error undoes the whole deletion and shows the
// server's message. The user's "no" is Cancelled; a level that may not delete is Refused
// without a word (its button is disabled).
InspectionDeletion deleteInspection(Session &session, int key);

// How the editing dialog's change shows in the list it was opened from.
enum class ListPatch {
    RowUpdated,   // the row shows the saved values and keeps its place
    RowLeftList,  // the row moved to the other list: removed here, the other list must reload
    RowNotListed, // the list does not hold the row
};

// Patches a list's in-memory copy after a saved edit, without querying: a row that stays
// in its list takes the saved dates, type, technician, price and note; a row whose
// performed state changed leaves the list.
ListPatch patchListAfterEdit(MemoryTable &list, InspectionListMode mode, const InspectionEdit &saved,
                             const QString &typeAbbreviation, const QString &technicianName);

// The row of the list holding the key, or -1.
int listRowOfKey(const MemoryTable &list, int key);
} // namespace ursa
