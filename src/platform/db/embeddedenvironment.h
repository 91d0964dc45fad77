#pragma once

#include <QString>

namespace ursa::db {

// The embedded Firebird engine runs from a private root folder so that it works in
// SuperClassic mode: several copies of the program on one machine can then open
// the same database file. Every process sharing a file must use one lock folder.
//
// prepare() sets FIREBIRD and FIREBIRD_LOCK before the first Firebird call unless
// they are set already; it does nothing on later calls.
class EmbeddedEnvironment
{
public:
    static void prepare();
    // The folder of the installed Firebird 3 engine (with plugins/ and intl/).
    static QString systemRoot();
    static QString privateRoot();
    static QString lockFolder();
};

} // namespace ursa::db
