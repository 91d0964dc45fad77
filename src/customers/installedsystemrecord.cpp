#include "customers/installedsystemrecord.h"

#include "app/messages.h"
#include "app/session.h"
#include "data/sqlvalues.h"
#include "data/dates.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

std::optional<int> optionalKey(const db::Statement &q, const QString &column)
{
    return q.isNull(column) ? std::nullopt : std::optional<int>(q.integer(column));
}

std::optional<Money> optionalMoney(const db::Statement &q, const QString &column)
{
    return q.isNull(column) ? std::nullopt : std::optional<Money>(q.money(column));
}

// A price as typed: empty is null, an amount in crowns is bound exactly; nullopt for
// anything else (pasted text, a negative amount, a third decimal the column would round).
std::optional<QVariant> priceValue(const QString &text)
{
    if (text.isEmpty())
        return QVariant();
    const std::optional<Money> amount = Money::parse(text);
    if (!amount || amount->halere() < 0)
        return std::nullopt;
    return QVariant::fromValue(*amount);
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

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

std::optional<InstalledSystemRecord> readInstalledSystem(db::Transaction &transaction, int key)
{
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
    s.system = optionalKey(q, QStringLiteral("SYSTEM"));
    s.systemName = q.text("NAZEV");
    s.systemType = q.text("TYP");
    s.allowPco = q.integer("ALLOW_PCO") != 0;
    s.subsystems = q.integer("SUBSYS");
    s.masterSystem = q.integer("MASTERSYS");
    s.commissioned = q.date("UVEDENI");
    s.inspectionPeriod = q.integer("PERKONTROL");
    s.revisionPeriod = q.integer("PERREVIZI");
    s.unit = optionalKey(q, QStringLiteral("JEDNOTKY"));
    s.price = optionalMoney(q, QStringLiteral("CENA"));
    s.revisionPrice = optionalMoney(q, QStringLiteral("CENAR"));
    s.description = q.text("POPIS");
    s.note = q.text("POZNAMKA");
    s.automaticPlanning = q.integer("PLANOVAT") == 1;
    s.cancelled = q.integer("DISABLED") == 1;
    s.pco = q.integer("PCO") == 1;
    s.pcoSince = q.date("PCO_OD");
    s.pcoFirm = optionalKey(q, QStringLiteral("PCO_FIRMA"));
    s.pcoCode = q.text("PCO_NR");
    s.pcoSubCode = q.text("PCO_SUB_NR");
    s.pcoPhone = q.integer("PCO_TEL") == 1;
    s.pcoGsm = q.integer("PCO_GSM") == 1;
    s.pcoRadio = q.integer("PCO_RADIO") == 1;
    s.pcoPhoneNumber = q.text("PCO_TEL_NR");
    s.pcoGsmNumber = q.text("PCO_GSM_NR");
    s.pcoRadioCode = q.text("PCO_RADIO_CODE");
    q.close();
    return s;
}

bool installedSystemExists(db::Transaction &transaction, int key)
{
    db::Statement q(transaction, QStringLiteral("select 1 from SYSOBJ where MAININDEX=?"));
    q.bind(0, key);
    q.execute();
    const bool exists = q.hasRow();
    q.close();
    return exists;
}

WriteOutcome saveInstalledSystem(Session &session, const InstalledSystemInput &in)
{
    Messages &messages = session.messages();
    const auto refuse = [&messages](const QString &text) {
        messages.notice(text, QString(), Messages::Icon::Error);
        return WriteOutcome::Refused;
    };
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
    const std::optional<QVariant> price = priceValue(in.price);
    const std::optional<QVariant> revisionPrice = priceValue(in.revisionPrice);
    if (!price || !revisionPrice)
        return refuse(QStringLiteral("Cena za opravu není zadána korektně."));
    if (in.automaticPlanning && *inspectionPeriod < 1)
        return refuse(QStringLiteral("Požadujete automatické plánování kontrol, ale není zadána jejich perioda."));
    if (in.automaticPlanning && *revisionPeriod < 1)
        return refuse(QStringLiteral("Požadujete automatické plánování, ale není zadána perioda revizí."));

    return writeRecord(session, QStringLiteral("update SYSOBJ set "
                                               "SYSTEM=?,"
                                               "UVEDENI=?,"
                                               "PERKONTROL=?,"
                                               "PERREVIZI=?,"
                                               "JEDNOTKY=?,"
                                               "CENA=?,"
                                               "CENAR=?,"
                                               "POPIS=?,"
                                               "POZNAMKA=?,"
                                               "PCO=?,"
                                               "PCO_TEL=?,"
                                               "PCO_GSM=?,"
                                               "PCO_RADIO=?,"
                                               "PCO_TEL_NR=?,"
                                               "PCO_GSM_NR=?,"
                                               "PCO_RADIO_CODE=?,"
                                               "PCO_NR=?,"
                                               "PCO_SUB_NR=?,"
                                               "PCO_FIRMA=?,"
                                               "PCO_OD=?,"
                                               "DISABLED=?,"
                                               "PLANOVAT=? "
                                               "where MAININDEX=?"),
                       {keyOrNull(in.system), commissioned, *inspectionPeriod, *revisionPeriod, keyOrNull(in.unit),
                        *price, *revisionPrice, textOrNull(in.description),
                        textOrNull(in.note), flagValue(in.pco), flagValue(in.pcoPhone), flagValue(in.pcoGsm),
                        flagValue(in.pcoRadio), textOrNull(in.pcoPhoneNumber), textOrNull(in.pcoGsmNumber),
                        textOrNull(in.pcoRadioCode), textOrNull(in.pcoCode), textOrNull(in.pcoSubCode),
                        keyOrNull(in.pcoFirm), in.pco ? QVariant(pcoSince) : QVariant(),
                        flagValue(in.cancelled), flagValue(in.automaticPlanning), in.key});
}

WriteOutcome deleteInstalledSystem(Session &session, int key)
{
    return writeRecord(session, QStringLiteral("delete from SYSOBJ where MAININDEX=?"), {key});
}

std::optional<InspectionMark> lastInspection(db::Transaction &transaction, int key)
{
    db::Statement q(transaction, QStringLiteral("select OPRAVY.DATUMP as DATUMP, TYPYOPR.NAZEV as TXTTYP"
                                                " from OPRAVY,TYPYOPR where TYPYOPR.MAININDEX=OPRAVY.TYP"
                                                " and HOTOVO=1 and SYSOBJ=? order by DATUMP desc"));
    q.bind(0, key);
    return firstMark(q);
}

std::optional<InspectionMark> nextInspection(db::Transaction &transaction, int key, const QDate &today)
{
    db::Statement q(transaction, QStringLiteral("select OPRAVY.DATUM as DATUM, TYPYOPR.NAZEV as TXTTYP"
                                                " from OPRAVY,TYPYOPR where TYPYOPR.MAININDEX=OPRAVY.TYP"
                                                " and HOTOVO=0 and DATUM>=? and SYSOBJ=? order by DATUM"));
    q.bindAll({today, key});
    return firstMark(q);
}

} // namespace ursa
