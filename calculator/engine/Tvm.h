#pragma once
// Time-value-of-money functions of an annuity with payments at the end of each period.
//
// They solve  pv*(1 + rate)^nper + pmt*((1 + rate)^nper - 1)/rate + fv = 0  (for rate 0:
// pv + pmt*nper + fv = 0) for one of its five values, with the cash-flow sign convention:
// money paid out is negative, money received positive. Each returns nothing when the values
// given have no answer (zero periods for a payment, a rate of -100 %, no rate that solves).
#include <optional>

namespace tvm {

std::optional<double> PresentValue(double rate, double nper, double pmt, double fv);
std::optional<double> FutureValue(double rate, double nper, double pmt, double pv);
std::optional<double> Payment(double rate, double nper, double pv, double fv);
// Not rounded: the caller decides how a fractional number of periods is shown.
std::optional<double> Periods(double rate, double pmt, double pv, double fv);

// Absolute tolerance on a solved rate (per period, as a fraction): iteration stops once a
// step is below it, scaled by the rate when the rate exceeds 1.
inline constexpr double RateTolerance = 1e-12;
// A rate is accepted only when it leaves the equation within this part of its largest terms.
inline constexpr double RateResidualTolerance = 1e-9;

// Newton's method from the guess; when Newton leaves the range of rates above -100 % or does
// not settle, bisection over the nearest change of sign among rates from -100 % to 10,000 %.
std::optional<double> Rate(double nper, double pmt, double pv, double fv, double guess = 0.1);

} // namespace tvm
