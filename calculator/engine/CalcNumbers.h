#pragma once
// Reading numbers from the calculator's display and writing them back in its three forms.
//
// Precision: every value is an IEEE double. The general form shows at most 15 significant
// digits, so it never shows the binary noise of a double (0.1 + 0.2 shows 0.3). The money and
// percent forms first cut the value to the same 15 significant digits and then round to two
// decimals with halves away from zero (1.005 held as 1.00499999... still shows 1.01).
// Everything is written and read with "." for decimals and "," for thousands whatever the
// locale.
#include <QString>
#include <optional>

namespace calc {

// The whole text as a number: sign, digits with thousands separators between them, a decimal
// point and an exponent are accepted. Empty text, "error", a lone "-" or "." give nothing.
std::optional<double> ReadNumber(const QString& text);

// General form: up to 15 significant digits, no thousands separators, no trailing zeros;
// exponent form ("1E+15", "2.5E-05") from 1E+15 up and below 0.0001.
QString FormatGeneral(double value);

// "#,###.00": two decimals, thousands separators, no leading zero (.50, -599.55, 1,234.50).
QString FormatMoney(double value);

// "#.00" of the value: two decimals, no thousands separators, no leading zero.
QString FormatTwoDecimals(double value);

} // namespace calc
