/*
 * Builds a parameterised insert from the record's fields followed by the extra values, and returns
 * the new row's MAININDEX.
 */
#include "customers/recordtable.h"

#include "platform/db/statementhelpers.h"

namespace ursa {

int insertRecord(db::Transaction &transaction, const QString &table, const RecordFields &fields,
                 const QList<ExtraValue> &extra)
{
    QStringList columns;
    QVariantList values;
    for (const RecordField &field : fields) {
        columns << field.column;
        values << field.value;
    }
    for (const ExtraValue &value : extra) {
        columns << value.column;
        values << value.value;
    }
    // One placeholder per column. For example, three fields and one extra give "(A, B, C, P)
    // values (?, ?, ?, ?)", bound in the same order.
    const QStringList marks(columns.size(), QStringLiteral("?"));
    // The column names are the record's own, never input.
    return db::insertReturningKey(transaction,
                                  QStringLiteral("insert into %1 (%2) values (%3) returning MAININDEX")
                                      .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                  values);
}

} // namespace ursa
