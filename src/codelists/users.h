#pragma once

#include "codelists/codelistwrite.h"

#include <QString>
#include <optional>

namespace ursa {

class Session;

// The users of the program (USERS). Names are compared exactly as stored, so "Admin"
// and "ADMIN" are two users; one name belongs to one user only, so that the login
// always knows whom it checks.

constexpr int administratorKey = 1; // "ADMIN"

// Adds a user unless another has the name (the user is told so, in that case and when the
// server fails); the new key.
std::optional<int> addUser(Session &session, const QString &name, const QString &digest, int level);
// Saves a user's name (empty: null) and level, refused like addUser when another user
// has the name.
WorkOutcome saveUser(Session &session, int key, const QString &name, int level);
WorkOutcome setUserPassword(Session &session, int key, const QString &digest);
WorkOutcome deleteUser(Session &session, int key);

} // namespace ursa
