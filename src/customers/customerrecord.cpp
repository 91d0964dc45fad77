/*
 * Reads, checks, writes and deletes ZAKAZNIC customer rows, and reports how many of a customer's
 * active objects are under contract. customerColumns is the one column table that reading, field
 * comparison and saving all go through, so a column added there reaches all three. saveCustomer
 * runs its checks in order (name, then IČO) before any write. The stored row that the write
 * compares against is read again with a row lock.
 */
#include "customers/customerrecord.h"

#include "app/messages.h"
#include "app/session.h"
#include "data/texttests.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

namespace {

// Counts the OBJEKTY rows of the customer that are enabled and whose smlouva equals contract; a
// query returning no row counts as 0.
int countObjects(db::Transaction &transaction, int customerKey, int contract)
{
    db::Statement q(transaction, QStringLiteral("select Count(MAININDEX) as cnt from objekty"
                                                " where zakaznik=? and smlouva=? and enabled=1"));
    q.bindAll({customerKey, contract});
    q.execute();
    const int count = q.hasRow() ? q.integer(0) : 0;
    q.close();
    return count;
}

// withLock: the row stays locked against other writers until the transaction ends.
std::optional<CustomerRecord> readCustomerRow(db::Transaction &transaction, int key, bool withLock)
{
    // Goes through the shared column table, so the record holds exactly the columns listed in
    // customerColumns.
    return readRecord(transaction, QStringLiteral("ZAKAZNIC"), customerColumns(), key, withLock);
}

} // namespace

const RecordTable<CustomerRecord> &customerColumns()
{
    using C = CustomerRecord;
    // Built once, on the first call, and kept from then on. The columns come in this order: name
    // and address, IČO, DIČ, contact fields, then ENABLED.
    static const RecordTable<C> table = [] {
        RecordTable<C> columns = addressColumns<C>(nameAndAddressFields());
        columns << textColumn<C>(QStringLiteral("ICO"), QStringLiteral("IČO"), &C::ico)
                << textColumn<C>(QStringLiteral("DIC"), QStringLiteral("DIČ"), &C::dic);
        columns << addressColumns<C>(contactFields(customerContactColumn));
        columns << flagColumn<C>(QStringLiteral("ENABLED"), QStringLiteral("Aktivní"), &C::active,
                                 FlagRead::SetWhenOne);
        return columns;
    }();
    return table;
}

std::optional<CustomerRecord> readCustomer(db::Transaction &transaction, int key)
{
    return readCustomerRow(transaction, key, false);
}

ContractStatus contractStatus(db::Transaction &transaction, int customerKey)
{
    // Only smlouva values 0 and 1 are counted. Example: 2 objects without a contract and 0 with
    // one give None; 0 without and 3 with give AllObjects; 1 without and 2 with give SomeObjects.
    const int withoutContract = countObjects(transaction, customerKey, 0);
    const int withContract = countObjects(transaction, customerKey, 1);
    if (withContract == 0)
        return ContractStatus::None;
    return withoutContract != 0 ? ContractStatus::SomeObjects : ContractStatus::AllObjects;
}

QString contractStatusText(ContractStatus status)
{
    switch (status) {
    case ContractStatus::SomeObjects:
        return QStringLiteral("jen vybrané objekty");
    case ContractStatus::AllObjects:
        return QStringLiteral("všechny objekty");
    case ContractStatus::None:
        break;
    }
    // None falls through the switch to this text.
    return QStringLiteral("ne");
}

bool isDuplicateIco(db::Transaction &transaction, int ownKey, const QString &ico)
{
    QString sql = QStringLiteral("select MAININDEX from ZAKAZNIC where ICO=?");
    QVariantList values{ico};
    // A key of 0 or less means a customer not yet written, so every existing row with this IČO
    // counts as a duplicate; otherwise the customer's own row is left out of the search.
    if (ownKey > 0) {
        sql += QStringLiteral(" and MAININDEX<>?");
        values.append(ownKey);
    }
    db::Statement q(transaction, sql);
    q.bindAll(values);
    q.execute();
    const bool found = q.hasRow();
    q.close();
    return found;
}

RecordFields customerFields(const CustomerRecord &c)
{
    return recordFields(customerColumns(), c);
}

RecordSave saveCustomer(Session &session, const CustomerRecord &loaded, const CustomerRecord &c)
{
    Messages &messages = session.messages();
    // A name of only spaces or punctuation is refused before the database is touched.
    if (!hasLetterOrDigit(c.name)) {
        messages.notice(QStringLiteral("Musíte zadat název zákazníka."), QString(), Messages::Icon::Error);
        return {WorkOutcome::Refused};
    }
    // An IČO without letters or digits skips the check, so any number of customers may have such
    // an IČO.
    if (hasLetterOrDigit(c.ico)) {
        const std::optional<bool> duplicate =
            readValue(session, [&c](db::Transaction &t) { return isDuplicateIco(t, c.key, c.ico); });
        // nullopt means the reading itself failed, so the save stops without writing.
        if (!duplicate)
            return {WorkOutcome::Failed};
        if (*duplicate) {
            messages.notice(QStringLiteral("Nelze zadat duplicitní IČO."), QString(), Messages::Icon::Error);
            return {WorkOutcome::Refused};
        }
    }
    const int key = c.key;
    // Both sides go through customerFields, so only columns of customerColumns can differ and be
    // written.
    return writeChangedFields(session, QStringLiteral("ZAKAZNIC"), key, customerFields(loaded), customerFields(c),
                              [key](db::Transaction &t) -> std::optional<RecordFields> {
                                  // Reads the stored row again, with a lock held until the write's
                                  // transaction ends; a row that has vanished gives nullopt to
                                  // writeChangedFields.
                                  const std::optional<CustomerRecord> stored = readCustomerRow(t, key, true);
                                  if (!stored)
                                      return std::nullopt;
                                  return customerFields(*stored);
                              });
}

QString customerHasObjectsText()
{
    return QStringLiteral("K tomuto zákaznikovi je přiřazen nejméně jeden objekt. Operaci nelze provést.");
}

WorkOutcome deleteCustomer(Session &session, int key)
{
    // The probe returns a row as soon as one object refers to this customer;
    // customerHasObjectsText is passed along as the refusal.
    return deleteUnlessUsed(session, QStringLiteral("delete from ZAKAZNIC where MAININDEX=?"),
                            QStringLiteral("select first 1 1 from OBJEKTY where ZAKAZNIK=?"), key,
                            customerHasObjectsText());
}

} // namespace ursa
