#include "Currency.h"
#include "QtPrinters.h"
#include "TestMoney.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(Currency, ParsesTextExactly)
{
    struct Case {
        const char* text;
        int64_t raw;
    };
    const Case cases[] = {
        {"0", 0},
        {"1234.5", 12345000},
        {"-0.25", -2500},
        {"1,234.56", 12345600},
        {"(12.00)", -120000},
        {"$3.10", 31000},
        {"0.00005", 0},
        {"0.00015", 2},
        {"0.000051", 1},
        {"  7 ", 70000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::parse(QString::fromLatin1(c.text))->raw(), c.raw) << c.text;
    EXPECT_FALSE(Currency::parse("abc"));
    EXPECT_FALSE(Currency::parse(""));
    EXPECT_FALSE(Currency::parse("1.2.3"));
}

TEST(Currency, AddsWithoutDrift)
{
    Currency sum;
    for (int i = 0; i < 1000; ++i)
        sum += money("0.10");
    EXPECT_EQ(sum, money("100"));
    EXPECT_EQ((money("0.1") + money("0.2")).toString(), "0.3");
}

TEST(Currency, RoundsHalfToEven)
{
    EXPECT_EQ(money("2.5").rounded(0), money("2"));
    EXPECT_EQ(money("3.5").rounded(0), money("4"));
    EXPECT_EQ(money("-2.5").rounded(0), money("-2"));
    EXPECT_EQ(money("1.125").rounded(2), money("1.12"));
    EXPECT_EQ(money("1.135").rounded(2), money("1.14"));
    EXPECT_EQ(money("100000").times(0.05 / 12).toFixed(2), "416.67");
    EXPECT_EQ(money("0.0001").times(0.5), money("0"));
    EXPECT_EQ(money("0.0003").times(0.5), money("0.0002"));
    EXPECT_EQ(money("10").dividedBy(3), money("3.3333"));
    EXPECT_EQ(Currency::fromDouble(536.82163).toFixed(2), "536.82");
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), money("0.3"));
}

TEST(Currency, WritesPlainText)
{
    EXPECT_EQ(money("-1234.5").toString(), "-1234.5");
    EXPECT_EQ(money("12").toFixed(2), "12.00");
    EXPECT_EQ(money("-0.004").toFixed(2), "0.00");
}

TEST(Currency, ArithmeticStaysExact)
{
    EXPECT_EQ(money("1234.56") - money("1234.57"), money("-0.01"));
    EXPECT_EQ(-money("5"), money("-5"));
    EXPECT_EQ(money("19.99").times(3), money("59.97"));
    EXPECT_EQ(money("19.99").times(int64_t{-2}), money("-39.98"));
    EXPECT_EQ(money("-1.5").abs(), money("1.5"));
    EXPECT_LT(money("-0.0001"), money("0"));
    EXPECT_TRUE(money("0.0000").isZero());
    EXPECT_TRUE(money("-3").isNegative());
    // A rent split in three keeps every ten-thousandth: two thirds rounded, the rest the remainder.
    const Currency rent = money("1000");
    const Currency third = rent.dividedBy(3);
    EXPECT_EQ(third, money("333.3333"));
    EXPECT_EQ(rent - third - third, money("333.3334"));
}

TEST(Currency, RatesRoundHalfToEvenBothSigns)
{
    struct Case {
        const char* amount;
        double rate;
        const char* expected;
    };
    const Case cases[] = {
        {"0.0001", 0.5, "0"},        {"0.0003", 0.5, "0.0002"},   {"-0.0001", 0.5, "0"},
        {"-0.0003", 0.5, "-0.0002"}, {"-0.0005", 0.5, "-0.0002"}, {"250000", 0.065 / 12, "1354.1667"},
        {"1200", 0.05, "60"},        {"99.99", 1.0, "99.99"},     {"100", -0.25, "-25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(money(c.amount).times(c.rate), money(c.expected)) << c.amount << " x " << c.rate;
    EXPECT_EQ(money("-7").dividedBy(2), money("-3.5"));
    EXPECT_EQ(money("0.0005").dividedBy(2), money("0.0002"));
    EXPECT_EQ(money("0.0007").dividedBy(-2), money("-0.0004"));
    EXPECT_EQ(money("5").dividedBy(0), money("0"));
}

TEST(Currency, LimitsAndStrictReading)
{
    EXPECT_EQ(money("922337203685477.5807").raw(), INT64_MAX);
    EXPECT_FALSE(Currency::parse("922337203685477.5808"));
    EXPECT_FALSE(Currency::parse("922337203685477.58075"));
    EXPECT_FALSE(Currency::parse("99999999999999999999"));
    EXPECT_FALSE(Currency::parse("1e30"));
    EXPECT_FALSE(Currency::parse("12,34")); // a comma is a thousands separator, never a decimal point
    EXPECT_FALSE(Currency::parse("(-5)"));
    EXPECT_EQ(money("1.5e2"), money("150"));
    EXPECT_EQ(money("-$1,000"), money("-1000"));
    EXPECT_EQ(Currency::fromDouble(1e30).raw(), INT64_MAX);
    EXPECT_EQ(Currency::fromDouble(-1e30).raw(), -INT64_MAX);
    EXPECT_EQ(Currency::fromDouble(2.00005), money("2.0000")); // the half of the typed value, to even
    EXPECT_EQ(Currency::fromDouble(2.00015), money("2.0002"));
    EXPECT_EQ(Currency::fromDouble(std::nan("")), money("0"));
}

TEST(Currency, DoublesRoundAsTheirEightDecimalText)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {536.82163, "536.8216"},
        {-2.00005, "-2"},
        {-2.00015, "-2.0002"},
        {0.001953125, "0.002"},    // 0.00195312|5 goes up at the eighth decimal, then 0.0019|5313 up
        {0.00004999999, "0"},      // within noise of the half: to even
        {0.00014999999, "0.0002"}, // likewise
        {0.00005001, "0.0001"},
        {1234.56785, "1234.5678"},
        {1234.56795, "1234.568"},
        {922337203685476.5, "922337203685476.5"},
        {-0.0, "0"},
        {5e-324, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value), money(c.expected)) << c.value;

    // Whatever the double, the same amount as its text with eight decimals read as typed.
    const auto viaText = [](double v) { return *Currency::parse(QString::number(v, 'f', 8)); };
    uint64_t state = 88172645463325252ULL; // xorshift, so the sweep is the same on every run
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = next();
        const double spread = std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 70));
        const double cents = static_cast<double>(static_cast<int64_t>(bits % 2000000000) - 1000000000) / 100;
        const double halves = (static_cast<double>(bits % 100000000) + 0.5) / 1e4;
        const double binary = static_cast<double>(bits % 1000000000) / 512;
        for (const double v : {spread, -spread, cents, halves, -halves, binary}) {
            if (std::fabs(v) < 9e14) {
                ASSERT_EQ(Currency::fromDouble(v), viaText(v)) << QString::number(v, 'g', 17).toStdString();
            }
        }
    }
}
