/*
 * Builds the SQL text and bound values of the inspection list queries. filteredRows writes the
 * shared body: the nine-table join, the done-state test and a bracket with one line for each set
 * condition, in queryConditionOrder, collecting one value for each key or date line. The list,
 * key, calendar and price-sum queries each put their own select list in front, and all but the sum
 * add an order by behind. inspectionRowsSql joins the tables without any filter and picks rows by
 * key. listColumns must stay in step with inspectionListFields position by position, because the
 * list rows are read by that order.
 */
#include "inspections/inspectionlist.h"

#include "inspections/inspectionfilterconditions.h"

#include <QStringList>

namespace ursa {

FiltrKontrol FiltrKontrol::unfiltered(InspectionListMode mode)
{
    FiltrKontrol filter;
    filter.mode = mode;
    // The planned list sorts by DATUM and the performed list by DATUMP.
    filter.sortColumn = mode == InspectionListMode::Planned ? QStringLiteral("DATUM") : QStringLiteral("DATUMP");
    return filter;
}

QList<FieldDef> inspectionListFields()
{
    using T = FieldType;
    // Each name here is an alias from listColumns at the same position; for example entry 8,
    // SYSTEM, is "systemy.nazev SYSTEM".
    return {
        {QStringLiteral("DATUM"), T::Date},         {QStringLiteral("DATUMP"), T::Date},
        {QStringLiteral("MAININDEX"), T::Integer},  {QStringLiteral("POZN"), T::Text, 2048},
        {QStringLiteral("HOTOVO"), T::Boolean},     {QStringLiteral("SLOUCITS"), T::Integer},
        {QStringLiteral("AUTOGENER"), T::Boolean},  {QStringLiteral("CENA"), T::Money},
        {QStringLiteral("SYSTEM"), T::Text, 16},    {QStringLiteral("TYPSYS"), T::Text, 8},
        {QStringLiteral("TYPOPRAVY"), T::Text, 8},  {QStringLiteral("PRACOVNIK"), T::Text, 32},
        {QStringLiteral("PASMO"), T::Text, 8},      {QStringLiteral("ADR1"), T::Text, 64},
        {QStringLiteral("ADR2"), T::Text, 64},      {QStringLiteral("ADR3"), T::Text, 64},
        {QStringLiteral("KONTOSOBA"), T::Text, 64}, {QStringLiteral("TEL"), T::Text, 64},
        {QStringLiteral("GSM"), T::Text, 64},       {QStringLiteral("SMLOUVA"), T::Boolean},
        {QStringLiteral("OBJEKT"), T::Text, 64},    {QStringLiteral("POPIS"), T::Text, 2048},
        {QStringLiteral("POSLPLAN"), T::Integer},   {QStringLiteral("SYSOBJ"), T::Integer},
        {QStringLiteral("idxObjekt"), T::Integer},  {QStringLiteral("idxZakaznik"), T::Integer},
        {QStringLiteral("ZAKAZNIK"), T::Text, 64},  {QStringLiteral("ZADR1"), T::Text, 64},
        {QStringLiteral("ZADR2"), T::Text, 64},     {QStringLiteral("ZADR3"), T::Text, 64},
        {QStringLiteral("ZICO"), T::Text, 16},
    };
}

QList<ColumnDef> inspectionListColumns(InspectionListMode mode, bool prices)
{
    // The planned grid shows the zone (PASMO) and never a price. The performed grid has no zone
    // and gains CENA only with prices, giving 7 columns.
    if (mode == InspectionListMode::Planned)
        return {{QStringLiteral("DATUM"), QStringLiteral("Datum"), 92},
                {QStringLiteral("ZAKAZNIK"), QStringLiteral("Zákazník"), 160},
                {QStringLiteral("OBJEKT"), QStringLiteral("Objekt"), 140},
                {QStringLiteral("SYSTEM"), QStringLiteral("Systém"), 110},
                {QStringLiteral("TYPOPRAVY"), QStringLiteral("Typ"), 60},
                {QStringLiteral("PASMO"), QStringLiteral("Pásmo"), 60},
                {QStringLiteral("PRACOVNIK"), QStringLiteral("Pracovník"), 110}};
    QList<ColumnDef> columns = {{QStringLiteral("DATUMP"), QStringLiteral("Datum"), 92},
                                {QStringLiteral("ZAKAZNIK"), QStringLiteral("Zákazník"), 160},
                                {QStringLiteral("OBJEKT"), QStringLiteral("Objekt"), 140},
                                {QStringLiteral("SYSTEM"), QStringLiteral("Systém"), 110},
                                {QStringLiteral("TYPOPRAVY"), QStringLiteral("Typ"), 60},
                                {QStringLiteral("PRACOVNIK"), QStringLiteral("Pracovník"), 110}};
    if (prices)
        columns << ColumnDef{QStringLiteral("CENA"), QStringLiteral("Cena"), 80};
    return columns;
}

namespace {

// The columns of inspectionListFields(), in their order.
const QStringList &listColumns()
{
    // Built once, on first use. Each entry is "table.column ALIAS", and the alias is the field
    // name the rows are read by.
    static const QStringList columns = {
        QStringLiteral("opravy.datum DATUM"),
        QStringLiteral("opravy.datump DATUMP"),
        QStringLiteral("opravy.mainindex MAININDEX"),
        QStringLiteral("opravy.pozn POZN"),
        QStringLiteral("opravy.hotovo HOTOVO"),
        QStringLiteral("opravy.sloucits SLOUCITS"),
        QStringLiteral("opravy.autogener AUTOGENER"),
        QStringLiteral("opravy.cena CENA"),
        QStringLiteral("systemy.nazev SYSTEM"),
        QStringLiteral("typysys.zkratka TYPSYS"),
        QStringLiteral("typyopr.zkratka TYPOPRAVY"),
        QStringLiteral("prac.pracovnik PRACOVNIK"),
        QStringLiteral("pasma.zkratka PASMO"),
        QStringLiteral("objekty.adresa1 ADR1"),
        QStringLiteral("objekty.adresa2 ADR2"),
        QStringLiteral("objekty.adresa3 ADR3"),
        QStringLiteral("objekty.kontosoba KONTOSOBA"),
        QStringLiteral("objekty.tel TEL"),
        QStringLiteral("objekty.gsm GSM"),
        QStringLiteral("objekty.smlouva SMLOUVA"),
        QStringLiteral("objekty.nazev OBJEKT"),
        QStringLiteral("sysobj.popis POPIS"),
        QStringLiteral("sysobj.poslplan POSLPLAN"),
        QStringLiteral("sysobj.mainindex SYSOBJ"),
        QStringLiteral("objekty.mainindex idxObjekt"),
        QStringLiteral("zakaznic.mainindex idxZakaznik"),
        QStringLiteral("zakaznic.nazev ZAKAZNIK"),
        QStringLiteral("zakaznic.adresa1 ZADR1"),
        QStringLiteral("zakaznic.adresa2 ZADR2"),
        QStringLiteral("zakaznic.adresa3 ZADR3"),
        QStringLiteral("zakaznic.ico ZICO"),
    };
    return columns;
}

// The tables of a list row and the joins between them.
QStringList joinedTables()
{
    // The tables are joined by equality tests in the where clause, so an inspection lacking any
    // linked row is absent from every list. The last line has no trailing "and", so every
    // following line must begin with " and".
    return {
        QStringLiteral("from opravy, sysobj, systemy, objekty, typysys, typyopr, pasma, prac, zakaznic"),
        QStringLiteral("where"),
        QStringLiteral("sysobj.mainindex = opravy.sysobj and"),
        QStringLiteral("systemy.mainindex = sysobj.system and"),
        QStringLiteral("sysobj.objekt = objekty.mainindex and"),
        QStringLiteral("typysys.mainindex = systemy.typ and"),
        QStringLiteral("pasma.mainindex = objekty.pasmo and"),
        QStringLiteral("prac.mainindex = opravy.pracovnik and"),
        QStringLiteral("typyopr.mainindex = opravy.typ and"),
        QStringLiteral("zakaznic.mainindex = objekty.zakaznik"),
    };
}

bool sortsByPerformedDate(const FiltrKontrol &filter)
{
    // Only the exact text "DATUMP" counts as the performed date; any other sort column sorts by
    // the planned date.
    return filter.sortColumn == QLatin1String("DATUMP");
}

QString sortDateColumn(const FiltrKontrol &filter)
{
    return sortsByPerformedDate(filter) ? QStringLiteral("opravy.datump") : QStringLiteral("opravy.datum");
}

// The joins and the filter's conditions, with the values they bind.
InspectionQuery filteredRows(const FiltrKontrol &filter)
{
    InspectionQuery query;
    QStringList lines = joinedTables();
    // The state condition stays outside the bracket, so inverting keeps the list's kind.
    lines << QStringLiteral(" and opravy.hotovo = %1").arg(filter.mode == InspectionListMode::Performed ? 1 : 0);
    // The always-true "1=1" gives the bracket a body even with no condition set. Inverted with
    // nothing set, "not ( 1=1 )" leaves the list empty.
    lines << (filter.invert ? QStringLiteral(" and not ( 1=1 ") : QStringLiteral(" and (1=1 "));
    // The date conditions follow the list's kind, whereas sortDateColumn follows the filter's sort
    // column.
    const QString dateColumn =
        filter.mode == InspectionListMode::Performed ? QStringLiteral("opravy.datump") : QStringLiteral("opravy.datum");
    for (const FilterCondition id : queryConditionOrder()) {
        const FilterConditionDef &condition = filterCondition(id);
        const QString line = QString::fromUtf8(condition.queryLine);
        // The kind of line is chosen by which member pointer the definition sets. Values are
        // appended in the order their lines are written, so they stay in step with the text.
        if (condition.key) {
            const int key = filter.*condition.key;
            // Only -1 means no condition; any other key, 0 included, writes its line and is bound.
            if (key == -1)
                continue;
            lines << line;
            query.values << key;
        } else if (condition.date) {
            const QDate date = filter.*condition.date;
            if (!date.isValid())
                continue;
            // %1 in the date line becomes the kind's date column, for example opravy.datum on the
            // planned list.
            lines << line.arg(dateColumn);
            query.values << date;
        } else if (filter.*condition.flag) {
            lines << line;
        }
    }
    lines << QStringLiteral(") ");
    query.sql = lines.join(QLatin1Char('\n'));
    return query;
}

} // namespace

InspectionQuery SestavitDotazKontrol(const FiltrKontrol &filter)
{
    InspectionQuery query = filteredRows(filter);
    // Ties on a date are ordered by the OBJEKT alias, the object name.
    const QString sort = sortsByPerformedDate(filter) ? QStringLiteral("DATUMP") : QStringLiteral("DATUM");
    query.sql = QStringLiteral("select\n") + listColumns().join(QStringLiteral(",\n")) + QLatin1Char('\n') + query.sql
                + QStringLiteral("\norder by %1, OBJEKT").arg(sort);
    return query;
}

InspectionQuery inspectionKeyQuery(const FiltrKontrol &filter, const QDate &from)
{
    InspectionQuery query = filteredRows(filter);
    const QString date = sortDateColumn(filter);
    query.sql = QStringLiteral("select opravy.mainindex\n") + query.sql;
    if (from.isValid()) {
        // The "from" test comes after the bracket, so its value is bound after the filter's. With
        // a customer and a date-from condition it binds customer, date, from.
        query.sql += QStringLiteral("\n and %1 >= ?").arg(date);
        query.values << from;
    }
    // The key last: rows of one day and object keep one order from query to query.
    query.sql += QStringLiteral("\norder by %1, objekty.nazev, opravy.mainindex").arg(date);
    return query;
}

// Selects by key only, so neither the done state nor any filter condition applies. Three keys give
// "in (?,?,?)".
QString inspectionRowsSql(qsizetype keyCount)
{
    QStringList marks;
    for (qsizetype i = 0; i < keyCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("select\n") + listColumns().join(QStringLiteral(",\n")) + QLatin1Char('\n')
           + joinedTables().join(QLatin1Char('\n')) + QStringLiteral("\n and opravy.mainindex in (")
           + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

InspectionQuery calendarVisitQuery(const FiltrKontrol &filter)
{
    // The calendar orders by the planned date whatever the list's kind or sort column is.
    InspectionQuery query = filteredRows(filter);
    // Only what a visit shows: the calendar's query sorts no wide column.
    query.sql = QStringLiteral(
                    "select opravy.mainindex, opravy.datum, opravy.pracovnik, prac.pracovnik, objekty.nazev,\n"
                    "typysys.nazev, zakaznic.nazev, systemy.nazev, typyopr.zkratka, objekty.smlouva, typysys.zkratka\n")
                + query.sql + QStringLiteral("\norder by opravy.datum, objekty.nazev, opravy.mainindex");
    return query;
}

InspectionQuery inspectionPriceSumQuery(const FiltrKontrol &filter)
{
    InspectionQuery query = filteredRows(filter);
    // No order by: the query yields one sum over the filtered rows.
    query.sql = QStringLiteral("select sum(opravy.cena)\n") + query.sql;
    return query;
}

} // namespace ursa
