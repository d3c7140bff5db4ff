#pragma once
// Fixed-point money: a 64-bit count of ten-thousandths, so sums of amounts stay exact.
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t ten_thousandths)
    {
        Currency c;
        c.m_raw = ten_thousandths;
        return c;
    }
    static constexpr Currency fromUnits(int64_t whole) { return fromRaw(whole * Scale); }
    // Rounds half to even to four decimals; used where a stored REAL or a typed double enters.
    static Currency fromDouble(double value);
    // A typed or stored amount as CanonicalNumberText reads it ("-1234.5", "1,234.50", "(12.00)",
    // "$3"), rounded half to even to four decimals; nothing when it is no amount or out of range.
    static std::optional<Currency> parse(const QString& text);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }
    // Plain C-locale text with up to four decimals and no trailing zeros ("1234.5", "-0.25", "0").
    QString toString() const;
    // Fixed number of decimals (0..4), rounding half to even, no thousands separators.
    QString toFixed(int decimals) const;

    // Rounds half to even to the given number of decimals (0..4).
    Currency rounded(int decimals) const;
    // Multiplies by a rate (a double factor such as 0.05), rounding half to even to four decimals.
    Currency times(double factor) const;
    Currency times(int64_t n) const { return fromRaw(m_raw * n); }
    Currency times(int n) const { return times(static_cast<int64_t>(n)); } // times(2) is not ambiguous
    // Divides by a whole number, rounding half to even to four decimals.
    Currency dividedBy(int64_t n) const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr Currency abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    Currency& operator+=(Currency o)
    {
        m_raw += o.m_raw;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        m_raw -= o.m_raw;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    int64_t m_raw = 0;
};

// Rounds a / b to the nearest integer, halves to even. b must be positive.
int64_t divideRoundHalfEven(int64_t a, int64_t b);
