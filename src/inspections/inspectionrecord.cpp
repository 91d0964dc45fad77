#include "inspections/inspectionrecord.h"

#include "app/databasework.h"
#include "app/messages.h"
#include "app/session.h"
#include "data/sqlvalues.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QStringList>
#include <QVariant>
#include <array>
#include <stdexcept>

namespace ursa {

namespace {

// How a statement treats one column of the table.
enum Use {
    Inserted = 1, // the insert writes it
    Edited = 2,   // the editing dialog's update writes it
    Read = 4,     // the editing dialog reads it
};

// One column of an OPRAVY row: its name, where it is used, the value bound for it and
// how it is read back; an edited column also the caption of its field in the editing dialog,
// or none when it belongs to the field of the column before it (the performed date goes with
// the performed flag: one is never written without the other).
struct Column
{
    const char *name;
    int use;
    QVariant (*bound)(const InspectionRow &row);
    void (*read)(InspectionRow &row, const db::Statement &statement, const QString &column);
    const char *caption = nullptr;
};

const std::array columns = {
    Column{"SYSOBJ", Inserted | Read, [](const InspectionRow &r) { return QVariant(r.sysobj); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.sysobj = s.integer(c); }},
    Column{"DATUM", Inserted | Edited | Read, [](const InspectionRow &r) { return dateOrNull(r.datum); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.datum = s.date(c); }, "Naplánována na"},
    Column{"PRACOVNIK", Inserted | Edited | Read, [](const InspectionRow &r) { return QVariant(r.pracovnik); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.pracovnik = s.integer(c); }, "Pracovník"},
    Column{"TYP", Inserted | Edited | Read, [](const InspectionRow &r) { return QVariant(r.typ); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.typ = s.integer(c); }, "Typ kontroly"},
    Column{"CENA", Inserted | Edited | Read,
           [](const InspectionRow &r) { return r.cena ? QVariant::fromValue(*r.cena) : QVariant(); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) {
               r.cena = s.isNull(c) ? std::nullopt : std::optional<Money>(s.money(c));
           },
           "Cena za kontrolu"},
    Column{"AUTOGENER", Inserted | Read, [](const InspectionRow &r) { return QVariant(flagValue(r.autogener)); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.autogener = s.integer(c) == 1; }},
    Column{"KONT_CNT", Inserted | Read, [](const InspectionRow &r) { return QVariant(r.kont_cnt); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.kont_cnt = s.integer(c); }},
    // Merging of inspections is not used: a new row is never merged.
    Column{"SLOUCITS", Inserted, [](const InspectionRow &) { return QVariant(0); }, nullptr},
    Column{"HOTOVO", Inserted | Edited | Read, [](const InspectionRow &r) { return QVariant(flagValue(r.hotovo)); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.hotovo = s.integer(c) == 1; },
           "Provedena"},
    Column{"DATUMP", Inserted | Edited | Read,
           [](const InspectionRow &r) { return r.hotovo ? dateOrNull(r.datump) : QVariant(); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.datump = s.date(c); }},
    Column{"POZN", Inserted | Edited | Read, [](const InspectionRow &r) { return textOrNull(r.pozn); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.pozn = s.text(c); },
           "Poznámka ke kontrole"},
};

QString columnName(const Column &column)
{
    return QString::fromLatin1(column.name);
}

QVariantList boundValues(const InspectionRow &row, Use use)
{
    QVariantList values;
    for (const Column &column : columns) {
        if (column.use & use)
            values.append(column.bound(row));
    }
    return values;
}

QString insertSql()
{
    QStringList names;
    QStringList marks;
    for (const Column &column : columns) {
        if (column.use & Inserted) {
            names.append(columnName(column));
            marks.append(QStringLiteral("?"));
        }
    }
    return QStringLiteral("insert into OPRAVY (%1) values (%2) returning MAININDEX")
        .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// The inserts of `count` rows as one EXECUTE BLOCK that hands back their keys (K0, K1,
// ...) as its one row: a block with outputs is read as a query, which runs every insert on
// fetching that row. Bit i of perRowColumns set: the i-th inserted column takes one parameter per row
// (R<row>_<i>); otherwise one parameter (C<i>) serves every row. The parameters come in
// the order insertBlockValues binds them: the shared ones, then each row's.
QString insertBlockSql(qsizetype count, unsigned perRowColumns)
{
    QStringList names;
    QStringList shared;
    QStringList perRow;
    QStringList keys;
    QStringList inserts;
    for (qsizetype row = 0; row < count; ++row) {
        QStringList values;
        int index = 0;
        for (const Column &column : columns) {
            if (!(column.use & Inserted))
                continue;
            const QString type = QStringLiteral(" type of column OPRAVY.%1 = ?").arg(columnName(column));
            if (perRowColumns & (1U << index)) {
                const QString name = QStringLiteral("R%1_%2").arg(row).arg(index);
                perRow.append(name + type);
                values.append(QLatin1Char(':') + name);
            } else {
                const QString name = QStringLiteral("C%1").arg(index);
                if (row == 0)
                    shared.append(name + type);
                values.append(QLatin1Char(':') + name);
            }
            if (row == 0)
                names.append(columnName(column));
            ++index;
        }
        keys.append(QStringLiteral("K%1 type of column OPRAVY.MAININDEX").arg(row));
        inserts.append(QStringLiteral("insert into OPRAVY (%1) values (%2) returning MAININDEX into :K%3;")
                           .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")))
                           .arg(row));
    }
    return QStringLiteral("execute block (%1) returns (%2) as begin\n%3\nsuspend;\nend")
        .arg((shared + perRow).join(QStringLiteral(", ")), keys.join(QStringLiteral(", ")),
             inserts.join(QLatin1Char('\n')));
}

// The inserted columns whose value differs between the rows, as the bits of insertBlockSql.
unsigned perRowColumns(const QList<QVariantList> &values)
{
    unsigned mask = 0;
    for (const QVariantList &row : values) {
        for (int index = 0; index < int(row.size()); ++index) {
            if (row.at(index) != values.first().at(index))
                mask |= 1U << index;
        }
    }
    return mask;
}

QString failureText(const db::DbError &error)
{
    return insertFailureText() + QStringLiteral("\n\n") + error.message();
}

const QString failureTitle = QStringLiteral("error");

} // namespace

QString inspectionColumns(const QString &alias)
{
    QStringList names;
    for (const Column &column : columns) {
        if (column.use & Read)
            names.append(alias + QLatin1Char('.') + columnName(column));
    }
    return names.join(QStringLiteral(", "));
}

InspectionRow readInspectionRow(const db::Statement &statement)
{
    InspectionRow row;
    for (const Column &column : columns) {
        if (column.use & Read)
            column.read(row, statement, columnName(column));
    }
    return row;
}

RecordFields inspectionEditFields(const InspectionRow &row)
{
    RecordFields fields;
    for (const Column &column : columns) {
        if (!(column.use & Edited))
            continue;
        if (column.caption) {
            fields.append({columnName(column), QString::fromUtf8(column.caption), column.bound(row)});
            continue;
        }
        RecordField &field = fields.last();
        QVariantList values =
            field.value.typeId() == QMetaType::QVariantList ? field.value.toList() : QVariantList{field.value};
        field.column += QLatin1Char(',') + columnName(column);
        field.value = values << column.bound(row);
    }
    return fields;
}

QString chainPositionText(int kontCnt)
{
    return kontCnt == 0 ? QStringLiteral("výchozí") : QString::number(kontCnt);
}

QString invariantBreach(const NovaKontrola &kontrola)
{
    if (!kontrola.datum.isValid())
        return QStringLiteral("Datum plánované kontroly musí být vyplněno.");
    if (kontrola.hotovo && !kontrola.datump.isValid())
        return QStringLiteral("Provedená kontrola musí mít datum provedení.");
    return {};
}

QString insertFailureText()
{
    return QStringLiteral("Chyba pri pridavani do databaze");
}

InspectionInsert::InspectionInsert(Session &session)
    : m_session(session)
{}

InspectionInsert::~InspectionInsert() = default;

int InspectionInsert::VlozitKontrolu(const NovaKontrola &kontrola)
{
    if (const QString breach = invariantBreach(kontrola); !breach.isEmpty()) {
        m_session.messages().notice(breach, QStringLiteral("Ursa"), Messages::Icon::Warning);
        return -1;
    }
    int key = -1;
    // The insert's failure has a title of its own ("error"), the one the planning run shows
    // for a refused insert too.
    const WorkOutcome outcome =
        runWork(m_session, "INSPECTION_INSERT", [&](db::Transaction &) { key = insertRow(kontrola); },
                {insertFailureText(), failureTitle});
    return written(outcome) ? key : -1;
}

int InspectionInsert::insertRow(const NovaKontrola &kontrola)
{
    db::Transaction &transaction = m_session.tMain();
    if (!m_statement)
        m_statement = std::make_unique<db::Statement>(transaction, insertSql());
    m_statement->bindAll(boundValues(kontrola, Inserted));
    m_statement->execute();
    const int key = m_statement->integer(0);
    m_statement->close();
    return key;
}

QList<int> InspectionInsert::insertRows(const QList<NovaKontrola> &rows)
{
    if (rows.isEmpty() || rows.size() > maxRowsPerStatement)
        throw std::invalid_argument("insertRows takes 1 to maxRowsPerStatement rows");
    QList<QVariantList> values;
    values.reserve(rows.size());
    for (const NovaKontrola &row : rows)
        values.append(boundValues(row, Inserted));
    const unsigned perRow = perRowColumns(values);
    QVariantList bound;
    for (int index = 0; index < int(values.first().size()); ++index) {
        if (!(perRow & (1U << index)))
            bound.append(values.first().at(index));
    }
    for (const QVariantList &row : std::as_const(values)) {
        for (int index = 0; index < int(row.size()); ++index) {
            if (perRow & (1U << index))
                bound.append(row.at(index));
        }
    }
    db::Statement &statement = block(rows.size(), perRow);
    statement.bindAll(bound);
    statement.execute();
    QList<int> keys;
    keys.reserve(rows.size());
    for (int row = 0; row < int(rows.size()); ++row)
        keys.append(statement.integer(row));
    statement.close();
    return keys;
}

db::Statement &InspectionInsert::block(qsizetype count, unsigned perRowColumns)
{
    std::unique_ptr<db::Statement> &statement = m_blocks[{count, perRowColumns}];
    if (!statement)
        statement = std::make_unique<db::Statement>(m_session.tMain(), insertBlockSql(count, perRowColumns));
    return *statement;
}

void InspectionInsert::showFailure(const db::DbError &error)
{
    m_session.messages().notice(failureText(error), failureTitle, Messages::Icon::Error);
}

int VlozitKontrolu(Session &session, const NovaKontrola &kontrola)
{
    return InspectionInsert(session).VlozitKontrolu(kontrola);
}

} // namespace ursa
