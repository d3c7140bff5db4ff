#pragma once
// Arithmetic of the analyses that fails instead of wrapping: every step that would leave the
// currency range, produce a non-number or overflow a 16-bit whole number throws CalcError, which
// the engine's ReCalc catches and turns into a failed calculation. Nothing here ends the program.
#include "Currency.h"

#include <stdexcept>

struct CalcError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Checked {
Currency add(Currency a, Currency b);
Currency sub(Currency a, Currency b);
Currency times(Currency a, int n);
// The value rounded to four decimals, halves to even.
Currency moneyFrom(double value);
// A finite double that fits a single-precision number.
float single(double value);
// A whole number rounded half to even that fits 16 bits.
int int16(double value);
// A finite double.
double finite(double value);
} // namespace Checked

// The nearest whole number of a double, halves to even (no range check).
double RoundHalfEven(double value);
// Rounded half to even and forced into the 16-bit range (NaN gives 0).
int ClampInt16(double value);
