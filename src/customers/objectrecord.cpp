#include "customers/objectrecord.h"

#include "app/messages.h"
#include "app/session.h"
#include "data/sqlvalues.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

// withLock: the row stays locked against other writers until the transaction ends.
std::optional<ObjectRecord> readObjectRow(db::Transaction &transaction, int key, bool withLock)
{
    std::optional<ObjectRecord> found;
    db::Statement q(transaction, withLock ? QStringLiteral("select * from OBJEKTY where MAININDEX=? with lock")
                                          : QStringLiteral("select * from OBJEKTY where MAININDEX=?"));
    q.bind(0, key);
    q.execute();
    if (q.hasRow()) {
        ObjectRecord &o = found.emplace();
        o.key = key;
        o.name = q.text("NAZEV");
        o.address1 = q.text("ADRESA1");
        o.address2 = q.text("ADRESA2");
        o.address3 = q.text("ADRESA3");
        o.postcode = q.text("PSC");
        o.contact = q.text("KONTOSOBA");
        o.phone = q.text("TEL");
        o.mobile = q.text("GSM");
        o.fax = q.text("FAX");
        o.email = q.text("EMAIL");
        o.securityDegree = optionalKey(q, "KATEGORIE");
        o.zone = optionalKey(q, "PASMO");
        o.type = optionalKey(q, "TYP");
        o.contract = q.integer("SMLOUVA") != 0;
        o.active = q.integer("ENABLED") != 0;
    }
    q.close();
    return found;
}

} // namespace

std::optional<ObjectRecord> readObject(db::Transaction &transaction, int key)
{
    return readObjectRow(transaction, key, false);
}

RecordFields objectFields(const ObjectRecord &o)
{
    return {{QStringLiteral("NAZEV"), QStringLiteral("Název"), textOrNull(o.name)},
            {QStringLiteral("ADRESA1"), QStringLiteral("Adresa, 1. řádek"), textOrNull(o.address1)},
            {QStringLiteral("ADRESA2"), QStringLiteral("Adresa, 2. řádek"), textOrNull(o.address2)},
            {QStringLiteral("ADRESA3"), QStringLiteral("Adresa, 3. řádek"), textOrNull(o.address3)},
            {QStringLiteral("PSC"), QStringLiteral("PSČ"), textOrNull(o.postcode)},
            {QStringLiteral("KATEGORIE"), QStringLiteral("Stupeň zabezpečení"), keyOrNull(o.securityDegree)},
            {QStringLiteral("PASMO"), QStringLiteral("Pásmo"), keyOrNull(o.zone)},
            {QStringLiteral("TYP"), QStringLiteral("Typ objektu"), keyOrNull(o.type)},
            {QStringLiteral("KONTOSOBA"), QStringLiteral("Kontakt"), textOrNull(o.contact)},
            {QStringLiteral("TEL"), QStringLiteral("Tel"), textOrNull(o.phone)},
            {QStringLiteral("GSM"), QStringLiteral("GSM"), textOrNull(o.mobile)},
            {QStringLiteral("FAX"), QStringLiteral("Fax"), textOrNull(o.fax)},
            {QStringLiteral("EMAIL"), QStringLiteral("Email"), textOrNull(o.email)},
            {QStringLiteral("ENABLED"), QStringLiteral("Aktivní"), flagValue(o.active)},
            {QStringLiteral("SMLOUVA"), QStringLiteral("Smlouva"), flagValue(o.contract)}};
}

RecordSave saveObject(Session &session, const ObjectRecord &loaded, const ObjectRecord &o)
{
    if (o.name.isEmpty()) {
        session.messages().notice(QStringLiteral("Název objektu není zadán"), QStringLiteral("Ursa"),
                                  Messages::Icon::None);
        return {WorkOutcome::Refused};
    }
    const int key = o.key;
    return writeChangedFields(session, QStringLiteral("OBJEKTY"), key, objectFields(loaded), objectFields(o),
                              [key](db::Transaction &t) -> std::optional<RecordFields> {
                                  const std::optional<ObjectRecord> stored = readObjectRow(t, key, true);
                                  if (!stored)
                                      return std::nullopt;
                                  return objectFields(*stored);
                              });
}

WorkOutcome deleteObject(Session &session, int key)
{
    return writeRecord(session, QStringLiteral("delete from OBJEKTY where MAININDEX=?"), {key});
}

CustomerMarks customerMarksOfObject(db::Transaction &transaction, int objectKey)
{
    CustomerMarks marks;
    db::Statement q(transaction, QStringLiteral("select \"ZAKAZNIC\".\"ENABLED\", \"OBJEKTY\".\"SMLOUVA\""
                                                " from \"ZAKAZNIC\", \"OBJEKTY\""
                                                " where \"OBJEKTY\".\"ZAKAZNIK\" = \"ZAKAZNIC\".\"MAININDEX\""
                                                " and \"OBJEKTY\".\"MAININDEX\"=?"));
    q.bind(0, objectKey);
    for (q.execute(); q.hasRow(); q.next()) {
        marks.customerActive = marks.customerActive || q.integer(0) != 0;
        marks.objectContract = marks.objectContract || q.integer(1) != 0;
    }
    q.close();
    return marks;
}

} // namespace ursa
