/*
 * Reads and writes the zones of one installed alarm system, the element placements in each zone
 * and the system's notes row, and checks the values that the zone and element dialogs give.
 * loadZones fills the table that createZoneTable makes and adds to each zone a summary built by
 * elementSummaries. UsedZoneNumbers is rebuilt from that table's ZONA column and feeds
 * zoneInputProblem. insertZone and updateZone write a ZoneInput whose placements with a key below
 * 1 are new. The assignment keys that zoneTypeChoices offers are the values these functions store
 * as a zone's TYP.
 */
#include "alarm/zones.h"

#include "alarm/savedrows.h"
#include "data/sqlvalues.h"
#include "platform/db/statement.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>

namespace ursa {

namespace {

// Position of PRVEK in the field list of createZoneTable (the ninth field, counted from 0), which
// the calculator in loadZones fills.
constexpr int summaryField = 8;
// The length of PRVEK, and also where a joined summary is cut so that it fits that field.
constexpr int summaryLength = 2048;

using T = FieldType;

// The element summaries of the system's zones by zone key.
QHash<int, QStringList> elementSummaries(db::Transaction &transaction, int sysobj)
{
    // Each placement becomes one "countx name" entry under its zone, so POCET 2 and NAZEV A give
    // "2x A". Rows come in EZSPRVKY key order, so the entries follow the order in which placements
    // were made. The joins drop placements of elements without a group and zones of other systems.
    db::Statement placements(transaction,
                             QStringLiteral("select EZSPRVKY.ZONA, EZSPRVKY.POCET, PRVKYEZS.NAZEV "
                                            "from EZSPRVKY, PRVKYEZS, GRPPRVKYEZS, EZSTABLE "
                                            "where GRPPRVKYEZS.MAININDEX = PRVKYEZS.\"GROUP\" "
                                            "and PRVKYEZS.MAININDEX = EZSPRVKY.PRVEK "
                                            "and EZSTABLE.MAININDEX = EZSPRVKY.ZONA and EZSTABLE.SYSOBJ = ? "
                                            "order by EZSPRVKY.MAININDEX"));
    placements.bind(0, sysobj);
    QHash<int, QStringList> summaries;
    for (placements.execute(); placements.hasRow(); placements.next())
        summaries[placements.integer(0)] << QString::number(placements.integer(1)) + QStringLiteral("x ")
                                                + placements.text(2);
    return summaries;
}

// Runs sql with value bound as its only parameter and returns the first column of the first row,
// or none when there is no row. With an insert that uses returning, it yields the new key.
std::optional<int> firstKey(db::Transaction &transaction, const QString &sql, int value)
{
    db::Statement statement(transaction, sql);
    statement.bind(0, value);
    statement.execute();
    return statement.hasRow() ? std::optional<int>(statement.integer(0)) : std::nullopt;
}

// The placement's own key is not used, because the new row gets its key from the database.
void insertPlacement(db::Transaction &transaction, int zoneKey, const ZonePlacement &placement)
{
    db::Statement::run(transaction,
                       QStringLiteral("insert into \"EZSPRVKY\" (\"ZONA\", \"PRVEK\", \"POCET\") values (?, ?, ?)"),
                       {zoneKey, placement.element, placement.count});
}

} // namespace

MemoryTable *createZoneTable(QObject *parent)
{
    // The first eight fields match, in order, the eight columns that loadZones selects; PRVEK is
    // not selected and is filled by the calculator.
    auto *zones = new MemoryTable({{QStringLiteral("MAININDEX"), T::Integer},
                                   {QStringLiteral("ZONA"), T::Integer},
                                   {QStringLiteral("TYP"), T::Text, 16},
                                   {QStringLiteral("TYPTXT"), T::Text, 16},
                                   {QStringLiteral("BLOK"), T::Text, 16},
                                   {QStringLiteral("UMISTENI"), T::Text, 256},
                                   {QStringLiteral("POZN"), T::Text, 256},
                                   {QStringLiteral("TYPTXTFULL"), T::Text, 256},
                                   {QStringLiteral("PRVEK"), T::Text, summaryLength, true}},
                                  parent);
    zones->setObjectName(QStringLiteral("tabZones"));
    // Each grid column is given as field, caption and width; MAININDEX, TYP and TYPTXTFULL are not
    // among them.
    zones->setColumns({{QStringLiteral("ZONA"), QStringLiteral("Zóna"), 45},
                       {QStringLiteral("TYPTXT"), QStringLiteral("Typ"), 45},
                       {QStringLiteral("BLOK"), QStringLiteral("Blok"), 60},
                       {QStringLiteral("UMISTENI"), QStringLiteral("Název zóny"), 140},
                       {QStringLiteral("PRVEK"), QStringLiteral("Prvky"), 140},
                       {QStringLiteral("POZN"), QStringLiteral("Poznámka k zóně"), 140}});
    return zones;
}

void loadZones(db::Transaction &transaction, int sysobj, MemoryTable &zones)
{
    // Summaries are read first, in the same transaction, so that the calculator can look up each
    // zone while rows are copied.
    const QHash<int, QStringList> summaries = elementSummaries(transaction, sysobj);
    // The inner joins with SYSTYPYZON and TYPYZONEZS keep out zones whose TYP is null or matches
    // no assignment; rows come ordered by zone number.
    db::Statement list(
        transaction, QStringLiteral("select EZSTABLE. MAININDEX, EZSTABLE.NR, EZSTABLE.TYP, SYSTYPYZON.KOD as TYPTXT, "
                                    "EZSTABLE.BLOK, EZSTABLE.UMISTENI, EZSTABLE.POZN, TYPYZONEZS.NAZEV as TYPTXTFULL "
                                    "from EZSTABLE, SYSTYPYZON,TYPYZONEZS where EZSTABLE.TYP=SYSTYPYZON.MAININDEX "
                                    "and SYSTYPYZON.NAZEV = TYPYZONEZS.MAININDEX and EZSTABLE.sysobj = ? order by nr"));
    list.bind(0, sysobj);
    list.execute();
    // For each copied row, the calculator takes the zone key from field 0 and stores the joined
    // summary cut to summaryLength; a zone without placements gets an empty string.
    zones.setCalculator([&summaries](Record &record) {
        record[summaryField] = summaries.value(record.at(0).toInt()).join(QStringLiteral(", ")).left(summaryLength);
    });
    zones.copyRows(list, 0, false);
    // The calculator holds a reference to the local hash, so it is removed before the hash goes
    // out of scope.
    zones.setCalculator({});
}

int catalogueSystemOf(db::Transaction &transaction, int sysobj)
{
    return firstKey(transaction, QStringLiteral("select \"SYSTEM\" from \"SYSOBJ\" where \"MAININDEX\"=?"), sysobj)
        .value_or(0);
}

ZoneNotes readZoneNotes(db::Transaction &transaction, int sysobj)
{
    // When the system has several EZSINFO rows, the one with the lowest key is read, which is the
    // same row saveZoneNotes writes.
    db::Statement statement(transaction, QStringLiteral("select POZN, STAVKEDNI from EZSINFO where SYSOBJ = ? "
                                                        "order by MAININDEX"));
    statement.bind(0, sysobj);
    statement.execute();
    if (!statement.hasRow())
        return {};
    // Stored text uses CRLF line breaks; they become LF here, the reverse of what saveZoneNotes
    // does.
    return {true, statement.text(0).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), statement.date(1)};
}

