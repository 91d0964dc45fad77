#pragma once

#include "data/memorytable.h"
#include "data/pickers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <bitset>
#include <optional>

namespace ursa {

namespace db {
class Transaction;
}

// The zone table of an installed alarm system: zones (EZSTABLE), the elements placed in
// them (EZSPRVKY) and the notes with their date (EZSINFO). Every function runs in the
// given active transaction and throws db::DbError.

constexpr int highestZoneNumber = 16383;

// The zone list tabZones: MAININDEX, ZONA, TYP, TYPTXT, BLOK, UMISTENI, POZN, TYPTXTFULL,
// PRVEK, with the grid columns of the zones window.
MemoryTable *createZoneTable(QObject *parent);
// The installed system's zones by number, each with its element summary ("2x A, 1x B",
// placements in the order they were made). A zone whose assignment or type is missing
// is not listed, nor a placement of an element outside any group.
void loadZones(db::Transaction &transaction, int sysobj, MemoryTable &zones);

// The catalogue system of the installed system (0 when it does not exist).
int catalogueSystemOf(db::Transaction &transaction, int sysobj);

struct ZoneNotes
{
    bool stored = false; // the system has its EZSINFO row
    QString text;
    QDate date;
};
ZoneNotes readZoneNotes(db::Transaction &transaction, int sysobj);
// Stores the notes and date in the system's EZSINFO row, made first when there is none.
void saveZoneNotes(db::Transaction &transaction, int sysobj, const QString &text, const QDate &date);

// The zone numbers the list uses and the highest of them; a new zone is offered the next.
class UsedZoneNumbers
{
public:
    void recompute(const MemoryTable &zones);
    bool isUsed(int number) const;
    int highest() const { return m_highest; }
    int proposal() const { return m_highest + 1; }

private:
    std::bitset<highestZoneNumber + 1> m_marks;
    int m_highest = 0;
};

// Why the zone dialog cannot close with this number and type: the notice's text, or
// empty when it can. An own number (editing) is always allowed again.
QString zoneInputProblem(const QString &numberText, int assignment, const UsedZoneNumbers &used,
                         std::optional<int> ownNumber);

// The largest count of one element placed in a zone.
constexpr int highestElementCount = 9999;

// Why the element picker cannot close with this count: the notice's text, or empty when
// the count is a whole number from 1 to highestElementCount.
QString elementCountProblem(const QString &countText);

// One element placed in a zone; a key below 1 is a placement not saved yet.
struct ZonePlacement
{
    int key = -1;
    int element = 0;
    int count = 0;
    QString abbreviation; // the element group's ZKRATKA
    QString name;
};

struct ZoneInput
{
    int number = 0;
    int assignment = 0;
    QString block;
    QString name;
    QString note;
    QList<ZonePlacement> placements;
};

// A new zone with its placements; the system's EZSINFO row is made with the date when
// the system has none yet. Returns the zone's key.
int insertZone(db::Transaction &transaction, int sysobj, const ZoneInput &zone, const QDate &stateDate);
// Rewrites the zone: placements no longer listed are deleted, saved ones rewritten, new
// ones inserted.
void updateZone(db::Transaction &transaction, int zoneKey, const ZoneInput &zone);
void deleteZone(db::Transaction &transaction, int zoneKey);

// The zone's placements by element name (elements in a group only).
QList<ZonePlacement> readPlacements(db::Transaction &transaction, int zoneKey);
// The element's name and its group's abbreviation; none for an element outside any group.
std::optional<ZonePlacement> describeElement(db::Transaction &transaction, int element);
// The assignments of the catalogue system as "code - type name", by that text.
QList<PickerItem> zoneTypeChoices(db::Transaction &transaction, int catalogueSystem);

} // namespace ursa
