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

namespace ursa {

namespace {

// How a statement treats one column of the table.
enum Use {
    Inserted = 1, // the insert writes it
    Edited = 2,   // the editing dialog's update writes it
    Read = 4,     // the editing dialog reads it
};

// One column of an OPRAVY row: its name, where it is used, the value bound for it and
// how it is read back. The update writes "COLUMN = <edited>" (a bound value by default).
struct Column
{
    const char *name;
    int use;
    QVariant (*bound)(const InspectionRow &row);
    void (*read)(InspectionRow &row, const db::Statement &statement, const QString &column);
    const char *edited = "?";
};

const std::array columns = {
    Column{"SYSOBJ", Inserted | Read, [](const InspectionRow &r) { return QVariant(r.sysobj); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.sysobj = s.integer(c); }},
    Column{"DATUM", Inserted | Edited | Read, [](const InspectionRow &r) { return dateOrNull(r.datum); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.datum = s.date(c); }},
    Column{"PRACOVNIK", Inserted | Edited | Read, [](const InspectionRow &r) { return QVariant(r.pracovnik); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.pracovnik = s.integer(c); }},
    // An automatic row keeps its type: the update leaves TYP as it is for AUTOGENER = 1.
    Column{"TYP", Inserted | Edited | Read, [](const InspectionRow &r) { return QVariant(r.typ); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.typ = s.integer(c); },
           "case when AUTOGENER = 1 then TYP else ? end"},
    Column{"CENA", Inserted | Edited | Read,
           [](const InspectionRow &r) { return r.cena ? QVariant::fromValue(*r.cena) : QVariant(); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) {
               r.cena = s.isNull(c) ? std::nullopt : std::optional<Money>(s.money(c));
           }},
    Column{"AUTOGENER", Inserted | Read, [](const InspectionRow &r) { return QVariant(flagValue(r.autogener)); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.autogener = s.integer(c) == 1; }},
    Column{"KONT_CNT", Inserted | Read, [](const InspectionRow &r) { return QVariant(r.kont_cnt); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.kont_cnt = s.integer(c); }},
    // Merging of inspections is not used: a new row is never merged.
    Column{"SLOUCITS", Inserted, [](const InspectionRow &) { return QVariant(0); }, nullptr},
    Column{"HOTOVO", Inserted | Edited | Read, [](const InspectionRow &r) { return QVariant(flagValue(r.hotovo)); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.hotovo = s.integer(c) == 1; }},
    Column{"DATUMP", Inserted | Edited | Read,
           [](const InspectionRow &r) { return r.hotovo ? dateOrNull(r.datump) : QVariant(); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.datump = s.date(c); }},
    Column{"POZN", Inserted | Edited | Read, [](const InspectionRow &r) { return textOrNull(r.pozn); },
           [](InspectionRow &r, const db::Statement &s, const QString &c) { r.pozn = s.text(c); }},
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

QString inspectionUpdateSql()
{
    QStringList assignments;
    for (const Column &column : columns) {
        if (column.use & Edited)
            assignments.append(columnName(column) + QStringLiteral(" = ") + QString::fromLatin1(column.edited));
    }
    return QStringLiteral("update OPRAVY set %1 where MAININDEX = ?").arg(assignments.join(QStringLiteral(", ")));
}

QVariantList inspectionUpdateValues(const InspectionRow &row, int key)
{
    return boundValues(row, Edited) << key;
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

void InspectionInsert::showFailure(const db::DbError &error)
{
    m_session.messages().notice(failureText(error), failureTitle, Messages::Icon::Error);
}

int VlozitKontrolu(Session &session, const NovaKontrola &kontrola)
{
    return InspectionInsert(session).VlozitKontrolu(kontrola);
}

} // namespace ursa
