/*
 * Writes the USERS table: adding a user, saving a name and level, setting a password digest and
 * deleting a user. addUser and saveUser run one unit of work under the part "USER_WRITE". Each
 * first calls refuseTakenName, which ends the unit through refuseInUse when another row already
 * has the name. The password and delete writes skip that check.
 */
#include "codelists/users.h"

#include "app/messages.h"
#include "data/sqlvalues.h"
#include "platform/db/statement.h"

namespace ursa {

namespace {

const QString table = QStringLiteral("USERS");
constexpr const char *part = "USER_WRITE";

// Ends the unit of work when a user other than the key has exactly this name.
void refuseTakenName(db::Transaction &transaction, const QString &name, int key)
{
    // Counts the rows with exactly this name other than the given key; addUser passes -1.
    db::Statement statement(transaction,
                            QStringLiteral("select count(*) from USERS where USERNAME = ? and MAININDEX <> ?"));
    statement.bind(0, name).bind(1, key).execute();
    const bool taken = statement.integer(0) > 0;
    // The statement is closed before refuseInUse, which ends the unit of work.
    statement.close();
    if (taken)
        refuseInUse(QStringLiteral("Uživatel s tímto jménem již existuje."), QStringLiteral("Ursa"),
                    Messages::Icon::Error);
}

} // namespace

std::optional<int> addUser(Session &session, const QString &name, const QString &digest, int level)
{
    int key = -1;
    const WorkOutcome outcome = runWork(session, part, [&](db::Transaction &t) {
        refuseTakenName(t, name, -1);
        db::Statement statement(t, insertStatement(table, {QStringLiteral("USERNAME"), QStringLiteral("HESLO"),
                                                           QStringLiteral("OPRAVNENI")}));
        statement.bindAll({name, digest, level}).execute();
        // The new key is read from the insert statement's first result column.
        key = statement.integer(0);
        statement.close();
    });
    // The key is returned only when the outcome reports the row as written.
    return written(outcome) ? std::optional<int>(key) : std::nullopt;
}

WorkOutcome saveUser(Session &session, int key, const QString &name, int level)
{
    return runWork(session, part, [&](db::Transaction &t) {
        refuseTakenName(t, name, key);
        // An empty name is bound as null, and the key is bound last for the row's selection.
        runSteps(t, {{updateStatement(table, {QStringLiteral("USERNAME"), QStringLiteral("OPRAVNENI")}),
                      {textOrNull(name), level, key}}});
    });
}

WorkOutcome setUserPassword(Session &session, int key, const QString &digest)
{
    return updateRow(session, table, {QStringLiteral("HESLO")}, {digest}, key);
}

WorkOutcome deleteUser(Session &session, int key)
{
    return writeRows(session, {{deleteStatement(table), {key}}});
}

} // namespace ursa
