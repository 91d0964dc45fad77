#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace ursa {

// Every character is a digit or a blank, and there is at least one digit.
bool isNumberText(const QString &text);
// At least one ASCII letter or digit (accented letters alone do not count).
bool hasLetterOrDigit(const QString &text);
// Every character is a digit, a blank or a full stop, and there is at least one digit.
bool isDecimalText(const QString &text);

// Lets only the keys 0-9 and backspace (and editing shortcuts) through to a
// numeric field; pasted text is not filtered.
void installDigitKeyFilter(QLineEdit *edit);

// Cuts the text of a multi-line field to the given number of characters as it is typed.
void limitTextLength(QPlainTextEdit *edit, int maximum);

} // namespace ursa
