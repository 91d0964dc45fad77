/*
 * Reads and changes the catalogue of alarm elements: groups in GRPPRVKYEZS nest through PARENT,
 * and elements in PRVKYEZS belong to a group through GROUP. Every function works in the caller's
 * transaction and commits nothing itself. Inserts return the generated MAININDEX, and single-row
 * reads give nullopt for an unknown key. Removal first checks for contents or uses and reports
 * them through refuseInUse, and moving a group is refused when the new parent lies inside its own
 * subtree, so the tree cannot gain a cycle.
 */
#include "alarm/elementcatalogue.h"

#include "app/databasework.h"
#include "data/sqlvalues.h"
#include "platform/db/statement.h"
#include "platform/db/statementhelpers.h"

#include <QSet>

namespace ursa {

// Both lists come flat and sorted by NAZEV; callers nest them by parent keys, with a NULL PARENT
// or GROUP read as an empty optional.
ElementCatalogue readElementCatalogue(db::Transaction &transaction)
{
    ElementCatalogue catalogue;
    db::Statement groups(transaction, QStringLiteral("select MAININDEX, PARENT, NAZEV, ZKRATKA from GRPPRVKYEZS "
                                                     "order by NAZEV"));
    for (groups.execute(); groups.hasRow(); groups.next())
        catalogue.groups.append({groups.integer(0), optionalKey(groups, 1), groups.text(2), groups.text(3)});
    db::Statement elements(transaction, QStringLiteral("select MAININDEX, \"GROUP\", NAZEV, POPIS from PRVKYEZS "
                                                       "order by NAZEV"));
    for (elements.execute(); elements.hasRow(); elements.next())
        catalogue.elements.append({elements.integer(0), optionalKey(elements, 1), elements.text(2), elements.text(3)});
    return catalogue;
}

int insertElementGroup(db::Transaction &transaction, std::optional<int> parent, const QString &name,
                       const QString &abbreviation)
{
    // An empty parent stores NULL, making a top-level group.
    return insertReturningKey(transaction,
                              QStringLiteral("insert into GRPPRVKYEZS (PARENT, NAZEV, ZKRATKA) values (?, ?, ?) "
                                             "returning MAININDEX"),
                              {keyOrNull(parent), textOrNull(name), textOrNull(abbreviation)});
}

int insertElement(db::Transaction &transaction, std::optional<int> group, const QString &name,
                  const QString &description)
{
    return insertReturningKey(
        transaction,
        QStringLiteral("insert into \"PRVKYEZS\" (\"GROUP\", \"NAZEV\", \"POPIS\") values (?, ?, ?) "
                       "returning MAININDEX"),
        {keyOrNull(group), textOrNull(name), textOrNull(description)});
}

std::optional<ElementGroupRow> readElementGroup(db::Transaction &transaction, int key)
{
    db::Statement statement(transaction, QStringLiteral("select MAININDEX, PARENT, NAZEV, ZKRATKA from "
                                                        "\"GRPPRVKYEZS\" where \"MAININDEX\"=?"));
    statement.bind(0, key);
    statement.execute();
    // No row with this key gives nullopt rather than an error.
    if (!statement.hasRow())
        return std::nullopt;
    return ElementGroupRow{statement.integer(0), optionalKey(statement, 1), statement.text(2), statement.text(3)};
}

std::optional<ElementRow> readElement(db::Transaction &transaction, int key)
{
    db::Statement statement(transaction, QStringLiteral("select MAININDEX, \"GROUP\", NAZEV, POPIS from "
                                                        "\"PRVKYEZS\" where \"MAININDEX\"=?"));
    statement.bind(0, key);
    statement.execute();
    if (!statement.hasRow())
        return std::nullopt;
    return ElementRow{statement.integer(0), optionalKey(statement, 1), statement.text(2), statement.text(3)};
}

void updateElementGroup(db::Transaction &transaction, int key, const QString &name, const QString &abbreviation)
{
    // An unknown key updates no row and raises nothing here.
    db::Statement::run(transaction,
                       QStringLiteral("update \"GRPPRVKYEZS\" set \"NAZEV\"=?, \"ZKRATKA\"=? where \"MAININDEX\"=?"),
                       {textOrNull(name), textOrNull(abbreviation), key});
}

void updateElement(db::Transaction &transaction, int key, const QString &name, const QString &description)
{
    db::Statement::run(transaction,
                       QStringLiteral("update \"PRVKYEZS\" set \"NAZEV\"=?, \"POPIS\"=? where \"MAININDEX\"=?"),
                       {textOrNull(name), textOrNull(description), key});
}

QString groupNotEmptyNotice()
{
    return QStringLiteral("Nelze odstranit skupinu prvků, která není prázdná.");
}

void removeElementGroup(db::Transaction &transaction, int key)
{
    // Only direct contents are checked, subgroups and elements placed right in this group; first 1
    // stops at the first match.
    if (exists(transaction, QStringLiteral("select first 1 MAININDEX from GRPPRVKYEZS where PARENT=?"), key)
        || exists(transaction, QStringLiteral("select first 1 MAININDEX from PRVKYEZS where \"GROUP\"=?"), key))
        refuseInUse(groupNotEmptyNotice(), QString(), Messages::Icon::None);
    db::Statement::run(transaction, QStringLiteral("delete from \"GRPPRVKYEZS\" where \"MAININDEX\"=?"), {key});
}

void removeElement(db::Transaction &transaction, int key)
{
    // The element counts as used when any EZSPRVKY row has it as PRVEK.
    if (exists(transaction, QStringLiteral("select first 1 \"MAININDEX\" from \"EZSPRVKY\" where \"PRVEK\"=?"), key))
        refuseInUse(QStringLiteral("Prvek, který je používán, nemůže být odstraněn."), QString(), Messages::Icon::None);
    db::Statement::run(transaction, QStringLiteral("delete from \"PRVKYEZS\" where \"MAININDEX\"=?"), {key});
}

// Walks PARENT links up from group and is true when it meets ancestor, including group ==
// ancestor. Example: 3 under 2, 2 under 1: isGroupWithin(3, 1) visits 3, 2, 1 and returns true. A
// missing row or NULL parent ends the walk with false, and seen stops a cycle already in the data.
bool isGroupWithin(db::Transaction &transaction, int group, int ancestor)
{
    db::Statement parentOf(transaction, QStringLiteral("select PARENT from GRPPRVKYEZS where MAININDEX=?"));
    QSet<int> seen;
    std::optional<int> current = group;
    while (current && !seen.contains(*current)) {
        if (*current == ancestor)
            return true;
        seen.insert(*current);
        parentOf.bind(0, *current);
        parentOf.execute();
        current = parentOf.hasRow() ? optionalKey(parentOf, 0) : std::nullopt;
        // Closing the cursor lets the same prepared statement be bound and executed again at the
        // next step.
        parentOf.close();
    }
    return false;
}

bool moveElementGroup(db::Transaction &transaction, int key, std::optional<int> parent)
{
    // A new parent inside the group's own subtree is refused without an update: with 3 under 2
    // under 1, moving 1 under 3 returns false. An empty parent, top level, is always allowed.
    if (parent && isGroupWithin(transaction, *parent, key))
        return false;
    db::Statement::run(transaction, QStringLiteral("update \"GRPPRVKYEZS\" set \"PARENT\"=? where \"MAININDEX\"=?"),
                       {keyOrNull(parent), key});
    return true;
}

// Elements have no children, so no cycle check is needed; an empty group leaves the element
// without one.
void moveElement(db::Transaction &transaction, int key, std::optional<int> group)
{
    db::Statement::run(transaction, QStringLiteral("update \"PRVKYEZS\" set \"GROUP\"=? where \"MAININDEX\"=?"),
                       {keyOrNull(group), key});
}

} // namespace ursa
