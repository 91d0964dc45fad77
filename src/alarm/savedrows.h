#pragma once

#include <QList>
#include <QString>

namespace ursa {

namespace db {
class Transaction;
}

// The keys of an owner's saved rows that a list being written back no longer holds.
// keysOfOwner selects the keys of the owner's rows with the owner as its one parameter;
// listed holds the list's keys (temporary keys of new rows match nothing).
QList<int> unlistedKeys(db::Transaction &transaction, const QString &keysOfOwner, int owner, const QList<int> &listed);

} // namespace ursa
