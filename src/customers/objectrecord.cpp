#include "customers/objectrecord.h"

#include "app/messages.h"
#include "app/session.h"
#include "data/sqlvalues.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

std::optional<int> optionalKey(const db::Statement &q, const char *column)
{
    const QString name = QLatin1String(column);
    if (q.isNull(name))
        return std::nullopt;
    return q.integer(name);
}

} // namespace

std::optional<ObjectRecord> readObject(db::Transaction &transaction, int key)
{
    std::optional<ObjectRecord> found;
    db::Statement q(transaction, QStringLiteral("select * from OBJEKTY where MAININDEX=?"));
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

WriteOutcome saveObject(Session &session, const ObjectRecord &o)
{
    if (o.name.isEmpty()) {
        session.messages().notice(QStringLiteral("Název objektu není zadán"), QStringLiteral("Ursa"),
                                  Messages::Icon::None);
        return WriteOutcome::Refused;
    }
    return writeRecord(session, QStringLiteral("update OBJEKTY set NAZEV=?,"
                                               "ADRESA1=?,ADRESA2=?, ADRESA3=?,"
                                               "PSC=?,KONTOSOBA=?,TEL=?,"
                                               "GSM=?,FAX=?,EMAIL=?,"
                                               "PASMO=?,KATEGORIE=?, TYP=?,"
                                               "ENABLED=?,"
                                               "SMLOUVA=? where MAININDEX=?"),
                       {textOrNull(o.name), textOrNull(o.address1), textOrNull(o.address2),
                        textOrNull(o.address3), textOrNull(o.postcode), textOrNull(o.contact),
                        textOrNull(o.phone), textOrNull(o.mobile), textOrNull(o.fax), textOrNull(o.email),
                        keyOrNull(o.zone), keyOrNull(o.securityDegree), keyOrNull(o.type),
                        flagValue(o.active), flagValue(o.contract), o.key});
}

WriteOutcome deleteObject(Session &session, int key)
{
    return writeRecord(session, QStringLiteral("delete from OBJEKTY where MAININDEX=?"), {key});
}

CustomerMarks customerMarksOfObject(db::Transaction &transaction, int objectKey)
{
    db::TransactionScope scope(transaction);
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
    scope.commit();
    return marks;
}

} // namespace ursa