void saveZoneNotes(db::Transaction &transaction, int sysobj, const QString &text, const QDate &date)
{
    const QString sql = QStringLiteral("select MAININDEX from EZSINFO where SYSOBJ = ? order by MAININDEX");
    // Looks up the same lowest-key row that readZoneNotes reads. When there is none, the insert
    // returns the new row's key, so key has a value in both cases.
    std::optional<int> key = firstKey(transaction, sql, sysobj);
    if (!key)
        key = firstKey(transaction,
                       QStringLiteral("insert into \"EZSINFO\" (\"SYSOBJ\") values (?) returning MAININDEX"), sysobj);
    QString stored = text;
    stored.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // Both POZN and STAVKEDNI are overwritten, even on a row just made.
    db::Statement::run(transaction, QStringLiteral("update EZSINFO set POZN = ?, STAVKEDNI = ? where MAININDEX = ?"),
                       {stored, dateOrNull(date), *key});
}

void UsedZoneNumbers::recompute(const MemoryTable &zones)
{
    // Clears the marks and the highest number first, so numbers removed from the table since the
    // last call no longer count. An empty table gives highest 0 and proposal 1.
    m_marks.reset();
    m_highest = 0;
    for (int row = 0; row < zones.size(); ++row) {
        const int number = zones.value(row, QStringLiteral("ZONA")).toInt();
        // The highest number is taken over every row, even one outside 0..highestZoneNumber. Only
        // numbers in that range are marked, because the bitset holds exactly highestZoneNumber + 1
        // positions.
        m_highest = std::max(m_highest, number);
        if (number >= 0 && number <= highestZoneNumber)
            m_marks.set(number);
    }
}

