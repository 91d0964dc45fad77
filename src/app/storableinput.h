#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace ursa {

class Messages;

// An input of a window holding a character the database cannot store.
struct UnstorableInput
{
    QWidget *input = nullptr;
    QString field;     // the caption of its label, e.g. "Kontakt"
    QString character; // empty for a password field, whose characters are never shown
};

// The editable text inputs of a window (line edits, editable pickers, multi-line fields)
// whose text Windows-1250 cannot hold, in the window's order, each named by its label.
QList<UnstorableInput> unstorableInputs(const QWidget *window);

// Checks a window's inputs before a write: when some hold a character the database
// cannot store, says in Czech which field holds which character, puts the focus on the
// first one and returns false; the input stays as typed. True when all can be stored.
bool checkStorableInputs(const QWidget *window, Messages &messages);

} // namespace ursa
