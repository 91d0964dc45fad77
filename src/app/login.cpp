/*
 * Checks a login against the stored users and drives the prompting. checkLogin compares the stored
 * digest within one read scope. runLoginLoop asks the prompt up to the given number of times,
 * running each check through readValue so that a database error is shown and ends the loop.
 */
#include "app/login.h"

#include "app/databasework.h"
#include "platform/db/dberror.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ursa {

std::optional<LoginResult> checkLogin(db::ReadScope reading, const QString &name, const QString &digest)
{
    db::Transaction &transaction = reading;
    db::Statement statement(transaction, QStringLiteral("select USERS.HESLO as HESLO, USERS.MAININDEX as MAININDEX, "
                                                        "USERS.OPRAVNENI as OPRAVNENI, LEVELS.POPIS as LPOPIS "
                                                        "from USERS, LEVELS where LEVELS.MAININDEX = USERS.OPRAVNENI "
                                                        "and USERNAME = ?"));
    try {
        statement.bind(0, name).execute();
    } catch (const db::DbError &error) {
        // A name that Windows-1250 cannot hold is no stored user's name: a wrong login, said
        // as nothing, never a failure of the database.
        if (error.isTransliterationFailure())
            return std::nullopt;
        throw;
    }
    std::optional<LoginResult> result;
    // A missing user, a null stored digest and a different digest all give nullopt, so the caller
    // cannot tell them apart.
    if (statement.hasRow() && !statement.isNull(QStringLiteral("HESLO"))
        && statement.text(QStringLiteral("HESLO")) == digest) {
        result = LoginResult{statement.integer(QStringLiteral("MAININDEX")),
                             statement.integer(QStringLiteral("OPRAVNENI")), statement.text(QStringLiteral("LPOPIS"))};
    }
    statement.close();
    reading.commit();
    return result;
}

std::optional<LoginResult> runLoginLoop(Session &session, LoginPrompt &prompt, QString &name, int attempts)
{
    for (; attempts > 0; --attempts) {
        QString digest;
        if (!prompt.ask(name, digest))
            return std::nullopt;
        const auto checked =
            readValue(session, [&](db::Transaction &transaction) { return checkLogin(transaction, name, digest); });
        // The outer optional is empty only after a database error; an empty inner one is a wrong
        // login, and the loop asks again.
        if (!checked)
            return std::nullopt; // the failure has been shown
        if (*checked)
            return *checked;
    }
    // With 3 attempts, three wrong logins end here; an attempts value of 0 also ends here without
    // asking.
    return std::nullopt;
}

} // namespace ursa
