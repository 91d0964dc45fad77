#pragma once

#include "platform/db/money.h"

#include <QString>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

namespace ursa {

// Every character is a digit or a blank, and there is at least one digit.
bool isNumberText(const QString &text);
// At least one ASCII letter or digit (accented letters alone do not count).
bool hasLetterOrDigit(const QString &text);
// Every character is a digit, a blank or a full stop, and there is at least one digit.
bool isDecimalText(const QString &text);

// A price as the user types it into any price field: an amount in crowns with at most two
// decimals ("1500", "1 234,50", "99.9"). No amount is negative, so a minus sign is refused
// like any other character that is not part of an amount. Nullopt for an empty text too.
std::optional<Money> parsePrice(const QString &text);

// Lets only the keys 0-9 and backspace (and editing shortcuts) through to a
// numeric field; pasted text is not filtered.
void installDigitKeyFilter(QLineEdit *edit);

// Tab and Shift+Tab in a multi-line field move to the next and the previous input, as in
// every other field, so the field never traps the focus; Ctrl+Tab types a tab character.
void setTabMovesFocus(QPlainTextEdit *edit);

// Cuts the text of a multi-line field to the given number of characters as it is typed.
void limitTextLength(QPlainTextEdit *edit, int maximum);

} // namespace ursa
