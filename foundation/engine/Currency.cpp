#include "Currency.h"

#include "Format.h"

#include <cmath>

// The rounding below adds and takes away 1.5 * 2^52 to drop a fraction: arithmetic that may be
// reordered would fold that away and cut amounts instead of rounding them.
#if defined(__FAST_MATH__)
#error "Currency needs IEEE arithmetic: build without -ffast-math"
#endif

int64_t divideRoundHalfEven(int64_t a, int64_t b)
{
    int64_t q = a / b;
    int64_t r = a % b;
    if (r == 0)
        return q;
    const int64_t twice = 2 * (r < 0 ? -r : r);
    const int sign = (a < 0) ? -1 : 1;
    if (twice > b || (twice == b && (q % 2 != 0)))
        q += sign;
    return q;
}

Currency Currency::fromDouble(double value)
{
    if (!std::isfinite(value))
        return Currency();
    constexpr double limit = static_cast<double>(INT64_MAX / Scale);
    if (value >= limit)
        return fromRaw(INT64_MAX);
    if (value <= -limit)
        return fromRaw(-INT64_MAX);
    // Most amounts lie within a quarter of a ten-thousandth of a whole number of them (the scaling
    // errs by at most 1/16 below 10^11): both roundings below end on that number, found at once.
    if (std::fabs(value) < 1e11) {
        const double scaled = value * Scale;
        constexpr double wholeStep = 6755399441055744.0; // 1.5 * 2^52: adding it drops the fraction
        const double nearest = (scaled + wholeStep) - wholeStep;
        if (std::fabs(scaled - nearest) < 0.25)
            return fromRaw(static_cast<int64_t>(nearest));
    }
    // Rounded first to eight decimals (a half away from zero), so binary noise such as 0.1 + 0.2
    // does not tip a half, then half to even to four. Both steps are exact: the fraction apart
    // from the whole part, its product with 10^8 split into the nearest double and the error.
    const double magnitude = std::fabs(value);
    const double whole = std::trunc(magnitude);
    const double fraction = magnitude - whole;
    const double product = fraction * 1e8;
    const double error = std::fma(fraction, 1e8, -product);
    const double below = std::floor(product);
    const double rest = product - below; // exact, and 0.5 apart only when the error decides
    const int64_t eighth = static_cast<int64_t>(below) + (rest > 0.5 || (rest == 0.5 && error >= 0) ? 1 : 0);
    const int64_t raw = static_cast<int64_t>(whole) * Scale + divideRoundHalfEven(eighth, 10000);
    return fromRaw(value < 0 ? -raw : raw);
}

std::optional<Currency> Currency::parse(const QString& input)
{
    // One reading of typed numbers for the whole suite: sign, "$", parentheses, "," thousands.
    const std::optional<QString> canonical = CanonicalNumberText(input);
    if (!canonical)
        return std::nullopt;
    QString t = *canonical;
    const bool negative = t.startsWith('-');
    if (negative)
        t.remove(0, 1);

    // Exponent forms come from doubles written by other programs.
    if (t.contains('e')) {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) >= static_cast<double>(INT64_MAX / Scale))
            return std::nullopt;
        const Currency c = fromDouble(d);
        return negative ? -c : c;
    }

    constexpr int64_t maxWhole = INT64_MAX / Scale;
    int64_t whole = 0;
    int64_t frac = 0;
    int fracDigits = 0;
    bool inFraction = false;
    int roundDigit = -1; // fifth decimal, for rounding
    bool stickyBeyond = false;
    for (QChar ch : t) {
        if (ch == '.') {
            inFraction = true;
            continue;
        }
        const int d = ch.digitValue();
        if (!inFraction) {
            if (whole > (maxWhole - d) / 10)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (roundDigit < 0) {
            roundDigit = d;
        } else if (d != 0) {
            stickyBeyond = true;
        }
    }
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    if (whole == maxWhole && frac > INT64_MAX % Scale)
        return std::nullopt;
    int64_t raw = whole * Scale + frac;
    if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || (raw % 2 != 0)))) {
        if (raw == INT64_MAX)
            return std::nullopt;
        ++raw;
    }
    return fromRaw(negative ? -raw : raw);
}

QString Currency::toFixed(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    const Currency r = rounded(decimals);
    const int64_t a = r.m_raw < 0 ? -r.m_raw : r.m_raw;
    QString s = QString::number(a / Scale);
    if (decimals > 0) {
        QString f = QString::number(a % Scale).rightJustified(4, '0');
        s += '.' + f.left(decimals);
    }
    if (r.m_raw < 0)
        s.prepend('-');
    return s;
}

QString Currency::toString() const
{
    QString s = toFixed(4);
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    return s;
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    int64_t unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    return fromRaw(divideRoundHalfEven(m_raw, unit) * unit);
}

Currency Currency::times(double factor) const
{
    // Long double keeps the product exact enough for amounts below a trillion.
    const long double product = static_cast<long double>(m_raw) * static_cast<long double>(factor);
    const long double fl = std::floor(product);
    const long double diff = product - fl;
    int64_t base = static_cast<int64_t>(fl);
    constexpr long double eps = 1e-9L;
    if (diff > 0.5L + eps || (std::fabs(diff - 0.5L) <= eps && (base % 2 != 0)))
        ++base;
    return fromRaw(base);
}

Currency Currency::dividedBy(int64_t n) const
{
    if (n == 0)
        return Currency();
    if (n < 0)
        return fromRaw(divideRoundHalfEven(-m_raw, -n));
    return fromRaw(divideRoundHalfEven(m_raw, n));
}
