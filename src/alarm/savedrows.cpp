/*
 * Runs keysOfOwner for owner and collects, in the query's row order, each returned key that listed
 * lacks; an owner with no saved rows gives an empty list.
 */
#include "alarm/savedrows.h"

#include "platform/db/statement.h"

namespace ursa {

QList<int> unlistedKeys(db::Transaction &transaction, const QString &keysOfOwner, int owner, const QList<int> &listed)
{
    db::Statement saved(transaction, keysOfOwner);
    saved.bind(0, owner);
    QList<int> gone;
    for (saved.execute(); saved.hasRow(); saved.next()) {
        if (!listed.contains(saved.integer(0)))
            gone.append(saved.integer(0));
    }
    return gone;
}

} // namespace ursa
