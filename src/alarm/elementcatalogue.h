#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace ursa {

namespace db {
class Transaction;
}

// The element catalogue: element groups (GRPPRVKYEZS, nested through PARENT) and the
// elements filed in them (PRVKYEZS, GROUP null for an element outside any group).
// Every function runs in the given active transaction and throws db::DbError; a removal
// of a row in use ends the unit of work as InUse (refuseInUse, app/databasework.h) with
// the notice the user reads.

struct ElementGroupRow
{
    int key = 0;
    std::optional<int> parent; // none: a top-level group
    QString name;
    QString abbreviation;
};

struct ElementRow
{
    int key = 0;
    std::optional<int> group; // none: outside any group
    QString name;
    QString description;
};

// Both tables, each in name order as the database sorts it.
struct ElementCatalogue
{
    QList<ElementGroupRow> groups;
    QList<ElementRow> elements;
};

ElementCatalogue readElementCatalogue(db::Transaction &transaction);

// New rows; the key comes back from the insert. An empty description is stored as null.
int insertElementGroup(db::Transaction &transaction, std::optional<int> parent, const QString &name,
                       const QString &abbreviation);
int insertElement(db::Transaction &transaction, std::optional<int> group, const QString &name,
                  const QString &description);

std::optional<ElementGroupRow> readElementGroup(db::Transaction &transaction, int key);
std::optional<ElementRow> readElement(db::Transaction &transaction, int key);
void updateElementGroup(db::Transaction &transaction, int key, const QString &name, const QString &abbreviation);
void updateElement(db::Transaction &transaction, int key, const QString &name, const QString &description);

// A group is in use while any subgroup or element refers to it, whatever a tree shows.
void removeElementGroup(db::Transaction &transaction, int key);
// An element is in use while it is placed in any zone of any installed system.
void removeElement(db::Transaction &transaction, int key);

// The notice of a group that still holds subgroups or elements.
QString groupNotEmptyNotice();

// Whether the group is the ancestor itself or lies anywhere below it.
bool isGroupWithin(db::Transaction &transaction, int group, int ancestor);

// Gives the group a new parent with one update (its subgroups and elements keep their
// own links). A parent that is the group itself or one of its descendants is refused:
// nothing is written and the result is false.
bool moveElementGroup(db::Transaction &transaction, int key, std::optional<int> parent);
void moveElement(db::Transaction &transaction, int key, std::optional<int> group);

} // namespace ursa
