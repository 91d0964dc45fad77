/*
 * Loads the inspection wizard's three pick lists (all customers, a customer's enabled objects, an
 * object's installed systems that are not disabled) into in-memory tables. Each loader hands its
 * select and bound values to loadPositioned, which runs it in the caller's transaction, copies the
 * rows and reports whether the preselected key became the current row. The field lists give the
 * columns of the customer and system tables, matching the selected column names.
 */
#include "inspections/inspectionwizardlists.h"

#include "platform/db/statement.h"

namespace ursa {

namespace {

bool loadPositioned(db::Transaction &transaction, MemoryTable &list, const QString &sql, const QVariantList &values,
                    int preselected)
{
    db::Statement statement(transaction, sql);
    statement.bindAll(values);
    statement.execute();
    // The statement is prepared, run and closed on each call, so nothing is kept between loads.
    list.copyRows(statement, preselected, false);
    statement.close();
    // With no key asked for (below 1) or no rows, the current row is left where copyRows put it
    // and false is returned.
    if (preselected < 1 || list.isEmpty())
        return false;
    if (list.current(QStringLiteral("MAININDEX")).toInt() == preselected)
        return true;
    // A key not in the list moves to the last row: preselected 42 missing from a three-row list
    // leaves row index 2 current and returns false.
    list.setCurrentRow(list.size() - 1);
    return false;
}

} // namespace

QList<FieldDef> wizardCustomerFields()
{
    using T = FieldType;
    return {{QStringLiteral("MAININDEX"), T::Integer},
            {QStringLiteral("NAZEV"), T::Text, 64},
            {QStringLiteral("ADRESA1"), T::Text, 64},
            {QStringLiteral("ADRESA2"), T::Text, 64},
            {QStringLiteral("ADRESA3"), T::Text, 64}};
}

QList<FieldDef> wizardSystemFields()
{
    using T = FieldType;
    // Names follow the aliases of loadInstalledSystems' select; TXTSYSTEM is the system's name
    // from SYSTEMY.
    return {{QStringLiteral("MAININDEX"), T::Integer},  {QStringLiteral("OBJEKT"), T::Integer},
            {QStringLiteral("SYSTEM"), T::Integer},     {QStringLiteral("UVEDENI"), T::Date},
            {QStringLiteral("PERKONTROL"), T::Integer}, {QStringLiteral("PERREVIZI"), T::Integer},
            {QStringLiteral("JEDNOTKY"), T::Integer},   {QStringLiteral("CENA"), T::Money},
            {QStringLiteral("POSLPLAN"), T::Integer},   {QStringLiteral("POPIS"), T::Text, 2048},
            {QStringLiteral("DISABLED"), T::Integer},   {QStringLiteral("PLANOVAT"), T::Integer},
            {QStringLiteral("TXTSYSTEM"), T::Text, 16}};
}

bool loadAllCustomers(db::Transaction &transaction, MemoryTable &list, int preselected)
{
    return loadPositioned(
        transaction, list,
        QStringLiteral("select MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3 from ZAKAZNIC order by NAZEV"), {},
        preselected);
}

bool loadActiveObjects(db::Transaction &transaction, MemoryTable &list, int customer, int preselected)
{
    return loadPositioned(transaction, list,
                          QStringLiteral("select MAININDEX, NAZEV, ADRESA1, ADRESA2, ADRESA3 from OBJEKTY "
                                         "where ZAKAZNIK = ? and ENABLED=1 order by NAZEV"),
                          {customer}, preselected);
}

bool loadInstalledSystems(db::Transaction &transaction, MemoryTable &list, int object, int preselected)
{
    // The join on SYSTEMY gives the name the list is ordered by; systems with DISABLED other than
    // 0 are left out.
    return loadPositioned(
        transaction, list,
        QStringLiteral("select SO.MAININDEX as MAININDEX, SO.OBJEKT as OBJEKT, SO.SYSTEM as SYSTEM, SO.UVEDENI as "
                       "UVEDENI, SO.PERKONTROL as PERKONTROL, SO.PERREVIZI as PERREVIZI, SO.JEDNOTKY as JEDNOTKY, "
                       "SO.CENA as CENA, SO.POSLPLAN as POSLPLAN, SO.POPIS as POPIS, SO.DISABLED as DISABLED, "
                       "SO.PLANOVAT as PLANOVAT, SY.NAZEV as TXTSYSTEM from SYSOBJ SO, SYSTEMY SY "
                       "where SY.MAININDEX=SO.SYSTEM and SO.DISABLED=0 and SO.OBJEKT=? order by SY.NAZEV"),
        {object}, preselected);
}

} // namespace ursa
