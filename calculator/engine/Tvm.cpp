#include "Tvm.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tvm {

namespace {

std::optional<double> finite(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// (1 + rate)^nper and the annuity factor ((1 + rate)^nper - 1) / rate, through log1p and
// expm1 so that small rates keep their precision.
struct Growth {
    double growth;         // (1 + rate)^nper
    double growthMinusOne; // (1 + rate)^nper - 1, exact for small rates
    double annuity;        // ((1 + rate)^nper - 1) / rate, nper at rate 0
};

Growth growthAt(double rate, double nper)
{
    if (rate == 0)
        return {1.0, 0.0, nper};
    if (rate == -1) // log1p(-1) is -inf: for a positive nper nothing grows back and the factor is 1
        return nper > 0 ? Growth{0.0, -1.0, 1.0} : Growth{HUGE_VAL, HUGE_VAL, HUGE_VAL};
    const double exponent = nper * std::log1p(rate);
    const double minusOne = std::expm1(exponent);
    return {minusOne + 1, minusOne, minusOne / rate};
}

// The equation's value and its derivative by the rate.
struct Residual {
    double value;
    double slope;
    double scale; // the size of its largest terms, to judge the value against
};

Residual residualAt(double rate, double nper, double pmt, double pv, double fv)
{
    const Growth g = growthAt(rate, nper);
    const double dGrowth = nper * g.growth / (1 + rate);
    const double dAnnuity =
        rate == 0 ? nper * (nper - 1) / 2 : (dGrowth * rate - g.growthMinusOne) / (rate * rate);
    return {pv * g.growth + pmt * g.annuity + fv, pv * dGrowth + pmt * dAnnuity,
            std::fabs(pv * g.growth) + std::fabs(pmt * g.annuity) + std::fabs(fv)};
}

bool acceptable(const Residual& r)
{
    return std::isfinite(r.value) && std::fabs(r.value) <= RateResidualTolerance * r.scale;
}

bool settled(double step, double rate)
{
    return std::fabs(step) <= RateTolerance * std::max(1.0, std::fabs(rate));
}

std::optional<double> newton(double nper, double pmt, double pv, double fv, double guess)
{
    constexpr int maxSteps = 100;
    double rate = guess;
    for (int step = 0; step < maxSteps; ++step) {
        const Residual r = residualAt(rate, nper, pmt, pv, fv);
        if (!std::isfinite(r.value) || !std::isfinite(r.slope) || r.slope == 0)
            return std::nullopt;
        const double next = rate - r.value / r.slope;
        if (!std::isfinite(next) || next <= -1)
            return std::nullopt;
        if (settled(next - rate, next)) {
            if (acceptable(residualAt(next, nper, pmt, pv, fv)))
                return next;
            return std::nullopt;
        }
        rate = next;
    }
    return std::nullopt;
}

// Rates to look for a change of sign at: -100 % (exclusive) to 10,000 %, dense near 0.
std::vector<double> searchGrid()
{
    std::vector<double> grid{0.0};
    for (double t = 1e-6; t <= 100; t *= 1.25) {
        grid.push_back(t);
        if (t < 1)
            grid.push_back(-t);
    }
    for (double t = 1e-12; t < 1e-6; t *= 10)
        grid.push_back(-1 + t); // close to -100 %, where the growth falls to nothing
    std::sort(grid.begin(), grid.end());
    return grid;
}

std::optional<double> bisection(double nper, double pmt, double pv, double fv, double guess)
{
    const std::vector<double> grid = searchGrid();
    std::vector<double> values;
    values.reserve(grid.size());
    for (double rate : grid)
        values.push_back(residualAt(rate, nper, pmt, pv, fv).value);

    // Of all the brackets, the one nearest the guess.
    std::optional<std::pair<double, double>> best;
    for (std::size_t k = 0; k < grid.size(); ++k) {
        if (!std::isfinite(values[k]))
            continue;
        if (values[k] == 0) {
            if (!best || std::fabs(grid[k] - guess) < std::fabs((best->first + best->second) / 2 - guess))
                best = std::pair{grid[k], grid[k]};
            continue;
        }
        if (k + 1 < grid.size() && std::isfinite(values[k + 1]) && (values[k] < 0) != (values[k + 1] < 0) &&
            values[k + 1] != 0) {
            const double mid = (grid[k] + grid[k + 1]) / 2;
            if (!best || std::fabs(mid - guess) < std::fabs((best->first + best->second) / 2 - guess))
                best = std::pair{grid[k], grid[k + 1]};
        }
    }
    if (!best)
        return std::nullopt;

    double low = best->first;
    double high = best->second;
    double lowValue = residualAt(low, nper, pmt, pv, fv).value;
    constexpr int maxHalvings = 200;
    for (int k = 0; k < maxHalvings && !settled(high - low, high); ++k) {
        const double mid = low + (high - low) / 2;
        const double midValue = residualAt(mid, nper, pmt, pv, fv).value;
        if (midValue == 0) {
            low = high = mid;
            break;
        }
        if ((midValue < 0) == (lowValue < 0)) {
            low = mid;
            lowValue = midValue;
        } else {
            high = mid;
        }
    }
    const double rate = low + (high - low) / 2;
    if (!acceptable(residualAt(rate, nper, pmt, pv, fv)))
        return std::nullopt;
    return rate;
}

} // namespace

std::optional<double> PresentValue(double rate, double nper, double pmt, double fv)
{
    const Growth g = growthAt(rate, nper);
    if (g.growth == 0)
        return std::nullopt;
    return finite(-(fv + pmt * g.annuity) / g.growth);
}

std::optional<double> FutureValue(double rate, double nper, double pmt, double pv)
{
    const Growth g = growthAt(rate, nper);
    return finite(-(pv * g.growth + pmt * g.annuity));
}

std::optional<double> Payment(double rate, double nper, double pv, double fv)
{
    const Growth g = growthAt(rate, nper);
    if (g.annuity == 0)
        return std::nullopt;
    return finite(-(pv * g.growth + fv) / g.annuity);
}

std::optional<double> Periods(double rate, double pmt, double pv, double fv)
{
    if (rate == 0) {
        if (pmt == 0)
            return std::nullopt;
        return finite(-(pv + fv) / pmt);
    }
    if (rate <= -1)
        return std::nullopt;
    // (1 + rate)^n = (pmt - fv*rate) / (pmt + pv*rate)
    const double numerator = pmt - fv * rate;
    const double denominator = pmt + pv * rate;
    if (denominator == 0 || numerator / denominator <= 0)
        return std::nullopt;
    return finite(std::log(numerator / denominator) / std::log1p(rate));
}

std::optional<double> Rate(double nper, double pmt, double pv, double fv, double guess)
{
    // With no periods, or nothing paid or received, every rate or none fits.
    if (nper == 0 || !std::isfinite(nper) || (pmt == 0 && pv == 0 && fv == 0))
        return std::nullopt;
    if (auto rate = newton(nper, pmt, pv, fv, guess))
        return rate;
    return bisection(nper, pmt, pv, fv, guess);
}

} // namespace tvm
