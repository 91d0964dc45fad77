/*
 * Reads, checks, saves and deletes SYSOBJ rows for the installed-system panel, and looks up a
 * system's last and next inspection in OPRAVY. The column table from installedSystemColumns drives
 * both the reading of SYSOBJ columns and the fields a save compares and writes. Typed values go
 * first through checkedInstalledSystem, which either refuses with a message or builds a record.
 * saveInstalledSystem then writes that record against the one the panel loaded, rereading the
 * stored row under a lock. Every read runs in the caller's transaction and closes its statement
 * before returning.
 */
#include "customers/installedsystemrecord.h"

#include "app/messages.h"
#include "app/session.h"
#include "data/dates.h"
#include "data/texttests.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

// A price as typed: empty is null (an empty amount), an amount in crowns is kept
// exactly; nullopt for anything else (pasted text, a sign, a third decimal the column
// would round), by the rule of every price field.
std::optional<std::optional<Money>> priceValue(const QString &text)
{
    // Empty text is the only case that gives an engaged outer optional holding an empty amount, so
    // the caller can tell "no price" from "bad price".
    if (text.isEmpty())
        return std::optional<Money>();
    const std::optional<Money> amount = parsePrice(text);
    // A text parsePrice rejects makes the whole value nullopt, which checkedInstalledSystem turns
    // into a refusal.
    if (!amount)
        return std::nullopt;
    return amount;
}

// Parses a trimmed decimal integer: " 12 " gives 12 and "-3" gives -3, while empty text or "1,5"
// give nullopt, so an empty period is refused rather than read as zero.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Runs the bound statement and keeps only its first row (date in column 0, type text in column 1),
// so the query's ORDER BY decides which inspection is returned; nullopt when there is no row, and
// the statement is closed either way.
std::optional<InspectionMark> firstMark(db::Statement &q)
{
    q.execute();
    std::optional<InspectionMark> mark;
    if (q.hasRow())
        mark = InspectionMark{q.date(0), q.text(1)};
    q.close();
    return mark;
}

} // namespace

namespace {

// The SYSOBJ columns of the record: the saved ones and the master.
void readSysobjColumns(const db::Statement &q, InstalledSystemRecord &s)
{
    // MASTERSYS is read beside the table's columns because the table holds only what a save
    // writes.
    readColumns(installedSystemColumns(), q, s);
    s.masterSystem = q.integer("MASTERSYS");
}

// withLock: the row stays locked against other writers until the transaction ends.
std::optional<InstalledSystemRecord> readSysobjRow(db::Transaction &transaction, int key, bool withLock)
{
    db::Statement q(transaction, withLock ? QStringLiteral("select * from SYSOBJ where MAININDEX=? with lock")
                                          : QStringLiteral("select * from SYSOBJ where MAININDEX=?"));
    q.bind(0, key);
    q.execute();
    std::optional<InstalledSystemRecord> found;
    if (q.hasRow()) {
        // emplace default-constructs the record, so only the key and the SYSOBJ columns are set
        // and the catalogue fields keep their defaults.
        found.emplace().key = key;
        readSysobjColumns(q, *found);
    }
    q.close();
    return found;
}

} // namespace

