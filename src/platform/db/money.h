#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

namespace ursa {

// An amount in Czech crowns held as whole haléře, so sums stay exact.
class Money
{
public:
    constexpr Money() = default;
    static constexpr Money fromHalere(std::int64_t halere) { return Money(halere); }
    static constexpr Money fromCrowns(std::int64_t crowns) { return Money(crowns * 100); }
    // Parses "1234", "1234.5", "1 234,50": blanks (a space, a no-break or a thin space)
    // anywhere, one decimal comma or full stop with at most two decimals; nullopt when
    // the text is not an amount.
    static std::optional<Money> parse(const QString &text);

    constexpr std::int64_t halere() const { return m_halere; }
    // Shortest form with a decimal point: "1500", "1234.5", "0.05".
    QString toString() const;
    // Always two decimals, for reports and sums: "1234.50".
    QString toFixedString() const;
    // The Czech form in which the program shows an amount: a no-break space (U+00A0)
    // between thousands, a decimal comma, always two decimals: "1 234,50", "-0,05",
    // "0,00" (never "-0,00").
    QString toCzechString() const;

    constexpr Money operator+(Money other) const { return Money(m_halere + other.m_halere); }
    constexpr Money &operator+=(Money other)
    {
        m_halere += other.m_halere;
        return *this;
    }
    constexpr bool operator==(const Money &) const = default;
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t halere)
        : m_halere(halere)
    {}
    std::int64_t m_halere = 0;
};

} // namespace ursa

Q_DECLARE_METATYPE(ursa::Money)
