/*
 * Describes every code list page as data: a caption, two object names, the SELECT that loads the
 * rows, the fields of a record, and the columns shown with their captions and widths.
 * codeListPageDefinitions() builds a new map keyed by CodeList on each call, and
 * usersPageDefinition() describes the users page outside that map. The anonymous helpers only
 * shorten the field and column entries; the order of the fields gives each field its index in a
 * Record.
 */
#include "codelists/codelistpages.h"

namespace ursa {

namespace {

using T = FieldType;

// The integer key MAININDEX, which every definition here lists as its first field, at index 0.
FieldDef key()
{
    return {QStringLiteral("MAININDEX"), T::Integer};
}

// A text field whose third member is the size passed in, as in the literal PCOTXT entry below.
FieldDef text(const char *name, int size)
{
    return {QString::fromLatin1(name), T::Text, size};
}

// An integer field, with no size given.
FieldDef integer(const char *name)
{
    return {QString::fromLatin1(name), T::Integer};
}

// Width is 0 unless given; each definition here leaves its last column at 0.
ColumnDef column(const char *field, const QString &caption, int width = 0)
{
    return {QString::fromLatin1(field), caption, width};
}

} // namespace

QMap<CodeList, CodeListPage::Definition> codeListPageDefinitions()
{
    QMap<CodeList, CodeListPage::Definition> pages;
    // The join puts the unit's TEXT beside each degree as TXTJEDNOTKY, the last field and the
    // "Jednotka" column; a degree whose JEDNOTKY matches no JEDNOTKY row drops out of the list.
    // JEDNOTKY1 is loaded but shown in no column.
    pages.insert(
        CodeList::SecurityDegrees,
        {QStringLiteral("Stupně zabezpečení"),
         QStringLiteral("GroupKategorie"),
         QStringLiteral("tabKategorie"),
         QStringLiteral("select KATEGOR.*, JEDNOTKY.TEXT as TXTJEDNOTKY from KATEGOR, JEDNOTKY "
                        "where JEDNOTKY.MAININDEX=KATEGOR.JEDNOTKY order by ZKRATKA"),
         {key(), text("NAZEV", 64), text("ZKRATKA", 8), integer("PERIODAKON"), integer("PERIODAREV"),
          integer("PRVNIKONT"), integer("JEDNOTKY"), integer("JEDNOTKY1"), text("TXTJEDNOTKY", 8)},
         {column("ZKRATKA", QStringLiteral("Zkratka"), 70), column("NAZEV", QStringLiteral("Název"), 200),
          column("PERIODAKON", QStringLiteral("Per. kontrol"), 80),
          column("TXTJEDNOTKY", QStringLiteral("Jednotka"), 70), column("PERIODAREV", QStringLiteral("Per. revizí"))}});
    pages.insert(CodeList::SystemTypes,
                 {QStringLiteral(" Typy systémů "),
                  QStringLiteral("GroupTypySys"),
                  QStringLiteral("tabTypySys"),
                  QStringLiteral("select *  from TYPYSYS order by ZKRATKA"),
                  {key(), text("NAZEV", 64), text("ZKRATKA", 8)},
                  {column("ZKRATKA", QStringLiteral("Zkratka"), 80), column("NAZEV", QStringLiteral("Popis"))}});
    // The only definition here with a hook, its seventh member: the hook writes PCOTXT, field 8,
    // from ALLOW_PCO, field 5, so true gives "ano" and false "ne" in the PCO column. Reordering
    // the fields would break these indexes. The inner join also leaves out any system whose TYP
    // has no TYPYSYS row.
    CodeListPage::Definition systems{
        QStringLiteral(" Systémy "),
        QStringLiteral("GroupSystemy"),
        QStringLiteral("tabSystemy"),
        QStringLiteral("select SYSTEMY.*, TYPYSYS.ZKRATKA as TXTTYP from SYSTEMY, TYPYSYS "
                       "where SYSTEMY.TYP=TYPYSYS.MAININDEX order by SYSTEMY.NAZEV"),
        {key(),
         text("NAZEV", 64),
         integer("TYP"),
         text("POPIS", 128),
         {QStringLiteral("ENABLED"), T::Boolean},
         {QStringLiteral("ALLOW_PCO"), T::Boolean},
         integer("SUBSYS"),
         text("TXTTYP", 8),
         {QStringLiteral("PCOTXT"), T::Text, 8, true}},
        {column("NAZEV", QStringLiteral("Název"), 160), column("TXTTYP", QStringLiteral("Typ"), 60),
         column("PCOTXT", QStringLiteral("PCO"), 50), column("SUBSYS", QStringLiteral("Sub"), 50),
         column("POPIS", QStringLiteral("Popis"))},
        [](Record &record) { record[8] = record.at(5).toBool() ? QStringLiteral("ano") : QStringLiteral("ne"); }};
    pages.insert(CodeList::Systems, systems);
    pages.insert(CodeList::Zones,
                 {QStringLiteral("Přehled pásem"),
                  QStringLiteral("GroupPasma"),
                  QStringLiteral("tabPasma"),
                  QStringLiteral("select * from PASMA order by ZKRATKA"),
                  {key(), text("NAZEV", 64), text("ZKRATKA", 8)},
                  {column("ZKRATKA", QStringLiteral("Zkratka"), 80), column("NAZEV", QStringLiteral("Název"))}});
    // MAININDEX>0 keeps rows with key 0 or below out of the list; the monitoring firms below do
    // the same.
    pages.insert(CodeList::Technicians, {QStringLiteral(" Pracovníci "),
                                         QStringLiteral("GroupPrac"),
                                         QStringLiteral("tabPrac"),
                                         QStringLiteral("select * from PRAC where MAININDEX>0  order by PRACOVNIK"),
                                         {key(), text("PRACOVNIK", 64), {QStringLiteral("ENABLED"), T::Boolean}},
                                         {column("PRACOVNIK", QStringLiteral("Pracovník"))}});
    // Thirteen fields, but only the name, contact person and phone are shown as columns; the
    // others are still loaded with each record.
    pages.insert(
        CodeList::MonitoringFirms,
        {QStringLiteral(" Firmy provozující PCO "),
         QStringLiteral("GroupPco"),
         QStringLiteral("tabPco"),
         QStringLiteral("select * from PCO where MAININDEX>0 order by Nazev "),
         {key(), text("NAZEV", 64), text("TEL", 64), text("ADRESA1", 64), text("ADRESA2", 64), text("ADRESA3", 64),
          text("PSC", 5), text("KONTAKT", 64), text("FAX", 64), text("EMAIL", 64), text("WEB", 64), text("ICO", 16),
          text("DIC", 20)},
         {column("NAZEV", QStringLiteral("Název"), 200), column("KONTAKT", QStringLiteral("Kontaktní osoba"), 160),
          column("TEL", QStringLiteral("Telefon"))}});
    pages.insert(CodeList::InspectionTypes,
                 {QStringLiteral("Typy kontrol/oprav"),
                  QStringLiteral("GroupTypykon"),
                  QStringLiteral("tabTypykon"),
                  QStringLiteral("select *  from TYPYOPR order by ZKRATKA"),
                  {key(), text("NAZEV", 64), text("ZKRATKA", 8), text("DPH", 4)},
                  {column("ZKRATKA", QStringLiteral("Zkratka"), 80), column("NAZEV", QStringLiteral("Název"), 200),
                   column("DPH", QStringLiteral("DPH"))}});
    pages.insert(CodeList::ObjectTypes,
                 {QStringLiteral(" Typy objektů "),
                  QStringLiteral("GroupTypyObj"),
                  QStringLiteral("tabTypyObj"),
                  QStringLiteral("select * from TYPYOBJ order by ZKRATKA;"),
                  {key(), text("ZKRATKA", 8), text("POPIS", 64)},
                  {column("ZKRATKA", QStringLiteral("Zkratka"), 80), column("POPIS", QStringLiteral("Popis"))}});
    return pages;
}

// Not a key of the map: createUsersPage hands it to UsersPage. The join shows each user's level by
// its POPIS, and a user whose OPRAVNENI matches no LEVELS row is left out; names sort by the
// WIN_CZ collation, then by plain value for names that collate alike.
CodeListPage::Definition usersPageDefinition()
{
    return {QStringLiteral(" Uživatelé "),
            QStringLiteral("GroupUsers"),
            QStringLiteral("tabUsers"),
            QStringLiteral("select U.MAININDEX as MAININDEX, U.USERNAME as USERNAME, U.OPRAVNENI as OPRAVNENI,  "
                           "L.POPIS as POPIS from USERS U, LEVELS L where U.OPRAVNENI=L.MAININDEX "
                           "order by U.USERNAME collate WIN_CZ, U.USERNAME;"),
            {key(), text("USERNAME", 128), integer("OPRAVNENI"), text("POPIS", 32)},
            {column("USERNAME", QStringLiteral("Jméno"), 160), column("POPIS", QStringLiteral("Úroveň oprávnění"))}};
}

} // namespace ursa
