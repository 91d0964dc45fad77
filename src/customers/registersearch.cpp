#include "customers/registersearch.h"

#include "data/storabletext.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QStringList>
#include <functional>

namespace ursa {

namespace {

const QString separator = QStringLiteral(", ");

// The columns of a row joined by ", " (null columns read as empty text).
QString joined(const db::Statement &q, const QStringList &columns)
{
    QStringList texts;
    texts.reserve(columns.size());
    for (const QString &column : columns)
        texts << q.text(column);
    return texts.join(separator);
}

// The text of the free-text search and the ICO search: the listed columns, each
// followed by ", ", then EMAIL and the ICO (with no separator before its label).
QString customerLine(const db::Statement &q, const QStringList &columns)
{
    return joined(q, columns) + separator + q.text("EMAIL") + QStringLiteral("IČO: ") + q.text("ICO");
}

const QStringList customerTextColumns = {
    QStringLiteral("NAZEV"),    QStringLiteral("ADRESA1"), QStringLiteral("ADRESA2"), QStringLiteral("ADRESA3"),
    QStringLiteral("ODPOSOBA"), QStringLiteral("TEL"),     QStringLiteral("GSM"),     QStringLiteral("FAX")};
const QStringList customerIcoColumns = {QStringLiteral("NAZEV"), QStringLiteral("ADRESA1"), QStringLiteral("ADRESA2"),
                                        QStringLiteral("ADRESA3"), QStringLiteral("ODPOSOBA")};
const QStringList objectTextColumns = {
    QStringLiteral("NAZEV"),   QStringLiteral("ADRESA1"),   QStringLiteral("ADRESA2"),
    QStringLiteral("ADRESA3"), QStringLiteral("KONTOSOBA"), QStringLiteral("TEL"),
    QStringLiteral("GSM"),     QStringLiteral("FAX"),       QStringLiteral("EMAIL")};
const QStringList systemObjectColumns = {QStringLiteral("NAZEV"),     QStringLiteral("ADRESA1"),
                                         QStringLiteral("ADRESA2"),   QStringLiteral("ADRESA3"),
                                         QStringLiteral("KONTOSOBA"), QStringLiteral("EMAIL")};

// The key and the given columns of every row of a table, in the order of the keys (so
// that a search gives the same list every time): only what the lines are made of.
QString keyAndColumns(const QString &table, const QStringList &columns, const QString &condition = {})
{
    return QStringLiteral("select MAININDEX, %1 from %2%3 order by MAININDEX")
        .arg(columns.join(separator), table, condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition);
}

const QStringList customerLineEnd = {QStringLiteral("EMAIL"), QStringLiteral("ICO")};

void searchText(db::Transaction &t, const QString &sql, const QString &needle, const QString &prefix, int level,
                const std::function<QString(const db::Statement &)> &lineOf, QList<SearchHit> &hits)
{
    db::Statement q(t, sql);
    for (q.execute(); q.hasRow(); q.next()) {
        const QString line = lineOf(q);
        // The trailing blank lets a text that ends in a blank match at the end of the line.
        if ((line + QLatin1Char(' ')).toLower().contains(needle))
            hits.append({prefix + line, {level, q.integer("MAININDEX")}});
    }
    q.close();
}

// The code columns compare in the binary collation, so that a code matches only as
// typed (the Czech collation would ignore letter case). The parameter is wider than the
// columns, so that a code longer than any stored one simply matches nothing.
void searchSystems(db::Transaction &t, const QString &codeColumn, const QString &code, QList<SearchHit> &hits)
{
    db::Statement q(t, QStringLiteral("select SYSOBJ.MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3, KONTOSOBA, EMAIL,"
                                      " PCO_NR, PCO_SUB_NR from OBJEKTY, SYSOBJ"
                                      " where SYSOBJ.OBJEKT=OBJEKTY.MAININDEX"
                                      " and %1 collate WIN1250=cast(? as varchar(255))"
                                      " order by SYSOBJ.MAININDEX")
                           .arg(codeColumn));
    q.bind(0, code);
    for (q.execute(); q.hasRow(); q.next()) {
        const QString line = QStringLiteral("S: ") + joined(q, systemObjectColumns) + QStringLiteral(", kód systému: ")
                             + q.text("PCO_NR") + QStringLiteral(", kód subsystému: ") + q.text("PCO_SUB_NR");
        hits.append({line, {LevelSystem, q.integer(0)}});
    }
    q.close();
}

} // namespace

QList<SearchHit> searchRegister(db::ReadScope reading, const SearchInput &input)
{
    QList<SearchHit> hits;
    db::Transaction &t = reading;

    if (!input.text.isEmpty()) {
        const QString needle = input.text.toLower();
        if (input.inCustomers) {
            searchText(
                t, keyAndColumns(QStringLiteral("ZAKAZNIC"), customerTextColumns + customerLineEnd), needle,
                QStringLiteral("Z: "), LevelCustomer,
                [](const db::Statement &q) { return customerLine(q, customerTextColumns); }, hits);
        }
        if (input.inObjects) {
            searchText(
                t, keyAndColumns(QStringLiteral("OBJEKTY"), objectTextColumns), needle, QStringLiteral("O: "),
                LevelObject, [](const db::Statement &q) { return joined(q, objectTextColumns); }, hits);
        }
    }

    // A "contains" match: '%' and '_' typed into the IČO act as wildcards.
    // A text the database cannot hold is in no stored row: it finds nothing, without asking.
    if (!input.ico.isEmpty() && isStorableText(input.ico)) {
        db::Statement q(t, keyAndColumns(QStringLiteral("ZAKAZNIC"), customerIcoColumns + customerLineEnd,
                                         QStringLiteral("ICO like cast(? as varchar(255))")));
        q.bind(0, QLatin1Char('%') + input.ico + QLatin1Char('%'));
        for (q.execute(); q.hasRow(); q.next())
            hits.append(
                {QStringLiteral("Z: ") + customerLine(q, customerIcoColumns), {LevelCustomer, q.integer("MAININDEX")}});
        q.close();
    }

    if (!input.systemCode.isEmpty() && isStorableText(input.systemCode))
        searchSystems(t, QStringLiteral("PCO_NR"), input.systemCode, hits);
    if (!input.subsystemCode.isEmpty() && isStorableText(input.subsystemCode))
        searchSystems(t, QStringLiteral("PCO_SUB_NR"), input.subsystemCode, hits);

    reading.commit();
    return hits;
}

} // namespace ursa
