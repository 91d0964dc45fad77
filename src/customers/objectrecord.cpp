/*
 * Reads, saves and deletes OBJEKTY rows through one column table, so reading, comparing fields and
 * inserting all use the same columns in the same order. saveObject refuses an empty name. It then
 * passes the shown and the edited field lists to writeChangedFields, together with a re-read that
 * locks the stored row. deleteObject is refused while a SYSOBJ row still points at the object.
 * customerMarksOfObject joins the object to its customer to read the two flags the tree needs.
 */
#include "customers/objectrecord.h"

#include "app/messages.h"
#include "app/session.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

// withLock: the row stays locked against other writers until the transaction ends.
std::optional<ObjectRecord> readObjectRow(db::Transaction &transaction, int key, bool withLock)
{
    // readRecord adds " with lock" to its select when asked: readObject passes false and the
    // save's re-read passes true.
    return readRecord(transaction, QStringLiteral("OBJEKTY"), objectColumns(), key, withLock);
}

} // namespace

const RecordTable<ObjectRecord> &objectColumns()
{
    using O = ObjectRecord;
    // The static is built on the first call and then shared. Its order (names and address, the
    // three keys, the contact fields, the two flags) is the order recordFields gives objectFields.
    static const RecordTable<O> table = [] {
        RecordTable<O> columns = addressColumns<O>(nameAndAddressFields());
        columns << keyColumn<O>(QStringLiteral("KATEGORIE"), QStringLiteral("Stupeň zabezpečení"), &O::securityDegree)
                << keyColumn<O>(QStringLiteral("PASMO"), QStringLiteral("Pásmo"), &O::zone)
                << keyColumn<O>(QStringLiteral("TYP"), QStringLiteral("Typ objektu"), &O::type);
        columns << addressColumns<O>(contactFields(objectContactColumn));
        // With SetWhenNotZero any non-zero stored value reads as set: a stored 2 gives true, and 0
        // gives false.
        columns << flagColumn<O>(QStringLiteral("ENABLED"), QStringLiteral("Aktivní"), &O::active,
                                 FlagRead::SetWhenNotZero)
                << flagColumn<O>(QStringLiteral("SMLOUVA"), QStringLiteral("Smlouva"), &O::contract,
                                 FlagRead::SetWhenNotZero);
        return columns;
    }();
    return table;
}

std::optional<ObjectRecord> readObject(db::Transaction &transaction, int key)
{
    return readObjectRow(transaction, key, false);
}

RecordFields objectFields(const ObjectRecord &o)
{
    return recordFields(objectColumns(), o);
}

RecordSave saveObject(Session &session, const ObjectRecord &loaded, const ObjectRecord &o)
{
    // The name is checked before any database work. This notice is the report the header promises
    // for a Refused outcome.
    if (o.name.isEmpty()) {
        session.messages().notice(QStringLiteral("Název objektu není zadán"), QStringLiteral("Ursa"),
                                  Messages::Icon::None);
        return {WorkOutcome::Refused};
    }
    // The callback captures only the key, so it does not depend on the edited record o.
    const int key = o.key;
    return writeChangedFields(session, QStringLiteral("OBJEKTY"), key, objectFields(loaded), objectFields(o),
                              [key](db::Transaction &t) -> std::optional<RecordFields> {
                                  // The locked re-read keeps other writers off the row until the
                                  // transaction ends. nullopt tells writeChangedFields that the
                                  // row is gone.
                                  const std::optional<ObjectRecord> stored = readObjectRow(t, key, true);
                                  if (!stored)
                                      return std::nullopt;
                                  return objectFields(*stored);
                              });
}

QString objectHasSystemsText()
{
    return QStringLiteral("V tomto objektu jsou nainstalované systémy. Operaci nelze provést.");
}

WorkOutcome deleteObject(Session &session, int key)
{
    // The second statement is the usage check: "first 1 1" yields at most one row when any SYSOBJ
    // row references the object.
    return deleteUnlessUsed(session, QStringLiteral("delete from OBJEKTY where MAININDEX=?"),
                            QStringLiteral("select first 1 1 from SYSOBJ where OBJEKT=?"), key, objectHasSystemsText());
}

CustomerMarks customerMarksOfObject(db::Transaction &transaction, int objectKey)
{
    CustomerMarks marks;
    db::Statement q(transaction, QStringLiteral("select \"ZAKAZNIC\".\"ENABLED\", \"OBJEKTY\".\"SMLOUVA\""
                                                " from \"ZAKAZNIC\", \"OBJEKTY\""
                                                " where \"OBJEKTY\".\"ZAKAZNIK\" = \"ZAKAZNIC\".\"MAININDEX\""
                                                " and \"OBJEKTY\".\"MAININDEX\"=?"));
    q.bind(0, objectKey);
    // The flags are ORed over every joined row. With no row (no such object, or no matching
    // customer) both stay false.
    for (q.execute(); q.hasRow(); q.next()) {
        marks.customerActive = marks.customerActive || q.integer(0) != 0;
        marks.objectContract = marks.objectContract || q.integer(1) != 0;
    }
    q.close();
    return marks;
}

} // namespace ursa
