#pragma once

#include <QString>

namespace ursa {

// Program version, shown on the splash window, the settings tab and in report footers.
inline QString programVersion()
{
    return QStringLiteral(URSA_VERSION_TEXT);
}

// The database schema version this program works with (URSACFG.DBVERSION).
constexpr int expectedDatabaseVersion = 6;

} // namespace ursa
