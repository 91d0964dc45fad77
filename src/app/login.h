#pragma once

#include "platform/db/transaction.h"

#include <QString>
#include <optional>

namespace ursa {

class Session;

namespace db {
class Transaction;
}

struct LoginResult
{
    int userKey = -1;
    int level = -1;
    QString levelDescription;
};

// Compares the digest with the stored one of the first user of that exact name
// (case-sensitive, whole text). Runs inside the transaction when it is active, else in
// a short one of its own. A name that cannot be stored is an unknown name.
std::optional<LoginResult> checkLogin(db::ReadScope reading, const QString &name, const QString &digest);

// The dialog side of a login: asks for a name and password and hands back the name
// as typed and the password's digest; false when the user cancelled.
class LoginPrompt
{
public:
    virtual ~LoginPrompt() = default;
    virtual bool ask(QString &name, QString &digest) = 0;
};

// Up to three attempts; no message for a wrong name or password. Each check is a reading
// of its own in tMain; a database failure is shown and ends the loop (nullopt, as a
// cancelled login).
std::optional<LoginResult> runLoginLoop(Session &session, LoginPrompt &prompt, QString &name, int attempts = 3);

} // namespace ursa
