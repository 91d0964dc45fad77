#include "inspections/inspectionedit.h"

#include "app/accesslevels.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/memorytable.h"
#include "data/sqlvalues.h"
#include "platform/db/dberror.h"
#include "platform/db/savepoint.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <algorithm>

namespace ursa {

namespace {

const char *const detailSql =
    "select OPRAVY.*, PRAC.MAININDEX as OPRAC, TYPYOPR.MAININDEX as OTYP, S.NAZEV as SNAZEV, SO.POPIS as SOPOPIS, "
    "TS.NAZEV as STYP, Z.NAZEV as ZNAZEV, Z.ADRESA1 AS ZA1, Z.ADRESA2 AS ZA2, Z.ADRESA3 AS ZA3, O.NAZEV as ONAZEV, "
    "O.ADRESA1 AS OA1, O.ADRESA2 AS OA2, O.ADRESA3 AS OA3"
    " from OPRAVY, TYPYOPR, PRAC, TYPYSYS  TS, ZAKAZNIC  Z, OBJEKTY  O, SYSTEMY  S, SYSOBJ  SO"
    " where TYPYOPR.MAININDEX = OPRAVY.TYP and PRAC.MAININDEX = OPRAVY.PRACOVNIK and SO.MAININDEX = OPRAVY.SYSOBJ"
    " and S.MAININDEX = SO.SYSTEM and TS.MAININDEX = S.TYP and O.MAININDEX = SO.OBJEKT and Z.MAININDEX = O.ZAKAZNIK"
    " and OPRAVY.MAININDEX = ?";

// An automatic row keeps its type: the update leaves TYP as it is for AUTOGENER = 1.
const char *const updateSql =
    "update OPRAVY set DATUM = ?, DATUMP = ?, POZN = ?, CENA = ?, PRACOVNIK = ?, "
    "TYP = case when AUTOGENER = 1 then TYP else ? end, HOTOVO = ? where MAININDEX = ?";

const char *const savedNamesSql =
    "select TYPYOPR.ZKRATKA, PRAC.PRACOVNIK from OPRAVY "
    "left join TYPYOPR on TYPYOPR.MAININDEX = OPRAVY.TYP left join PRAC on PRAC.MAININDEX = OPRAVY.PRACOVNIK "
    "where OPRAVY.MAININDEX = ?";

QString title()
{
    return QStringLiteral("Ursa");
}

// Why the edit cannot be written; empty when it can.
QString editBreach(const InspectionEdit &edit)
{
    if (!edit.datum.isValid())
        return plannedDateMissingText();
    if (edit.hotovo && !edit.datump.isValid())
        return performedDateMissingText();
    return {};
}

// Runs one statement in the work's transaction and returns the rows it changed.
qint64 changeRows(db::Transaction &transaction, const char *sql, const QVariantList &values)
{
    db::Statement statement(transaction, QString::fromLatin1(sql));
    statement.bindAll(values);
    statement.execute();
    const qint64 rows = statement.affectedRows();
    statement.close();
    return rows;
}

SavedNames readSavedNames(db::Transaction &transaction, int key)
{
    db::Statement names(transaction, QString::fromLatin1(savedNamesSql));
    names.bind(0, key);
    names.execute();
    SavedNames result;
    if (names.hasRow())
        result = {names.text(0), names.text(1)};
    names.close();
    return result;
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
    db::TransactionScope scope(transaction);
    db::Statement row(transaction, QStringLiteral("select SYSOBJ, DATUM, AUTOGENER from OPRAVY where MAININDEX = ?"));
    row.bind(0, key);
    row.execute();
    std::optional<DeletedRow> result;
    if (row.hasRow())
        result = DeletedRow{row.integer(0), row.date(1), row.integer(2) == 1};
    row.close();
    scope.commit();
    return result;
}

// Removes the later planned automatic rows of the system and points POSLPLAN at the
// latest automatic row that remains, or 0.
void deleteLaterPlannedChain(db::Transaction &transaction, const DeletedRow &row)
{
    changeRows(transaction,
               "delete from OPRAVY where SYSOBJ = ? and DATUM >= ? and AUTOGENER = 1 and HOTOVO = 0",
               {row.sysobj, row.datum});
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
    db::Statement detail(transaction, QString::fromLatin1(detailSql));
    detail.bind(0, key);
    detail.execute();
    if (!detail.hasRow()) {
        detail.close();
        return std::nullopt;
    }
    InspectionDetail d;
    d.key = key;
    d.sysobj = detail.integer("SYSOBJ");
    d.datum = detail.date("DATUM");
    d.datump = detail.date("DATUMP");
    d.hotovo = detail.integer("HOTOVO") == 1;
    d.autogener = detail.integer("AUTOGENER") == 1;
    d.typ = detail.integer("OTYP");
    d.pracovnik = detail.integer("OPRAC");
    if (!detail.isNull("CENA"))
        d.cena = detail.money("CENA");
    d.pozn = detail.text("POZN");
    d.systemName = detail.text("SNAZEV");
    d.systemType = detail.text("STYP");
    d.systemDescription = detail.text("SOPOPIS");
    d.customerName = detail.text("ZNAZEV");
    d.objectName = detail.text("ONAZEV");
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

void reportMissingInspection(Messages &messages)
{
    messages.notice(QStringLiteral("Záznam již v databázi neexistuje, byl pravděpodobně odstraněn na jiné"
                                   " pracovní stanici."),
                    QString(), Messages::Icon::Error);
}

EditOutcome saveInspectionEdit(Session &session, const InspectionEdit &edit, SavedNames *names)
{
    if (session.state().readOnly || accessRules(session.state().accessLevel).readOnly)
        return EditOutcome::Refused;
    if (const QString breach = editBreach(edit); !breach.isEmpty()) {
        session.messages().notice(breach, QString(), Messages::Icon::Error);
        return EditOutcome::Refused;
    }
    db::Transaction &transaction = session.tMain();
    bool missing = false;
    try {
        db::WorkScope work(transaction, "INSPECTION_EDIT");
        const qint64 rows = changeRows(transaction, updateSql,
                                       {edit.datum, edit.hotovo ? dateOrNull(edit.datump) : QVariant(),
                                        textOrNull(edit.pozn),
                                        edit.cena ? QVariant::fromValue(*edit.cena) : QVariant(), edit.pracovnik,
                                        edit.typ, flagValue(edit.hotovo), edit.key});
        missing = rows == 0;
        if (!missing) {
            const SavedNames saved = readSavedNames(transaction, edit.key);
            work.commit();
            if (names)
                *names = saved;
        }
    } catch (const db::DbError &error) {
        // The work scope has undone its own part; a caller's transaction stays.
        session.messages().notice(saveFailureText() + QStringLiteral("\n\n") + error.message(), QString(),
                                  Messages::Icon::Error);
        return EditOutcome::Failed;
    }
    if (missing) {
        reportMissingInspection(session.messages());
        return EditOutcome::Missing;
    }
    return EditOutcome::Saved;
}

DeleteOutcome deleteInspection(Session &session, int key)
{
    if (!accessRules(session.state().accessLevel).deleteInspectionAllowed || session.state().readOnly)
        return DeleteOutcome::Refused;
    Messages &messages = session.messages();
    if (messages.question(QStringLiteral("Opravdu vymazat tuto kontrolu?"), title()) != Messages::Answer::Yes)
        return DeleteOutcome::Cancelled;
    db::Transaction &transaction = session.tMain();
    std::optional<DeletedRow> row;
    try {
        row = readDeletedRow(transaction, key);
    } catch (const db::DbError &error) {
        session.showError(error);
        return DeleteOutcome::Failed;
    }
    if (!row) {
        reportMissingInspection(messages);
        return DeleteOutcome::Missing;
    }
    if (row->autogener
        && messages.question(QStringLiteral("Chcete odstranit automaticky naplánovanou kontrolu. Vedle této kontroly "
                                            "budou vymazany i vsechny následné automaticky naplánované kontroly "
                                            "tohoto instalovaného systému. Chcete pokračovat?"),
                             title(), Messages::Buttons::YesNo, Messages::Icon::Warning)
               != Messages::Answer::Yes)
        return DeleteOutcome::Cancelled;
    bool missing = false;
    try {
        db::WorkScope work(transaction, "INSPECTION_DELETE");
        missing = changeRows(transaction, "delete from OPRAVY where MAININDEX = ?", {key}) == 0;
        if (!missing) {
            if (row->autogener)
                deleteLaterPlannedChain(transaction, *row);
            work.commit();
        }
    } catch (const db::DbError &error) {
        // The work scope has undone the whole deletion.
        session.showError(error);
        return DeleteOutcome::Failed;
    }
    if (missing) {
        reportMissingInspection(messages);
        return DeleteOutcome::Missing;
    }
    return row->autogener ? DeleteOutcome::DeletedWithChain : DeleteOutcome::Deleted;
}

int listRowOfKey(const MemoryTable &list, int key)
{
    for (int row = 0; row < list.size(); ++row) {
        if (list.value(row, QStringLiteral("MAININDEX")).toInt() == key)
            return row;
    }
    return -1;
}

ListPatch patchListAfterEdit(MemoryTable &list, InspectionListMode mode, const InspectionEdit &saved,
                             const QString &typeAbbreviation, const QString &technicianName)
{
    const int row = listRowOfKey(list, saved.key);
    if (row < 0)
        return ListPatch::RowNotListed;
    const bool performedList = mode == InspectionListMode::Performed;
    if (saved.hotovo != performedList) {
        list.removeRecord(row);
        return ListPatch::RowLeftList;
    }
    list.setValue(row, QStringLiteral("DATUM"), saved.datum);
    if (performedList)
        list.setValue(row, QStringLiteral("DATUMP"), saved.datump);
    list.setValue(row, QStringLiteral("TYPOPRAVY"), typeAbbreviation);
    list.setValue(row, QStringLiteral("PRACOVNIK"), technicianName);
    list.setValue(row, QStringLiteral("CENA"), saved.cena ? QVariant::fromValue(*saved.cena) : QVariant());
    list.setValue(row, QStringLiteral("POZN"), saved.pozn.isEmpty() ? QVariant() : QVariant(saved.pozn));
    // The fields beside the grid show the current row: let them take the new values.
    if (row == list.currentRow())
        list.setCurrentRow(row);
    return ListPatch::RowUpdated;
}

} // namespace ursa
