#include "CheckedMoney.h"

#include <cmath>
#include <limits>

namespace Checked {
Currency add(Currency a, Currency b)
{
    int64_t raw = 0;
    if (__builtin_add_overflow(a.raw(), b.raw(), &raw))
        throw CalcError("currency overflow");
    return Currency::fromRaw(raw);
}

Currency sub(Currency a, Currency b)
{
    int64_t raw = 0;
    if (__builtin_sub_overflow(a.raw(), b.raw(), &raw))
        throw CalcError("currency overflow");
    return Currency::fromRaw(raw);
}

Currency times(Currency a, int n)
{
    int64_t raw = 0;
    if (__builtin_mul_overflow(a.raw(), static_cast<int64_t>(n), &raw))
        throw CalcError("currency overflow");
    return Currency::fromRaw(raw);
}

Currency moneyFrom(double value)
{
    // The fixed-point range: a count of ten-thousandths in 64 bits.
    constexpr double limit = 922337203685477.0;
    if (!std::isfinite(value) || std::fabs(value) >= limit)
        throw CalcError("currency overflow");
    return Currency::fromDouble(value);
}

float single(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        throw CalcError("single overflow");
    return static_cast<float>(value);
}

int int16(double value)
{
    if (!std::isfinite(value))
        throw CalcError("invalid number");
    const double rounded = RoundHalfEven(value);
    if (rounded < -32768 || rounded > 32767)
        throw CalcError("16-bit overflow");
    return static_cast<int>(rounded);
}

double finite(double value)
{
    if (!std::isfinite(value))
        throw CalcError("invalid floating-point operation");
    return value;
}
} // namespace Checked

double RoundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode takes halves to the even number
}

int ClampInt16(double value)
{
    if (std::isnan(value))
        return 0;
    const double rounded = RoundHalfEven(value);
    if (rounded < -32768)
        return -32768;
    if (rounded > 32767)
        return 32767;
    return static_cast<int>(rounded);
}
