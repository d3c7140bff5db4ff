#include "Financial.h"

#include <cmath>

namespace Financial {
namespace {

std::optional<double> finite(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// (1 + r)^n, through log1p so that small rates keep their digits.
double growth(double rate, double nper)
{
    return std::exp(nper * std::log1p(rate));
}

// ((1 + r)^n - 1) / r, the future value of a payment of 1 per period; n when r is 0.
double annuityFactor(double rate, double nper)
{
    if (rate == 0)
        return nper;
    return std::expm1(nper * std::log1p(rate)) / rate;
}

// The balance equation every function solves: pv grown, payments grown, plus fv, is zero.
double balance(double rate, double nper, double pmt, double pv, double fv, int type)
{
    const double timing = type == StartOfPeriod ? 1 + rate : 1;
    return pv * growth(rate, nper) + pmt * timing * annuityFactor(rate, nper) + fv;
}

bool validRate(double rate)
{
    return std::isfinite(rate) && rate > -1;
}

} // namespace

std::optional<double> FV(double rate, double nper, double pmt, double pv, int type)
{
    if (!validRate(rate))
        return std::nullopt;
    return finite(-balance(rate, nper, pmt, pv, 0, type));
}

std::optional<double> PV(double rate, double nper, double pmt, double fv, int type)
{
    if (!validRate(rate))
        return std::nullopt;
    const double timing = type == StartOfPeriod ? 1 + rate : 1;
    return finite(-(fv + pmt * timing * annuityFactor(rate, nper)) / growth(rate, nper));
}

std::optional<double> Pmt(double rate, double nper, double pv, double fv, int type)
{
    if (!validRate(rate) || nper == 0)
        return std::nullopt;
    const double timing = type == StartOfPeriod ? 1 + rate : 1;
    const double factor = timing * annuityFactor(rate, nper);
    if (factor == 0)
        return std::nullopt;
    return finite(-(fv + pv * growth(rate, nper)) / factor);
}

std::optional<double> IPmt(double rate, double per, double nper, double pv, double fv, int type)
{
    if (!validRate(rate) || per < 1 || per > nper)
        return std::nullopt;
    const std::optional<double> pmt = Pmt(rate, nper, pv, fv, type);
    if (!pmt)
        return std::nullopt;
    // Interest of a period is earned on the balance left after the previous payment; a payment
    // at the start of a period pays the interest earned in the period before it.
    if (type == StartOfPeriod) {
        if (per == 1)
            return 0.0;
        return finite((*FV(rate, per - 2, *pmt, pv, StartOfPeriod) - *pmt) * rate);
    }
    return finite(*FV(rate, per - 1, *pmt, pv, EndOfPeriod) * rate);
}

std::optional<double> PPmt(double rate, double per, double nper, double pv, double fv, int type)
{
    const std::optional<double> pmt = Pmt(rate, nper, pv, fv, type);
    const std::optional<double> ipmt = IPmt(rate, per, nper, pv, fv, type);
    if (!pmt || !ipmt)
        return std::nullopt;
    return *pmt - *ipmt;
}

std::optional<double> NPer(double rate, double pmt, double pv, double fv, int type)
{
    if (!validRate(rate))
        return std::nullopt;
    if (rate == 0) {
        if (pmt == 0)
            return std::nullopt;
        return finite(-(pv + fv) / pmt);
    }
    const double timing = type == StartOfPeriod ? 1 + rate : 1;
    const double z = pmt * timing / rate;
    const double num = z - fv;
    const double den = z + pv;
    if (den == 0 || num / den <= 0)
        return std::nullopt; // the payment never reaches fv (it does not even cover the interest)
    return finite(std::log(num / den) / std::log1p(rate));
}

std::optional<double> Rate(double nper, double pmt, double pv, double fv, int type, double guess)
{
    if (!(nper > 0) || !validRate(guess))
        return std::nullopt;
    double rate = guess;
    for (int iteration = 0; iteration < 200; ++iteration) {
        const double f = balance(rate, nper, pmt, pv, fv, type);
        // Derivative of the balance equation in the rate.
        const double g = growth(rate, nper);
        const double dg = nper * g / (1 + rate);
        const double a = annuityFactor(rate, nper);
        const double da =
            std::fabs(rate) < 1e-8 ? nper * (nper - 1) / 2 : (dg * rate - (g - 1)) / (rate * rate);
        const double timing = type == StartOfPeriod ? 1 + rate : 1;
        const double dtiming = type == StartOfPeriod ? 1 : 0;
        const double df = pv * dg + pmt * (dtiming * a + timing * da);
        if (!std::isfinite(f) || !std::isfinite(df) || df == 0)
            return std::nullopt;
        double next = rate - f / df;
        if (next <= -1)
            next = (rate - 1) / 2; // stay inside the domain, halfway to -1
        if (std::fabs(next - rate) <= 1e-12 * std::fmax(1.0, std::fabs(next))) {
            // Small steps near -1 are not a root: the balance must really come out at zero.
            const double scale = std::fabs(pv) + std::fabs(pmt) * nper + std::fabs(fv);
            if (std::fabs(balance(next, nper, pmt, pv, fv, type)) > 1e-7 * std::fmax(1.0, scale))
                return std::nullopt;
            return next;
        }
        rate = next;
    }
    return std::nullopt;
}

} // namespace Financial
