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
// decimals after a decimal comma or a full stop ("1500", "1234,50", "99.9", "1 234,50";
// blanks anywhere are dropped, so "12 34" is 1234). A comma and a full stop together,
// letters and a third decimal are refused. No amount is negative, so a minus sign is
// refused like any other character that is not part of an amount. Nullopt for an empty
// text too.
std::optional<Money> parsePrice(const QString &text);

// A price as every price input shows it: the Czech form "1 234,50" (Money::toCzechString),
// empty for no price. parsePrice reads it back as the same amount.
QString priceInputText(const std::optional<Money> &price);

// The characters a price input needs for the Czech form of any amount of up to wholeDigits
// digits in crowns: the digits, a blank between thousands, the comma and two decimals.
constexpr int priceInputLength(int wholeDigits)
{
    return wholeDigits + (wholeDigits - 1) / 3 + 3;
}

// Lets only the keys 0-9 and backspace (and editing shortcuts) through to a
// numeric field; pasted text is not filtered.
void installDigitKeyFilter(QLineEdit *edit);
// Lets only the keys of an amount through to a price field: 0-9, the space, the decimal
// comma and the full stop, and backspace (and editing shortcuts); pasted text is not
// filtered.
void installPriceKeyFilter(QLineEdit *edit);

// Tab and Shift+Tab in a multi-line field move to the next and the previous input, as in
// every other field, so the field never traps the focus; Ctrl+Tab types a tab character.
void setTabMovesFocus(QPlainTextEdit *edit);

// Cuts the text of a multi-line field to the given number of characters as it is typed.
void limitTextLength(QPlainTextEdit *edit, int maximum);

} // namespace ursa
