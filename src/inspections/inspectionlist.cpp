#include "inspections/inspectionlist.h"

#include "inspections/inspectionfilterconditions.h"

#include <QStringList>

namespace ursa {

FiltrKontrol FiltrKontrol::unfiltered(InspectionListMode mode)
{
    FiltrKontrol filter;
    filter.mode = mode;
    filter.sortColumn = mode == InspectionListMode::Planned ? QStringLiteral("DATUM") : QStringLiteral("DATUMP");
    return filter;
}

QList<FieldDef> inspectionListFields()
{
    using T = FieldType;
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

InspectionQuery SestavitDotazKontrol(const FiltrKontrol &filter)
{
    QStringList lines = {
        QStringLiteral("select"),
        QStringLiteral("opravy.datum DATUM,"),
        QStringLiteral("opravy.datump DATUMP,"),
        QStringLiteral("opravy.mainindex MAININDEX,"),
        QStringLiteral("opravy.pozn POZN,"),
        QStringLiteral("opravy.hotovo HOTOVO,"),
        QStringLiteral("opravy.sloucits SLOUCITS,"),
        QStringLiteral("opravy.autogener AUTOGENER,"),
        QStringLiteral("opravy.cena CENA,"),
        QStringLiteral("systemy.nazev SYSTEM,"),
        QStringLiteral("typysys.zkratka TYPSYS,"),
        QStringLiteral("typyopr.zkratka TYPOPRAVY,"),
        QStringLiteral("prac.pracovnik PRACOVNIK,"),
        QStringLiteral("pasma.zkratka PASMO,"),
        QStringLiteral("objekty.adresa1 ADR1,"),
        QStringLiteral("objekty.adresa2 ADR2,"),
        QStringLiteral("objekty.adresa3 ADR3,"),
        QStringLiteral("objekty.kontosoba KONTOSOBA,"),
        QStringLiteral("objekty.tel TEL,"),
        QStringLiteral("objekty.gsm GSM,"),
        QStringLiteral("objekty.smlouva SMLOUVA,"),
        QStringLiteral("objekty.nazev OBJEKT,"),
        QStringLiteral("sysobj.popis POPIS,"),
        QStringLiteral("sysobj.poslplan POSLPLAN,"),
        QStringLiteral("sysobj.mainindex SYSOBJ,"),
        QStringLiteral("objekty.mainindex idxObjekt,"),
        QStringLiteral("zakaznic.mainindex idxZakaznik,"),
        QStringLiteral("zakaznic.nazev ZAKAZNIK,"),
        QStringLiteral("zakaznic.adresa1 ZADR1,"),
        QStringLiteral("zakaznic.adresa2 ZADR2,"),
        QStringLiteral("zakaznic.adresa3 ZADR3,"),
        QStringLiteral("zakaznic.ico ZICO"),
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
    InspectionQuery query;
    // The state condition stays outside the bracket, so inverting keeps the list's kind.
    lines << QStringLiteral(" and opravy.hotovo = %1").arg(filter.mode == InspectionListMode::Performed ? 1 : 0);
    lines << (filter.invert ? QStringLiteral(" and not ( 1=1 ") : QStringLiteral(" and (1=1 "));
    const QString dateColumn =
        filter.mode == InspectionListMode::Performed ? QStringLiteral("opravy.datump") : QStringLiteral("opravy.datum");
    for (const FilterCondition id : queryConditionOrder()) {
        const FilterConditionDef &condition = filterCondition(id);
        const QString line = QString::fromUtf8(condition.queryLine);
        if (condition.key) {
            const int key = filter.*condition.key;
            if (key == -1)
                continue;
            lines << line;
            query.values << key;
        } else if (condition.date) {
            const QDate date = filter.*condition.date;
            if (!date.isValid())
                continue;
            lines << line.arg(dateColumn);
            query.values << date;
        } else if (filter.*condition.flag) {
            lines << line;
        }
    }
    lines << QStringLiteral(") ");
    const QString sort =
        filter.sortColumn == QLatin1String("DATUMP") ? QStringLiteral("DATUMP") : QStringLiteral("DATUM");
    lines << QStringLiteral("order by %1, OBJEKT").arg(sort);
    query.sql = lines.join(QLatin1Char('\n'));
    return query;
}

} // namespace ursa
