/*
 * Reads, saves and deletes single OPRAVY inspection rows, and patches the lists that show them.
 * readInspectionDetail joins a row with its system, object and customer for the editing dialog.
 * saveInspectionEdit checks the edit and the access level first, then hands the loaded and edited
 * field sets to writeChangedFields, with a callback that locks and rereads the stored row and a
 * step that reads the saved row back with its names. deleteInspection asks the user, reads the row
 * in one unit and deletes it in another, taking the later planned automatic chain with an
 * automatic row. patchListAfterEdit applies the saved values to a list's in-memory copy, found by
 * key.
 */
#include "inspections/inspectionedit.h"

#include "app/accesslevels.h"
#include "app/databasework.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"
#include "platform/db/transaction.h"

#include <algorithm>

namespace ursa {

namespace {

// The row's own columns come from the record's table; the rest is what it hangs on.
QString detailSql()
{
    // Every table is inner-joined, so when the type, technician, system, object or customer row is
    // gone the query returns nothing and readInspectionDetail gives none; %1 is the record's own
    // column list, which readInspectionRow then reads.
    return QStringLiteral("select %1, S.NAZEV as SNAZEV, SO.POPIS as SOPOPIS, "
                          "TS.NAZEV as STYP, Z.NAZEV as ZNAZEV, Z.ADRESA1 AS ZA1, Z.ADRESA2 AS ZA2, Z.ADRESA3 AS ZA3, "
                          "O.NAZEV as ONAZEV, O.ADRESA1 AS OA1, O.ADRESA2 AS OA2, O.ADRESA3 AS OA3"
                          " from OPRAVY, TYPYOPR, PRAC, TYPYSYS  TS, ZAKAZNIC  Z, OBJEKTY  O, SYSTEMY  S, SYSOBJ  SO"
                          " where TYPYOPR.MAININDEX = OPRAVY.TYP and PRAC.MAININDEX = OPRAVY.PRACOVNIK"
                          " and SO.MAININDEX = OPRAVY.SYSOBJ and S.MAININDEX = SO.SYSTEM and TS.MAININDEX = S.TYP"
                          " and O.MAININDEX = SO.OBJEKT and Z.MAININDEX = O.ZAKAZNIK and OPRAVY.MAININDEX = ?")
        .arg(inspectionColumns(QStringLiteral("OPRAVY")));
}

// The row as stored, with the names the lists show for it.
QString savedRowSql()
{
    // Left joins here, unlike detailSql, so the saved row is still found when its type or
    // technician row is missing; the two names are then null in the result.
    return QStringLiteral("select %1, TYPYOPR.ZKRATKA as TZKRATKA, PRAC.PRACOVNIK as PJMENO from OPRAVY"
                          " left join TYPYOPR on TYPYOPR.MAININDEX = OPRAVY.TYP"
                          " left join PRAC on PRAC.MAININDEX = OPRAVY.PRACOVNIK where OPRAVY.MAININDEX = ?")
        .arg(inspectionColumns(QStringLiteral("OPRAVY")));
}

QString title()
{
    return QStringLiteral("Ursa");
}

// Why the edit cannot be written; empty when it can.
QString editBreach(const InspectionEdit &edit)
{
    // The planned date is checked first, so an edit missing both dates reports only the planned
    // one.
    if (!edit.datum.isValid())
        return plannedDateMissingText();
    // A performed date is required only when the row is marked done; a planned row may leave it
    // empty.
    if (edit.hotovo && !edit.datump.isValid())
        return performedDateMissingText();
    return {};
}

// Why the level may not make the change; empty when it may.
QString levelBreach(const AccessRules &rules, const InspectionRow &loaded, const InspectionEdit &edit)
{
    const QString lead = QStringLiteral("Na vaší úrovni přístupu nelze měnit ");
    // Each limit compares the edit with the row as loaded, so an unchanged field passes even at a
    // limited level; the type of an automatic row is not checked because saveInspectionEdit
    // replaces it with the loaded type.
    if (rules.inspectionEditLimited && edit.datum != loaded.datum)
        return lead + QStringLiteral("datum plánované kontroly.");
    if (rules.inspectionEditLimited && edit.typ != loaded.typ && !loaded.autogener)
        return lead + QStringLiteral("typ kontroly.");
    if (!rules.pricesShown && edit.cena != loaded.cena)
        return lead + QStringLiteral("cenu kontroly.");
    return {};
}

// The row locked against other writers until the unit ends; none when it is gone.
std::optional<InspectionRow> readLockedRow(db::Transaction &transaction, int key)
{
    // The lock holds the row until the transaction ends, so the stored values compared against the
    // edit cannot change before the write.
    db::Statement row(transaction, QStringLiteral("select %1 from OPRAVY where MAININDEX = ? with lock")
                                       .arg(inspectionColumns(QStringLiteral("OPRAVY"))));
    row.bind(0, key);
    row.execute();
    std::optional<InspectionRow> result;
    if (row.hasRow())
        result = readInspectionRow(row);
    row.close();
    return result;
}

void readSavedRow(db::Transaction &transaction, int key, InspectionSave &save)
{
    db::Statement row(transaction, savedRowSql());
    row.bind(0, key);
    row.execute();
    if (row.hasRow()) {
        // Only the InspectionRow part of the edit is assigned; key is set below whether or not the
        // row was found.
        static_cast<InspectionRow &>(save.saved) = readInspectionRow(row);
        save.names = {row.text("TZKRATKA"), row.text("PJMENO")};
    }
    save.saved.key = key;
    row.close();
}

// The row as the deletion needs it: its system, its date and whether it is automatic.
struct DeletedRow
{
    int sysobj = 0;
    QDate datum;
    bool autogener = false;
};

std::optional<DeletedRow> readDeletedRow(db::Transaction &transaction, int key)
{
    db::Statement row(transaction, QStringLiteral("select SYSOBJ, DATUM, AUTOGENER from OPRAVY where MAININDEX = ?"));
    row.bind(0, key);
    row.execute();
    std::optional<DeletedRow> result;
    if (row.hasRow())
        result = DeletedRow{row.integer(0), row.date(1), row.integer(2) == 1};
    row.close();
    return result;
}

// Removes the later planned automatic rows of the system and points POSLPLAN at the
// latest automatic row that remains, or 0.
void deleteLaterPlannedChain(db::Transaction &transaction, const DeletedRow &row)
{
    // DATUM >= the deleted row's date also takes other planned automatic rows on the same day,
    // while HOTOVO = 0 keeps performed ones; the deleted row itself is already gone when this
    // runs.
    db::changeRows(
        transaction,
        QStringLiteral("delete from OPRAVY where SYSOBJ = ? and DATUM >= ? and AUTOGENER = 1 and HOTOVO = 0"),
        {row.sysobj, row.datum});
    // Read after the delete, so the newest remaining automatic row, performed ones included,
    // becomes POSLPLAN, with ties on the date going to the highest key. Example: A on the 1st done
    // and B on the 5th planned; deleting B leaves A as POSLPLAN.
    db::Statement latest(transaction, QStringLiteral("select first 1 MAININDEX from OPRAVY "
                                                     "where SYSOBJ = ? and AUTOGENER = 1 "
                                                     "order by DATUM desc, MAININDEX desc"));
    latest.bind(0, row.sysobj);
    latest.execute();
    const int poslplan = latest.hasRow() ? latest.integer(0) : 0;
    latest.close();
    db::Statement::run(transaction, QStringLiteral("update SYSOBJ set POSLPLAN = ? where MAININDEX = ?"),
                       {poslplan, row.sysobj});
}

} // namespace

std::optional<InspectionDetail> readInspectionDetail(db::Transaction &transaction, int key)
{
    db::Statement detail(transaction, detailSql());
    detail.bind(0, key);
    detail.execute();
    // The statement is closed on this early path as well as on the normal one.
    if (!detail.hasRow()) {
        detail.close();
        return std::nullopt;
    }
    InspectionDetail d;
    d.key = key;
    d.stored = readInspectionRow(detail);
    d.systemName = detail.text("SNAZEV");
    d.systemType = detail.text("STYP");
    d.systemDescription = detail.text("SOPOPIS");
    d.customerName = detail.text("ZNAZEV");
    d.objectName = detail.text("ONAZEV");
    // Builds the aliases that detailSql gives: index 0 reads ZA1 and OA1, index 2 reads ZA3 and
    // OA3.
    for (int line = 0; line < 3; ++line) {
        d.customerAddress[line] = detail.text(QStringLiteral("ZA%1").arg(line + 1));
        d.objectAddress[line] = detail.text(QStringLiteral("OA%1").arg(line + 1));
    }
    detail.close();
    return d;
}

QString plannedDateMissingText()
{
    return QStringLiteral("Datum plánované kontroly musí být vyplněno.");
}

QString performedDateMissingText()
{
    return QStringLiteral("Datum provedení kontroly musí být vyplněno.");
}

QString saveFailureText()
{
    return QStringLiteral("Data nelze uložit. Pravděpodobně máte některé položky vyplněny chybně");
}

InspectionSave saveInspectionEdit(Session &session, const InspectionRow &loaded, const InspectionEdit &edit,
                                  const InspectionSaveOptions &options)
{
    InspectionSave result;
    const AccessRules rules = accessRules(session.state().accessLevel);
    // The dialog of a read-only level cannot save; nothing to tell.
    if (session.state().readOnly || rules.readOnly)
        return result;
    // The level's rules hold here, whatever road the change came by (a disabled field
    // set through the accessibility interface included).
    for (const QString &breach : {editBreach(edit), levelBreach(rules, loaded, edit)}) {
        // editBreach comes first, so a missing date is reported before any access breach, and only
        // the first breach found is shown.
        if (!breach.isEmpty()) {
            session.messages().notice(breach, QString(), Messages::Icon::Error);
            return result;
        }
    }
    // A copy, so the caller's edit stays as given while the type is forced below.
    InspectionEdit mine = edit;
    // An automatic row keeps its type.
    if (loaded.autogener)
        mine.typ = loaded.typ;

    ChangedFieldsSteps steps;
    steps.shownIn = options.shownIn;
    steps.failure = WorkFailureText{saveFailureText()};
    // Runs in the write's transaction after the update and fills result.saved and result.names;
    // result is captured by reference, so those values reach the returned InspectionSave.
    steps.afterWrite = [&](db::Transaction &transaction) { readSavedRow(transaction, edit.key, result); };
    // writeChangedFields compares the loaded fields with mine to find what the user changed; the
    // callback supplies the stored fields, and its empty return stands for a row that no longer
    // exists.
    const RecordSave save = writeChangedFields(
        session, QStringLiteral("OPRAVY"), edit.key, inspectionEditFields(loaded), inspectionEditFields(mine),
        [&](db::Transaction &transaction) -> std::optional<RecordFields> {
            const std::optional<InspectionRow> stored = readLockedRow(transaction, edit.key);
            if (!stored)
                return std::nullopt;
            // Lets the caller veto the change on the locked stored row: a non-empty text goes to
            // refuseWork under the caller's title.
            if (options.storedRefusal) {
                if (const QString refusal = options.storedRefusal(*stored); !refusal.isEmpty())
                    refuseWork(refusal, options.title, Messages::Icon::None);
            }
            return inspectionEditFields(*stored);
        },
        steps);
    // Only outcome and storedDiffers come from the write's result; saved and names were filled by
    // afterWrite.
    result.outcome = save.outcome;
    result.storedDiffers = save.storedDiffers;
    return result;
}

InspectionDeletion deleteInspection(Session &session, int key)
{
    // The button of a level that may not delete is disabled; nothing to tell.
    if (!accessRules(session.state().accessLevel).deleteInspectionAllowed || session.state().readOnly)
        return {WorkOutcome::Refused};
    Messages &messages = session.messages();
    if (messages.question(QStringLiteral("Opravdu vymazat tuto kontrolu?"), title()) != Messages::Answer::Yes)
        return {WorkOutcome::Cancelled};
    // The outer optional tells whether the read succeeded and the inner one whether the row
    // exists, hence the two checks below.
    const auto row =
        readValue(session, [key](db::Transaction &transaction) { return readDeletedRow(transaction, key); });
    if (!row)
        return {WorkOutcome::Failed};
    if (!*row) {
        reportMissingRecord(messages);
        return {WorkOutcome::Missing};
    }
    // The system, date and AUTOGENER are copied before the delete, because deleteLaterPlannedChain
    // needs them after the row is gone.
    const DeletedRow deleted = **row;
    // The second warning is asked only for automatic rows; declining it cancels the whole
    // deletion.
    if (deleted.autogener
        && messages.question(QStringLiteral("Chcete odstranit automaticky naplánovanou kontrolu. Vedle této kontroly "
                                            "budou vymazany i vsechny následné automaticky naplánované kontroly "
                                            "tohoto instalovaného systému. Chcete pokračovat?"),
                             title(), Messages::Buttons::YesNo, Messages::Icon::Warning)
               != Messages::Answer::Yes)
        return {WorkOutcome::Cancelled};
    // Both deletes run in one unit; the delete's changed-row count goes to requireChangedRow,
    // since the row may have gone between the read above and this unit.
    const WorkOutcome outcome = runWork(session, "INSPECTION_DELETE", [&](db::Transaction &transaction) {
        requireChangedRow(db::changeRows(transaction, QStringLiteral("delete from OPRAVY where MAININDEX = ?"), {key}));
        if (deleted.autogener)
            deleteLaterPlannedChain(transaction, deleted);
    });
    // chainDeleted is set only when the unit was written and the row was automatic.
    return {outcome, written(outcome) && deleted.autogener};
}

int listRowOfKey(const MemoryTable &list, int key)
{
    // By the keys alone: a long list has read only the rows it showed.
    for (int row = 0; row < list.size(); ++row) {
        if (list.keyOf(row) == key)
            return row;
    }
    // Also returned for an empty list.
    return -1;
}

ListPatch patchListAfterEdit(MemoryTable &list, InspectionListMode mode, const InspectionEdit &saved,
                             const QString &typeAbbreviation, const QString &technicianName)
{
    const int row = listRowOfKey(list, saved.key);
    if (row < 0)
        return ListPatch::RowNotListed;
    const bool performedList = mode == InspectionListMode::Performed;
    // A row whose done flag no longer matches the list's mode belongs to the other list. Example:
    // marking a row performed while in the Planned list removes it here.
    if (saved.hotovo != performedList) {
        list.removeRecord(row);
        return ListPatch::RowLeftList;
    }
    list.setValue(row, QStringLiteral("DATUM"), saved.datum);
    // DATUMP is written only in the performed list.
    if (performedList)
        list.setValue(row, QStringLiteral("DATUMP"), saved.datump);
    list.setValue(row, QStringLiteral("TYPOPRAVY"), typeAbbreviation);
    list.setValue(row, QStringLiteral("PRACOVNIK"), technicianName);
    // No price and an empty note become null values, as they are stored in the row.
    list.setValue(row, QStringLiteral("CENA"), saved.cena ? QVariant::fromValue(*saved.cena) : QVariant());
    list.setValue(row, QStringLiteral("POZN"), saved.pozn.isEmpty() ? QVariant() : QVariant(saved.pozn));
    // The fields beside the grid show the current row: let them take the new values.
    if (row == list.currentRow())
        list.setCurrentRow(row);
    return ListPatch::RowUpdated;
}

} // namespace ursa
