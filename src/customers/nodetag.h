#pragma once

#include <QHashFunctions>
#include <QMetaType>

namespace ursa {

// Levels of the customer tree; a node's level equals its depth.
enum NodeLevel { LevelCustomer = 0, LevelObject = 1, LevelSystem = 2 };

// What every node of the customer tree carries: its level and the MAININDEX of
// its row in ZAKAZNIC, OBJEKTY or SYSOBJ.
struct NodeTag
{
    int level = -1;
    int key = 0;

    bool isValid() const { return level >= LevelCustomer && level <= LevelSystem; }
    bool operator==(const NodeTag &) const = default;
};

inline size_t qHash(const NodeTag &tag, size_t seed = 0)
{
    return qHashMulti(seed, tag.level, tag.key);
}

} // namespace ursa

Q_DECLARE_METATYPE(ursa::NodeTag)