const RecordTable<InstalledSystemRecord> &installedSystemColumns()
{
    using S = InstalledSystemRecord;
    // The two lambdas only shorten the table below; every flag is read with FlagRead::SetWhenOne.
    const auto flag = [](const char *column, const QString &caption, bool S::*member) {
        return flagColumn<S>(QString::fromLatin1(column), caption, member, FlagRead::SetWhenOne);
    };
    const auto text = [](const char *column, const QString &caption, QString S::*member) {
        return textColumn<S>(QString::fromLatin1(column), caption, member);
    };
    // Static, so the table is built once on the first call and shared by every later caller.
    static const RecordTable<S> table{
        keyColumn<S>(QStringLiteral("SYSTEM"), QStringLiteral("Systém"), &S::system),
        dateColumn<S>(QStringLiteral("UVEDENI"), QStringLiteral("Uvedení do provozu"), &S::commissioned),
        integerColumn<S>(QStringLiteral("PERKONTROL"), QStringLiteral("Perioda kontrol"), &S::inspectionPeriod),
        keyColumn<S>(QStringLiteral("JEDNOTKY"), QStringLiteral("Jednotka periody kontrol"), &S::unit),
        integerColumn<S>(QStringLiteral("PERREVIZI"), QStringLiteral("Perioda revizí"), &S::revisionPeriod),
        moneyColumn<S>(QStringLiteral("CENA"), QStringLiteral("Cena za kontrolu"), &S::price),
        moneyColumn<S>(QStringLiteral("CENAR"), QStringLiteral("Cena za revizi"), &S::revisionPrice),
        flag("PLANOVAT", QStringLiteral("Automaticky plánovat kontroly"), &S::automaticPlanning),
        flag("DISABLED", QStringLiteral("Systém zrušen (odinstalován)"), &S::cancelled),
        flag("PCO", QStringLiteral("Připojen na PCO"), &S::pco),
        dateColumn<S>(QStringLiteral("PCO_OD"), QStringLiteral("Připojen na PCO od"), &S::pcoSince),
        keyColumn<S>(QStringLiteral("PCO_FIRMA"), QStringLiteral("Firma PCO"), &S::pcoFirm),
        text("PCO_NR", QStringLiteral("Kód systému"), &S::pcoCode),
        text("PCO_SUB_NR", QStringLiteral("Kód subsystému"), &S::pcoSubCode),
        flag("PCO_TEL", QStringLiteral("Telefon"), &S::pcoPhone),
        text("PCO_TEL_NR", QStringLiteral("Telefonní číslo"), &S::pcoPhoneNumber),
        flag("PCO_GSM", QStringLiteral("GSM"), &S::pcoGsm),
        text("PCO_GSM_NR", QStringLiteral("Číslo GSM"), &S::pcoGsmNumber),
        flag("PCO_RADIO", QStringLiteral("Rádio"), &S::pcoRadio),
        text("PCO_RADIO_CODE", QStringLiteral("Kód rádia"), &S::pcoRadioCode),
        text("POPIS", QStringLiteral("Popis"), &S::description),
        text("POZNAMKA", QStringLiteral("Poznámka"), &S::note),
    };
    return table;
}

std::optional<InstalledSystemRecord> readInstalledSystem(db::Transaction &transaction, int key)
{
    // The catalogue values come under their own aliases so they can be read by name beside the S.*
    // columns.
    db::Statement q(transaction, QStringLiteral("select S.*, SY.NAZEV AS NAZEV, SY.ALLOW_PCO as ALLOW_PCO,"
                                                " SY.SUBSYS as SUBSYS, TS.ZKRATKA AS TYP"
                                                " from SYSOBJ S, SYSTEMY SY, TYPYSYS TS"
                                                " where SY.TYP=TS.MAININDEX AND S.SYSTEM=SY.MAININDEX"
                                                " and S.MAININDEX=?"));
    q.bind(0, key);
    q.execute();
    if (!q.hasRow()) {
        q.close();
        return std::nullopt;
    }
    InstalledSystemRecord s;
    s.key = key;
    readSysobjColumns(q, s);
    s.systemName = q.text("NAZEV");
    s.systemType = q.text("TYP");
    // Any nonzero ALLOW_PCO counts as allowed, not just 1.
    s.allowPco = q.integer("ALLOW_PCO") != 0;
    s.subsystems = q.integer("SUBSYS");
    q.close();
    return s;
}

std::optional<InstalledSystemRecord> readInstalledSystemRow(db::Transaction &transaction, int key)
{
    return readSysobjRow(transaction, key, false);
}