bool UsedZoneNumbers::isUsed(int number) const
{
    // The range test comes first because std::bitset::test throws std::out_of_range for a position
    // past its size; a number outside the range is never reported as used.
    return number >= 0 && number <= highestZoneNumber && m_marks.test(number);
}

QString zoneInputProblem(const QString &numberText, int assignment, const UsedZoneNumbers &used,
                         std::optional<int> ownNumber)
{
    bool isNumber = false;
    // Surrounding spaces are dropped, so " 12 " reads as 12; text that is not a whole number fails
    // toInt and gets the range notice.
    const int number = numberText.trimmed().toInt(&isNumber);
    if (!isNumber || number < 1 || number > highestZoneNumber)
        return QStringLiteral("Číslo zóny musí být v rozsahu 1 až %1.").arg(highestZoneNumber);
    // An empty ownNumber compares unequal to every int, so a new zone is always checked against
    // the used numbers. When editing zone 12 and keeping 12, the check is skipped.
    if (number != ownNumber && used.isUsed(number))
        return QStringLiteral("Zóna s tímto číslem je již použita. Zadejte jiné číslo zóny.");
    // The assignment is checked only after the number passes, so one notice is shown at a time,
    // number first.
    if (assignment < 0)
        return QStringLiteral("Chybné nastavení typu zóny.");
    return {};
}

QString elementCountProblem(const QString &countText)
{
    // Blank text gets its own notice; "0", "10000" or "abc" get the range notice.
    if (countText.trimmed().isEmpty())
        return QStringLiteral("Není zadán počet prvků.");
    bool isNumber = false;
    const int count = countText.trimmed().toInt(&isNumber);
    if (!isNumber || count < 1 || count > highestElementCount)
        return QStringLiteral("Počet prvků musí být v rozsahu 1 až %1.").arg(highestElementCount);
    return {};
}

int insertZone(db::Transaction &transaction, int sysobj, const ZoneInput &zone, const QDate &stateDate)
{
    // The returning clause gives the new zone's key, which the placements inserted below refer to.
    db::Statement insert(transaction, QStringLiteral("insert into \"EZSTABLE\" (\"SYSOBJ\", \"NR\", \"TYP\", \"BLOK\", "
                                                     "\"UMISTENI\", \"POZN\") values (?, ?, ?, ?, ?, ?) "
                                                     "returning MAININDEX"));
    insert.bindAll(
        {sysobj, zone.number, zone.assignment, textOrNull(zone.block), textOrNull(zone.name), textOrNull(zone.note)});
    insert.execute();
    // The key is read from the returned row before the statement is closed.
    const int key = insert.integer(0);
    insert.close();
    // This is checked after the zone insert. An existing row, whatever its key, is left with its
    // own date.
    if (!firstKey(transaction, QStringLiteral("select MAININDEX from EZSINFO where SYSOBJ = ?"), sysobj))
        db::Statement::run(transaction,
                           QStringLiteral("insert into \"EZSINFO\" (\"SYSOBJ\", \"STAVKEDNI\") values (?, ?)"),
                           {sysobj, dateOrNull(stateDate)});
    // Every placement is inserted under the new zone key, whatever key it carries.
    for (const ZonePlacement &placement : zone.placements)
        insertPlacement(transaction, key, placement);
    return key;
}

void updateZone(db::Transaction &transaction, int zoneKey, const ZoneInput &zone)
{
    db::Statement::run(transaction,
                       QStringLiteral("update \"EZSTABLE\" set \"NR\"=?, \"TYP\"=?, \"BLOK\"=?, \"UMISTENI\"=?, "
                                      "\"POZN\"=? where \"MAININDEX\"=?"),
                       {zone.number, zone.assignment, zone.block, zone.name, zone.note, zoneKey});
    // These are the keys of the listed placements; new ones carry keys below 1, which match no
    // saved row. Example: saved keys 5, 7 and 9 with listed keys 5, -1 and 9 mean 7 is deleted, -1
    // is inserted, and 5 and 9 are updated.
    QList<int> listed;
    for (const ZonePlacement &placement : zone.placements)
        listed.append(placement.key);
    const QList<int> gone =
        unlistedKeys(transaction, QStringLiteral("select MAININDEX from EZSPRVKY where ZONA = ?"), zoneKey, listed);
    // Deletes run before the inserts and updates, so only rows the list dropped are removed, never
    // a row inserted here.
    for (int key : gone)
        db::Statement::run(transaction, QStringLiteral("delete from \"EZSPRVKY\" where \"MAININDEX\"=?"), {key});
    for (const ZonePlacement &placement : zone.placements) {
        // A key below 1 is a new placement. A saved one is updated only while it still belongs to
        // this zone, through the ZONA condition.
        if (placement.key < 1)
            insertPlacement(transaction, zoneKey, placement);
        else
            db::Statement::run(transaction,
                               QStringLiteral("update \"EZSPRVKY\" set \"PRVEK\"=?, \"POCET\"=? "
                                              "where \"MAININDEX\"=? and \"ZONA\"=?"),
                               {placement.element, placement.count, placement.key, zoneKey});
    }
}

