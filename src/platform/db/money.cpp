#include "platform/db/money.h"

namespace ursa {

namespace {

// The magnitude in whole crowns with groupMark before every three digits (none when it is
// null), the decimal mark and two decimals; a minus sign before a negative amount.
QString fixedText(std::int64_t halere, QChar decimalMark, QChar groupMark = QChar())
{
    const std::int64_t magnitude = halere < 0 ? -halere : halere;
    QString whole = QString::number(magnitude / 100);
    if (!groupMark.isNull()) {
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, groupMark);
    }
    const QString text = whole + decimalMark + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0'));
    return halere < 0 ? QLatin1Char('-') + text : text;
}

} // namespace

std::optional<Money> Money::parse(const QString &text)
{
    QString t = text.trimmed();
    // A space, a no-break space, a thin space and a narrow no-break space may part thousands.
    for (const char16_t blank : {u' ', u'\u00A0', u'\u2009', u'\u202F'})
        t.remove(QChar(blank));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    const QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    if ((whole.isEmpty() && fraction.isEmpty()) || fraction.size() > 2 || whole.size() > 13)
        return std::nullopt;
    for (QChar c : whole + fraction) {
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    }
    std::int64_t value = whole.isEmpty() ? 0 : whole.toLongLong() * 100;
    if (!fraction.isEmpty())
        value += fraction.size() == 1 ? fraction.toLongLong() * 10 : fraction.toLongLong();
    return Money(negative ? -value : value);
}

QString Money::toString() const
{
    const std::int64_t magnitude = m_halere < 0 ? -m_halere : m_halere;
    QString text = QString::number(magnitude / 100);
    const int cents = static_cast<int>(magnitude % 100);
    if (cents != 0) {
        text += QLatin1Char('.') + QString::number(cents).rightJustified(2, QLatin1Char('0'));
        if (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    return m_halere < 0 ? QLatin1Char('-') + text : text;
}

QString Money::toFixedString() const
{
    return fixedText(m_halere, QLatin1Char('.'));
}

QString Money::toCzechString() const
{
    return fixedText(m_halere, QLatin1Char(','), QChar(0x00A0));
}

} // namespace ursa