std::optional<InstalledSystemRecord> checkedInstalledSystem(Messages &messages, const InstalledSystemInput &in)
{
    const auto refuse = [&messages](const QString &text) {
        messages.notice(text, QString(), Messages::Icon::Error);
        return std::nullopt;
    };
    // The PCO date is checked first, then the commissioning date, the periods, the prices and the
    // planning rules; only the first failure is shown. With pco off, an empty or bad PCO date is
    // not refused.
    const QDate pcoSince = parseDateText(in.pcoSince);
    if (in.pco && !pcoSince.isValid())
        return refuse(QStringLiteral("Není zadáno datum připojení na PCO."));
    const QDate commissioned = parseDateText(in.commissioned);
    if (!commissioned.isValid())
        return refuse(QStringLiteral("Není zadáno datum uvedení do provozu"));
    const std::optional<int> inspectionPeriod = wholeNumber(in.inspectionPeriod);
    if (!inspectionPeriod)
        return refuse(QStringLiteral("Perioda kontrol není platné celé číslo."));
    const std::optional<int> revisionPeriod = wholeNumber(in.revisionPeriod);
    if (!revisionPeriod)
        return refuse(QStringLiteral("Perioda revizí není platné celé číslo."));
    // Both prices are parsed before one combined check, so a bad text in either field gives the
    // same message.
    const std::optional<std::optional<Money>> price = priceValue(in.price);
    const std::optional<std::optional<Money>> revisionPrice = priceValue(in.revisionPrice);
    if (!price || !revisionPrice)
        return refuse(QStringLiteral("Cena za opravu není zadána korektně."));
    // Example: automatic planning with inspection period "0" passes wholeNumber but is refused
    // here; without automatic planning, 0 or a negative period is accepted.
    if (in.automaticPlanning && *inspectionPeriod < 1)
        return refuse(QStringLiteral("Požadujete automatické plánování kontrol, ale není zadána jejich perioda."));
    if (in.automaticPlanning && *revisionPeriod < 1)
        return refuse(QStringLiteral("Požadujete automatické plánování, ale není zadána perioda revizí."));

    // Only the key and the table's columns are filled; systemName, systemType, allowPco,
    // subsystems and masterSystem keep their defaults, which installedSystemFields does not read.
    InstalledSystemRecord s;
    s.key = in.key;
    s.system = in.system;
    s.commissioned = commissioned;
    s.inspectionPeriod = *inspectionPeriod;
    s.revisionPeriod = *revisionPeriod;
    s.unit = in.unit;
    s.price = *price;
    s.revisionPrice = *revisionPrice;
    s.description = in.description;
    s.note = in.note;
    s.pco = in.pco;
    s.pcoPhone = in.pcoPhone;
    s.pcoGsm = in.pcoGsm;
    s.pcoRadio = in.pcoRadio;
    s.pcoPhoneNumber = in.pcoPhoneNumber;
    s.pcoGsmNumber = in.pcoGsmNumber;
    s.pcoRadioCode = in.pcoRadioCode;
    s.pcoCode = in.pcoCode;
    s.pcoSubCode = in.pcoSubCode;
    s.pcoFirm = in.pcoFirm;
    // The connection fields are written as they stand; only the date goes without a connection.
    s.pcoSince = in.pco ? pcoSince : QDate();
    s.cancelled = in.cancelled;
    s.automaticPlanning = in.automaticPlanning;
    return s;
}

RecordFields installedSystemFields(const InstalledSystemRecord &s)
{
    return recordFields(installedSystemColumns(), s);
}

RecordSave saveInstalledSystem(Session &session, const InstalledSystemRecord &loaded,
                               const InstalledSystemRecord &edited)
{
    const int key = edited.key;
    return writeChangedFields(session, QStringLiteral("SYSOBJ"), key, installedSystemFields(loaded),
                              installedSystemFields(edited), [key](db::Transaction &t) -> std::optional<RecordFields> {
                                  // Run with the save's transaction, this rereads the stored row
                                  // with a lock so no other writer changes it before the
                                  // transaction ends; nullopt when the row no longer exists.
                                  const std::optional<InstalledSystemRecord> stored = readSysobjRow(t, key, true);
                                  if (!stored)
                                      return std::nullopt;
                                  return installedSystemFields(*stored);
                              });
}

WorkOutcome deleteInstalledSystem(Session &session, int key)
{
    return writeRecord(session, QStringLiteral("delete from SYSOBJ where MAININDEX=?"), {key});
}

std::optional<InspectionMark> lastInspection(db::Transaction &transaction, int key)
{
    // Only finished repairs (HOTOVO=1) count, newest DATUMP first, so firstMark gives the latest;
    // the date returned is DATUMP, not the planned DATUM.
    db::Statement q(transaction, QStringLiteral("select OPRAVY.DATUMP as DATUMP, TYPYOPR.NAZEV as TXTTYP"
                                                " from OPRAVY,TYPYOPR where TYPYOPR.MAININDEX=OPRAVY.TYP"
                                                " and HOTOVO=1 and SYSOBJ=? order by DATUMP desc"));
    q.bind(0, key);
    return firstMark(q);
}

std::optional<InspectionMark> nextInspection(db::Transaction &transaction, int key, const QDate &today)
{
    // Only unfinished repairs dated today or later, earliest DATUM first; bindAll fills the
    // placeholders in order, today and then the key.
    db::Statement q(transaction, QStringLiteral("select OPRAVY.DATUM as DATUM, TYPYOPR.NAZEV as TXTTYP"
                                                " from OPRAVY,TYPYOPR where TYPYOPR.MAININDEX=OPRAVY.TYP"
                                                " and HOTOVO=0 and DATUM>=? and SYSOBJ=? order by DATUM"));
    q.bindAll({today, key});
    return firstMark(q);
}

} // namespace ursa
