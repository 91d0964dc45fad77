#pragma once

#include <QByteArray>
#include <QString>

namespace ursa {

// The stored form of a password: MD5 of its Windows-1250 bytes as 32 lower-case
// hexadecimal digits. A character Windows-1250 cannot hold is digested as "?",
// which is what the original code page conversion produced.
QString passwordDigest(const QString &password);

// The Windows-1250 bytes of a text.
QByteArray toWindows1250(const QString &text);

} // namespace ursa
