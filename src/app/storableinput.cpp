/*
 * Finds the editable text inputs of a window whose text contains a character that
 * firstUnstorableCharacter reports, and warns about them before a write. unstorableInputs first
 * maps each label's buddy to that label's caption. It then walks every child widget in
 * findChildren order and checks editable line edits, plain-text edits and rich-text edits.
 * fieldName names each hit by the first non-empty source among the buddy caption, a labelled form
 * row above it, a tab title, the accessible name and the object name. checkStorableInputs turns
 * the list into one Czech warning and focuses the first hit.
 */
#include "app/storableinput.h"

#include "app/messages.h"
#include "data/storabletext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace ursa {

namespace {

// Turns a label's text into a bare caption: mnemonic ampersands are dropped, a doubled "&&"
// survives as one literal "&", and a trailing colon and surrounding blanks are removed, so "Název
// &souboru:" gives "Název souboru".
QString captionOf(const QLabel *label)
{
    QString text = label->text();
    // Doubled ampersands are parked as \x01 first, so the single-ampersand removal below cannot
    // eat them.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// A field on a row of its own under a labelled one (the second and third address lines)
// is named after that label and its line: "Adresa (2. řádek)".
QString continuedRowName(const QWidget *input)
{
    const QWidget *parent = input->parentWidget();
    if (!parent)
        return {};
    for (const QFormLayout *form : parent->findChildren<QFormLayout *>()) {
        int row = -1;
        QFormLayout::ItemRole role;
        // getWidgetPosition leaves row at -1 when the input is not in this form, and the next form
        // is then tried.
        form->getWidgetPosition(const_cast<QWidget *>(input), &row, &role);
        if (row < 0)
            continue;
        for (int above = row - 1; above >= 0; --above) {
            const QLayoutItem *item = form->itemAt(above, QFormLayout::LabelRole);
            if (const auto *label = item ? qobject_cast<const QLabel *>(item->widget()) : nullptr)
                return QStringLiteral("%1 (%2. řádek)").arg(captionOf(label)).arg(row - above + 1);
        }
    }
    return {};
}

// A field that is a page of its own in a tab widget (an installed system's "Popis") is
// named by its tab.
QString tabName(const QWidget *input)
{
    // Inside a QTabWidget a page's parent is the internal stacked widget, whose parent is the tab
    // widget, hence the two steps up.
    const QWidget *stack = input->parentWidget();
    const auto *tabs = stack ? qobject_cast<const QTabWidget *>(stack->parentWidget()) : nullptr;
    const int index = tabs ? tabs->indexOf(const_cast<QWidget *>(input)) : -1;
    return index < 0 ? QString() : QString(tabs->tabText(index)).remove(QLatin1Char('&'));
}

// Each source that yields an empty string falls through to the next, and the object name is
// returned even when it is empty.
QString fieldName(const QWidget *input, const QHash<const QWidget *, QString> &captions)
{
    if (const QString caption = captions.value(input); !caption.isEmpty())
        return caption;
    if (const QString caption = continuedRowName(input); !caption.isEmpty())
        return caption;
    if (const QString caption = tabName(input); !caption.isEmpty())
        return caption;
    if (!input->accessibleName().isEmpty())
        return input->accessibleName();
    return input->objectName();
}

} // namespace

// Buddies are collected first, so fieldName finds a label caption with one lookup. A widget that
// is the buddy of several labels keeps the caption of the last label found.
QList<UnstorableInput> unstorableInputs(const QWidget *window)
{
    QHash<const QWidget *, QString> captions;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->buddy())
            captions.insert(label->buddy(), captionOf(label));
    }
    QList<UnstorableInput> found;
    // Any echo mode other than Normal counts as secret, and its character is stored empty so that
    // it is never shown.
    const auto check = [&](QWidget *input, const QWidget *named, const QString &text, bool secret) {
        const QString character = firstUnstorableCharacter(text);
        if (!character.isEmpty())
            found.append({input, fieldName(named, captions), secret ? QString() : character});
    };
    for (QWidget *input : window->findChildren<QWidget *>()) {
        if (auto *line = qobject_cast<QLineEdit *>(input); line && !line->isReadOnly()) {
            // The line of an editable picker is named by the picker's label.
            const QWidget *named = qobject_cast<QComboBox *>(line->parentWidget()) ? line->parentWidget() : line;
            check(line, named, line->text(), line->echoMode() != QLineEdit::Normal);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(input); plain && !plain->isReadOnly()) {
            check(plain, plain, plain->toPlainText(), false);
        } else if (auto *rich = qobject_cast<QTextEdit *>(input); rich && !rich->isReadOnly()) {
            check(rich, rich, rich->toPlainText(), false);
        }
    }
    return found;
}

// Returns true at once when nothing was found; otherwise it shows a single warning box titled
// "Ursa" and returns false.
bool checkStorableInputs(const QWidget *window, Messages &messages)
{
    const QList<UnstorableInput> found = unstorableInputs(window);
    if (found.isEmpty())
        return true;
    const auto describe = [](const UnstorableInput &input) {
        return input.character.isEmpty() ? QStringLiteral("„%1“ obsahuje znak, který nelze použít").arg(input.field)
                                         : QStringLiteral("„%1“ obsahuje znak „%2“").arg(input.field, input.character);
    };
    QString text;
    // For one input the message is a single sentence. When its character is hidden, the sentence
    // is rebuilt without the clause about the database, because describe already says the
    // character cannot be used.
    if (found.size() == 1) {
        text = QStringLiteral("Pole %1, který databáze neumí uložit. Nahraďte jej prosím jiným znakem.")
                   .arg(describe(found.first()));
        if (found.first().character.isEmpty())
            text = QStringLiteral("Pole %1. Nahraďte jej prosím jiným znakem.").arg(describe(found.first()));
    } else {
        // Several inputs give one line "Pole ….", each in the order found, between a heading and a
        // closing request.
        QStringList lines;
        for (const UnstorableInput &input : found)
            lines.append(QStringLiteral("Pole ") + describe(input) + QLatin1Char('.'));
        text = QStringLiteral("Tyto údaje obsahují znaky, které databáze neumí uložit:\n")
               + lines.join(QLatin1Char('\n')) + QStringLiteral("\nNahraďte je prosím jinými znaky.");
    }
    messages.notice(text, QStringLiteral("Ursa"), Messages::Icon::Warning);
    QWidget *first = found.first().input;
    first->setFocus();
    // In a line edit the first occurrence of the character is selected. size() counts UTF-16
    // units, so a character stored as a surrogate pair is selected whole.
    if (auto *line = qobject_cast<QLineEdit *>(first); line && !found.first().character.isEmpty())
        line->setSelection(line->text().indexOf(found.first().character), found.first().character.size());
    return false;
}

} // namespace ursa
