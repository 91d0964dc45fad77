/*
 * Checks typed text against digit-only and decimal forms, parses and shows prices, and fits Qt
 * input widgets with key filters and a length limit. Each event filter is created with the widget
 * it watches as its parent, so it lives as long as that widget. Returning true from eventFilter
 * swallows a key; returning false lets it reach the widget. limitTextLength cuts the text after
 * each change instead of stopping keys.
 */
#include "data/texttests.h"

#include <QPlainTextEdit>
#include <QTextCursor>

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

#include <utility>

namespace ursa {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool consistsOf(const QString &text, const QString &allowedBesidesDigits)
{
    // Empty text, or text made only of allowed characters, gives false because no digit was seen:
    // " " is no number, "1 234" is.
    bool digit = false;
    for (QChar c : text) {
        if (isAsciiDigit(c))
            digit = true;
        else if (!allowedBesidesDigits.contains(c))
            return false;
    }
    return digit;
}

// Lets the digits and the characters of `alsoAllowed` through.
class DigitKeyFilter : public QObject
{
public:
    DigitKeyFilter(QString alsoAllowed, QObject *parent)
        : QObject(parent)
        , m_alsoAllowed(std::move(alsoAllowed))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without a character (arrows, Delete) and shortcuts such as Ctrl+V pass.
        if (text.isEmpty() || key->modifiers().testFlag(Qt::ControlModifier))
            return false;
        const QChar c = text.at(0);
        // Backspace passes whether it arrives as the character 8 or only as its key code.
        if (isAsciiDigit(c) || m_alsoAllowed.contains(c) || c == QChar(8) || key->key() == Qt::Key_Backspace)
            return false;
        if (c.unicode() < 0x20 && key->key() != Qt::Key_Space)
            return false; // Enter, Tab and Escape keep their meaning for the window
        // Any other printable key, such as a letter or a minus sign, is swallowed.
        return true;
    }

private:
    QString m_alsoAllowed;
};

// Ctrl+Tab types a tab character into a field whose Tab moves the focus.
class ControlTabInserts : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Tab || key->modifiers() != Qt::ControlModifier)
            return QObject::eventFilter(watched, event);
        // The field takes the key before any shortcut of the window (a tab bar's Ctrl+Tab).
        event->accept();
        // A ShortcutOverride is only accepted; the tab goes in on the KeyPress that follows, so
        // one press types one tab.
        if (event->type() == QEvent::KeyPress) {
            // The filter is installed only by setTabMovesFocus, on a QPlainTextEdit, which is what
            // makes this cast hold.
            auto *edit = static_cast<QPlainTextEdit *>(watched);
            if (!edit->isReadOnly())
                edit->insertPlainText(QStringLiteral("\t"));
        }
        return true;
    }
};

} // namespace

bool isNumberText(const QString &text)
{
    return consistsOf(text, QStringLiteral(" "));
}

bool isDecimalText(const QString &text)
{
    return consistsOf(text, QStringLiteral(" ."));
}

bool hasLetterOrDigit(const QString &text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
            return true;
    }
    return false;
}

std::optional<Money> parsePrice(const QString &text)
{
    if (text.contains(QLatin1Char('-')))
        return std::nullopt;
    return Money::parse(text);
}

QString priceInputText(const std::optional<Money> &price)
{
    return price ? price->toCzechString() : QString();
}

void installDigitKeyFilter(QLineEdit *edit)
{
    edit->installEventFilter(new DigitKeyFilter(QString(), edit));
}

void installPriceKeyFilter(QLineEdit *edit)
{
    edit->installEventFilter(new DigitKeyFilter(QStringLiteral(" ,."), edit));
}

void setTabMovesFocus(QPlainTextEdit *edit)
{
    // With this, Tab leaves the field instead of typing; the filter gives Ctrl+Tab the job of
    // typing a tab.
    edit->setTabChangesFocus(true);
    edit->installEventFilter(new ControlTabInserts(edit));
}

void limitTextLength(QPlainTextEdit *edit, int maximum)
{
    // With the edit as context object, the connection ends when the edit is destroyed.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, maximum] {
        const QString text = edit->toPlainText();
        if (text.size() <= maximum)
            return;
        QTextCursor cursor = edit->textCursor();
        // The cursor keeps its place, capped at the new end: with maximum 10 and the cursor at 12
        // after typing, it ends at 10.
        const int position = std::min(cursor.position(), maximum);
        // setPlainText emits textChanged again; that second run finds the text within the limit
        // and returns at once.
        edit->setPlainText(text.left(maximum));
        cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    });
}

} // namespace ursa
