/*
 * Reads how an installed system is named and lists its inspections. SystemDescriber prepares one
 * statement over SYSOBJ with outer joins and re-binds it for each key. describeSystem runs one
 * such description in its own read scope and commits it. path() joins the names read into
 * "customer / object / system". The inspection table pairs a fixed four-field layout, showing only
 * date and type, with a loader that fills it for one system.
 */
#include "inspections/systemdescription.h"

#include "data/memorytable.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

QString SystemDescription::path() const
{
    const auto orKey = [this](const QString &name) {
        // Each empty name is replaced on its own. For example, system 42 with no object row reads
        // "Z / (systém č. 42) / S".
        return name.isEmpty() ? QStringLiteral("(systém č. %1)").arg(key) : name;
    };
    return orKey(zakaznik) + QStringLiteral(" / ") + orKey(objekt) + QStringLiteral(" / ") + orKey(system);
}

namespace {

// Outer joins, so that a system whose object or catalogue row is missing is still named.
const char *const describeSql =
    "select Z.NAZEV as ZAKAZNIK, O.NAZEV as OBJEKT, S.NAZEV as SYSTEMNAZEV, SO.PERKONTROL as PKONTROL, "
    "J.TEXT as JTEXT "
    "from SYSOBJ SO "
    "left join OBJEKTY O on O.MAININDEX = SO.OBJEKT "
    "left join ZAKAZNIC Z on Z.MAININDEX = O.ZAKAZNIK "
    "left join SYSTEMY S on S.MAININDEX = SO.SYSTEM "
    "left join JEDNOTKY J on J.MAININDEX = SO.JEDNOTKY "
    "where SO.MAININDEX = ?";

} // namespace

SystemDescriber::SystemDescriber(db::Transaction &transaction)
    : m_statement(std::make_unique<db::Statement>(transaction, QString::fromLatin1(describeSql)))
{}

SystemDescriber::~SystemDescriber() = default;

SystemDescription SystemDescriber::describe(int sysobj)
{
    db::Statement &statement = *m_statement;
    statement.bind(0, sysobj);
    statement.execute();
    SystemDescription description;
    description.key = sysobj;
    // With no row for the key, the names stay empty and perKontrol stays 0, so path() shows the
    // key in all three places.
    if (statement.hasRow()) {
        description.zakaznik = statement.text(0);
        description.objekt = statement.text(1);
        description.system = statement.text(2);
        description.perKontrol = statement.integer(3);
        description.jednotky = statement.text(4);
    }
    // Closed after each call so that the same prepared statement can run again for the next key.
    statement.close();
    return description;
}

SystemDescription describeSystem(db::ReadScope reading, int sysobj)
{
    db::Transaction &transaction = reading;
    const SystemDescription description = SystemDescriber(transaction).describe(sysobj);
    reading.commit();
    return description;
}

MemoryTable *createSystemInspectionsTable(QObject *parent)
{
    auto *table = new MemoryTable({{QStringLiteral("DATUM"), FieldType::Date},
                                   {QStringLiteral("NAZEV"), FieldType::Text, 64},
                                   {QStringLiteral("KONT_CNT"), FieldType::Integer},
                                   {QStringLiteral("POZN"), FieldType::Text, 2048}},
                                  parent);
    table->setColumns({{QStringLiteral("DATUM"), QStringLiteral("Datum"), 80},
                       {QStringLiteral("NAZEV"), QStringLiteral("Typ kontroly"), 200}});
    return table;
}

void loadSystemInspections(db::Transaction &transaction, int sysobj, MemoryTable &table)
{
    // An inner join with TYPYOPR, so an inspection whose type row is missing is not listed.
    // Inspections on the same date follow MAININDEX.
    table.reload(transaction,
                 QStringLiteral("select OP.DATUM, TOP.NAZEV, OP.KONT_CNT, OP.POZN\n"
                                "from OPRAVY OP, TYPYOPR TOP\n"
                                "where\n"
                                "  OP.SYSOBJ = ?\n"
                                "  and TOP.MAININDEX = OP.TYP\n"
                                "order by OP.DATUM, OP.MAININDEX;"),
                 0, {sysobj});
}

} // namespace ursa
