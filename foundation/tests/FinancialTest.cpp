#include "Financial.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Financial;

namespace {
constexpr double Cent = 0.005;

double value(std::optional<double> v)
{
    EXPECT_TRUE(v.has_value());
    return v.value_or(NAN);
}
} // namespace

TEST(Financial, PaymentsOfKnownLoans)
{
    struct Case {
        double rate, nper, pv, fv;
        int type;
        double expected;
    };
    const Case cases[] = {
        {0.05 / 12, 360, 100000, 0, 0, -536.82},
        {0.08 / 12, 10, 10000, 0, 0, -1037.03},
        {0.08 / 12, 10, 10000, 0, 1, -1030.16},
        {0.06 / 12, 216, 0, 50000, 0, -129.08},
        {0, 24, 1200, 0, 0, -50.00},
        {0, 10, 1000, 500, 1, -150.00},
        {-0.01, 12, 1200, 0, 0, -93.62},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(value(Pmt(c.rate, c.nper, c.pv, c.fv, c.type)), c.expected, Cent)
            << c.rate << " " << c.nper << " " << c.type;
}

TEST(Financial, FutureAndPresentValues)
{
    EXPECT_NEAR(value(FV(0.06 / 12, 10, -200, -500, 1)), 2581.40, Cent);
    EXPECT_NEAR(value(FV(0.12 / 12, 12, -1000)), 12682.50, Cent);
    EXPECT_NEAR(value(FV(0.11 / 12, 35, -2000, 0, 1)), 82846.25, Cent);
    EXPECT_NEAR(value(FV(0, 12, -100, -1000)), 2200.00, Cent);
    EXPECT_NEAR(value(PV(0.08 / 12, 240, 500)), -59777.15, Cent);
    EXPECT_NEAR(value(PV(0, 10, -100, -50)), 1050.00, Cent);
    // A payment computed by Pmt brings its own present value back.
    const double pmt = value(Pmt(0.07 / 12, 180, 250000, -10000, 1));
    EXPECT_NEAR(value(PV(0.07 / 12, 180, pmt, -10000, 1)), 250000, 1e-6);
    EXPECT_NEAR(value(FV(0.07 / 12, 180, pmt, 250000, 1)), -10000, 1e-6);
}

TEST(Financial, NumberOfPeriods)
{
    EXPECT_NEAR(value(NPer(0.01, -100, -1000, 10000, 1)), 59.6739, 1e-4);
    EXPECT_NEAR(value(NPer(0.01, -100, -1000, 10000)), 60.0821, 1e-4);
    EXPECT_NEAR(value(NPer(0.01, -100, -1000)), -9.5786, 1e-4);
    EXPECT_NEAR(value(NPer(0.05 / 12, -536.8216230121399, 100000)), 360, 1e-9);
    EXPECT_NEAR(value(NPer(0, -250, 10000)), 40, 1e-12);
    // A payment that does not exceed the interest never retires the loan.
    EXPECT_FALSE(NPer(0.06 / 12, -500, 100000));
    EXPECT_FALSE(NPer(0.06 / 12, -400, 100000));
    EXPECT_FALSE(NPer(0, 0, 100000));
}

TEST(Financial, RateFindsTheRateBack)
{
    EXPECT_NEAR(value(Rate(48, -200, 8000)), 0.0077014725, 1e-9);
    struct Case {
        double rate, nper, pv, fv;
        int type;
    };
    const Case cases[] = {
        {0.05 / 12, 360, 100000, 0, 0}, {0.08 / 12, 10, 10000, 0, 1}, {0.015, 60, 5000, -2000, 0},
        {0.0001, 120, 1000, 0, 0},      {0.25, 8, 400, 0, 1},         {-0.005, 24, 1000, 0, 0},
    };
    for (const Case& c : cases) {
        const double pmt = value(Pmt(c.rate, c.nper, c.pv, c.fv, c.type));
        EXPECT_NEAR(value(Rate(c.nper, pmt, c.pv, c.fv, c.type)), c.rate, 1e-10) << c.rate;
    }
    // No payment, no rate, no periods: nothing to find.
    EXPECT_FALSE(Rate(0, -100, 1000));
    EXPECT_NEAR(value(Rate(10, -100, 1000)), 0, 1e-12);
    EXPECT_FALSE(Rate(10, 100, 1000));
}

// Walks a loan period by period and checks that IPmt and PPmt split every payment as the walk
// does, for payments at the end and at the start of the periods.
TEST(Financial, InterestAndPrincipalFollowTheBalance)
{
    struct Case {
        double rate, nper, pv, fv;
    };
    const Case cases[] = {{0.1 / 12, 36, 8000, 0}, {0.065 / 12, 360, 275000, 0}, {0.08, 10, 200000, -50000}};
    for (const Case& c : cases) {
        for (int type : {0, 1}) {
            const double pmt = value(Pmt(c.rate, c.nper, c.pv, c.fv, type));
            double owed = c.pv;
            for (int k = 1; k <= c.nper; ++k) {
                // At the end of a period its interest is paid; at its start, the previous one's.
                const double interest = (type == 1 && k == 1) ? 0 : owed * c.rate;
                const double principal = -pmt - interest;
                EXPECT_NEAR(value(IPmt(c.rate, k, c.nper, c.pv, c.fv, type)), -interest, 1e-6) << k;
                EXPECT_NEAR(value(PPmt(c.rate, k, c.nper, c.pv, c.fv, type)), -principal, 1e-6) << k;
                owed -= principal;
            }
            // What is left after the last payment is the final value (grown one period when paid
            // at the start).
            EXPECT_NEAR(type == 1 ? owed * (1 + c.rate) : owed, -c.fv, 1e-5);
        }
    }
    EXPECT_NEAR(value(IPmt(0.1 / 12, 1, 36, 8000)), -66.67, Cent);
    EXPECT_NEAR(value(IPmt(0.1, 3, 3, 8000)), -292.45, Cent);
    EXPECT_NEAR(value(PPmt(0.1 / 12, 1, 24, 2000)), -75.62, Cent);
    EXPECT_NEAR(value(PPmt(0.08, 10, 10, 200000)), -27598.05, Cent);
}

TEST(Financial, RefusesArgumentsWithoutAnswer)
{
    EXPECT_FALSE(Pmt(0.05, 0, 1000));
    EXPECT_FALSE(Pmt(-1, 10, 1000));
    EXPECT_FALSE(IPmt(0.05, 0, 10, 1000));
    EXPECT_FALSE(IPmt(0.05, 11, 10, 1000));
    EXPECT_FALSE(PPmt(0.05, 0.5, 10, 1000));
    EXPECT_FALSE(FV(-2, 10, 1, 1));
    EXPECT_FALSE(Pmt(NAN, 10, 1000));
}
