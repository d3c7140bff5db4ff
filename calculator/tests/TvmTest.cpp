#include "Tvm.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// The payment of a 100,000 loan at 0.5 % a month for 360 months, from the closed form
// P * r / (1 - (1 + r)^-n), paid out and so negative.
const double LoanPayment = -100000 * 0.005 / (1 - std::pow(1.005, -360));

} // namespace

TEST(Tvm, LoanPaymentAndItsInverses)
{
    EXPECT_NEAR(LoanPayment, -599.5505251527569, 1e-9);
    EXPECT_NEAR(*tvm::Payment(0.005, 360, 100000, 0), LoanPayment, 1e-9);
    EXPECT_NEAR(*tvm::PresentValue(0.005, 360, LoanPayment, 0), 100000, 1e-6);
    EXPECT_NEAR(*tvm::Periods(0.005, LoanPayment, 100000, 0), 360, 1e-9);
    EXPECT_NEAR(*tvm::Rate(360, LoanPayment, 100000, 0), 0.005, 1e-12);
    EXPECT_NEAR(*tvm::FutureValue(0.005, 360, LoanPayment, 100000), 0, 1e-6);
}

TEST(Tvm, ClosedFormsWithAFutureValue)
{
    // 1,000 deposited at 5 % for 10 periods: 1000 * 1.05^10 comes back.
    EXPECT_NEAR(*tvm::FutureValue(0.05, 10, 0, -1000), 1000 * std::pow(1.05, 10), 1e-9);
    // Saving 100 a period at 1 % for 12 periods: 100 * (1.01^12 - 1) / 0.01.
    EXPECT_NEAR(*tvm::FutureValue(0.01, 12, -100, 0), 100 * (std::pow(1.01, 12) - 1) / 0.01, 1e-9);
    // What 2,000 in 8 periods at 3 % is worth now.
    EXPECT_NEAR(*tvm::PresentValue(0.03, 8, 0, 2000), -2000 / std::pow(1.03, 8), 1e-9);
    // A balloon: 50,000 borrowed, 10,000 still owed after 60 periods at 0.75 %.
    const double g = std::pow(1.0075, 60);
    const double pmt = -(50000 * g - 10000) * 0.0075 / (g - 1);
    EXPECT_NEAR(*tvm::Payment(0.0075, 60, 50000, -10000), pmt, 1e-9);
    EXPECT_NEAR(*tvm::Rate(60, pmt, 50000, -10000), 0.0075, 1e-12);
    EXPECT_NEAR(*tvm::Periods(0.0075, pmt, 50000, -10000), 60, 1e-9);
}

TEST(Tvm, ZeroRateIsPlainSums)
{
    EXPECT_DOUBLE_EQ(*tvm::Payment(0, 10, 1000, 0), -100);
    EXPECT_DOUBLE_EQ(*tvm::PresentValue(0, 10, -100, 0), 1000);
    EXPECT_DOUBLE_EQ(*tvm::FutureValue(0, 10, -100, 1000), 0);
    EXPECT_DOUBLE_EQ(*tvm::Periods(0, -100, 1000, 0), 10);
    EXPECT_NEAR(*tvm::Rate(10, -100, 1000, 0), 0, 1e-12);
}

TEST(Tvm, RateFarFromTheGuessFallsBackToBisection)
{
    // (1 + r)^10000 = 2: Newton's first step from 10 % overflows.
    const auto rate = tvm::Rate(10000, 0, -1, 2);
    ASSERT_TRUE(rate.has_value());
    EXPECT_NEAR(*rate, std::pow(2.0, 1e-4) - 1, 1e-12);
    // A falling value: 100 now worth 50 after 10 periods.
    EXPECT_NEAR(*tvm::Rate(10, 0, -100, 50), std::pow(0.5, 0.1) - 1, 1e-12);
    // A large rate: doubling in one period.
    EXPECT_NEAR(*tvm::Rate(1, 0, -1, 2), 1, 1e-12);
}

TEST(Tvm, ValuesWithoutAnAnswerGiveNothing)
{
    // Everything received and nothing paid: no rate balances it.
    EXPECT_FALSE(tvm::Rate(10, 10, 100, 100).has_value());
    EXPECT_FALSE(tvm::Rate(360, -599.55, -100000, 0).has_value());
    EXPECT_FALSE(tvm::Rate(0, -100, 1000, 0).has_value()); // no periods
    EXPECT_FALSE(tvm::Rate(10, 0, 0, 0).has_value());      // any rate fits
    EXPECT_FALSE(tvm::Payment(0.005, 0, 100000, 0).has_value());
    EXPECT_FALSE(tvm::Payment(0, 0, 100000, 0).has_value());
    EXPECT_FALSE(tvm::PresentValue(-1, 10, -100, 0).has_value()); // a rate of -100 %
    EXPECT_FALSE(tvm::Periods(0, 0, 1000, 0).has_value());
    // A payment below the interest never pays the loan off.
    EXPECT_FALSE(tvm::Periods(0.005, -400, 100000, 0).has_value());
    EXPECT_FALSE(tvm::Periods(-1.5, -100, 1000, 0).has_value());
}
