#pragma once

#include <QString>

namespace ursa {

// The database stores text in Windows-1250. The first character of a text that the
// code page cannot hold (a whole character: an emoji is one, not two halves), or an
// empty string when every character can be stored.
QString firstUnstorableCharacter(const QString &text);

inline bool isStorableText(const QString &text)
{
    return firstUnstorableCharacter(text).isEmpty();
}

} // namespace ursa