void deleteZone(db::Transaction &transaction, int zoneKey)
{
    // The zone row and its placements go in the same transaction; the system's EZSINFO row stays.
    db::Statement::run(transaction, QStringLiteral("delete from \"EZSTABLE\" where \"MAININDEX\" = ?"), {zoneKey});
    db::Statement::run(transaction, QStringLiteral("delete from \"EZSPRVKY\" where \"ZONA\" = ?"), {zoneKey});
}

QList<ZonePlacement> readPlacements(db::Transaction &transaction, int zoneKey)
{
    // The joins drop placements of elements without a group; rows come in element-name order.
    db::Statement statement(
        transaction,
        QStringLiteral("select \"EZSPRVKY\".\"MAININDEX\", \"EZSPRVKY\".\"PRVEK\", \"EZSPRVKY\".\"POCET\", "
                       "\"PRVKYEZS\".\"NAZEV\", \"GRPPRVKYEZS\".\"ZKRATKA\" "
                       "from \"EZSPRVKY\", \"PRVKYEZS\",\"GRPPRVKYEZS\" where \"EZSPRVKY\".\"ZONA\"=? "
                       "and \"PRVKYEZS\".\"MAININDEX\"=\"EZSPRVKY\".\"PRVEK\" "
                       "and \"GRPPRVKYEZS\".\"MAININDEX\"=\"PRVKYEZS\".\"GROUP\" "
                       "order by \"PRVKYEZS\".\"NAZEV\""));
    statement.bind(0, zoneKey);
    QList<ZonePlacement> placements;
    // Struct fields are filled in the order key, element, count, abbreviation, name, so column 4
    // (ZKRATKA) comes before column 3 (NAZEV).
    for (statement.execute(); statement.hasRow(); statement.next())
        placements.append(
            {statement.integer(0), statement.integer(1), statement.integer(2), statement.text(4), statement.text(3)});
    return placements;
}

std::optional<ZonePlacement> describeElement(db::Transaction &transaction, int element)
{
    db::Statement statement(transaction, QStringLiteral("select \"PRVKYEZS\".\"NAZEV\", \"GRPPRVKYEZS\".\"ZKRATKA\" "
                                                        "from \"GRPPRVKYEZS\", \"PRVKYEZS\" "
                                                        "where \"GRPPRVKYEZS\".\"MAININDEX\"=\"PRVKYEZS\".\"GROUP\" "
                                                        "and \"PRVKYEZS\".\"MAININDEX\"=?"));
    statement.bind(0, element);
    statement.execute();
    if (!statement.hasRow())
        return std::nullopt;
    // The key keeps its default of -1, so the described element counts as a placement not saved
    // yet, and updateZone inserts it.
    ZonePlacement placement;
    placement.element = element;
    placement.name = statement.text(0);
    placement.abbreviation = statement.text(1);
    return placement;
}

QList<PickerItem> zoneTypeChoices(db::Transaction &transaction, int catalogueSystem)
{
    // Each choice's key is the SYSTYPYZON row, which is the assignment a zone stores as TYP, not
    // the TYPYZONEZS key of the type.
    db::Statement statement(transaction,
                            QStringLiteral("select \"SYSTYPYZON\".\"MAININDEX\", \"SYSTYPYZON\".\"KOD\", "
                                           "\"TYPYZONEZS\".\"NAZEV\" as \"NAZEV\" from \"SYSTYPYZON\", \"TYPYZONEZS\" "
                                           "where \"TYPYZONEZS\".\"MAININDEX\"=\"SYSTYPYZON\".\"NAZEV\" "
                                           "and \"SYSTYPYZON\".\"SYSTEM\"=?"));
    statement.bind(0, catalogueSystem);
    QList<PickerItem> items;
    for (statement.execute(); statement.hasRow(); statement.next())
        items.append({statement.text(1).trimmed() + QStringLiteral(" - ") + statement.text(2), statement.integer(0)});
    // Items are sorted with Czech collation instead of query order, and stable_sort keeps equal
    // texts in the order their rows came.
    QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    std::stable_sort(items.begin(), items.end(), [&collator](const PickerItem &a, const PickerItem &b) {
        return collator.compare(a.text, b.text) < 0;
    });
    return items;
}

} // namespace ursa
