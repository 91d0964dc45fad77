#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ursa {

// A line edit with an objectName, a maximum length (0: none) and a starting text.
QLineEdit *namedLineEdit(QWidget *parent, const char *name, int maxLength, const QString &text = {});
// A push button with its text and objectName.
QPushButton *namedButton(const QString &text, const char *name, QWidget *parent = nullptr);
// The buttons "OK" (default, ButtonOK) and "Storno" (cancel, ButtonStorno) of a dialog,
// wired to accept() and reject().
QWidget *okCancelButtons(QDialog *dialog);

} // namespace ursa
