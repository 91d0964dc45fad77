#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace ursa {

// Values bound into the record statements.

// A text field that is stored as null when empty; blanks are text.
inline QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

inline int flagValue(bool checked)
{
    return checked ? 1 : 0;
}

// A reference that may be null in the database.
inline QVariant keyOrNull(std::optional<int> key)
{
    return key ? QVariant(*key) : QVariant();
}

// A date that may be null in the database: an invalid (empty) date binds null.
inline QVariant dateOrNull(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

} // namespace ursa
