#include "codelists/users.h"

#include "app/messages.h"
#include "app/session.h"
#include "data/sqlvalues.h"
#include "platform/db/statement.h"

namespace ursa {

namespace {

const QString table = QStringLiteral("USERS");

// Whether a user other than the key has exactly this name.
bool nameTaken(db::Transaction &transaction, const QString &name, int key)
{
    db::Statement statement(transaction,
                            QStringLiteral("select count(*) from USERS where USERNAME = ? and MAININDEX <> ?"));
    statement.bind(0, name).bind(1, key).execute();
    const bool taken = statement.integer(0) > 0;
    statement.close();
    return taken;
}

RowWrite refusedWhenTaken(Session &session, RowWrite outcome)
{
    if (outcome == RowWrite::InUse)
        session.messages().notice(QStringLiteral("Uživatel s tímto jménem již existuje."), QStringLiteral("Ursa"),
                                  Messages::Icon::Error);
    return outcome;
}

} // namespace

std::optional<int> addUser(Session &session, const QString &name, const QString &digest, int level)
{
    int key = -1;
    const RowWrite outcome = inOwnPart(session, [&](db::Transaction &t) {
        if (nameTaken(t, name, -1))
            return RowWrite::InUse;
        db::Statement statement(t, insertStatement(table, {QStringLiteral("USERNAME"), QStringLiteral("HESLO"),
                                                           QStringLiteral("OPRAVNENI")}));
        statement.bindAll({name, digest, level}).execute();
        key = statement.integer(0);
        statement.close();
        return RowWrite::Written;
    });
    if (refusedWhenTaken(session, outcome) != RowWrite::Written)
        return std::nullopt;
    return key;
}

RowWrite saveUser(Session &session, int key, const QString &name, int level)
{
    return refusedWhenTaken(session, inOwnPart(session, [&](db::Transaction &t) {
        if (nameTaken(t, name, key))
            return RowWrite::InUse;
        return runSteps(t, {{updateStatement(table, {QStringLiteral("USERNAME"), QStringLiteral("OPRAVNENI")}),
                             {textOrNull(name), level, key}}});
    }));
}

RowWrite setUserPassword(Session &session, int key, const QString &digest)
{
    return updateRow(session, table, {QStringLiteral("HESLO")}, {digest}, key);
}

RowWrite deleteUser(Session &session, int key)
{
    return writeRows(session, {{deleteStatement(table), {key}}});
}

} // namespace ursa
