#include "Currency.h"

#include <gtest/gtest.h>

namespace {
Currency C(const char* text) { return *Currency::parse(QString::fromLatin1(text)); }
}

TEST(Currency, ParsesTextExactly)
{
    struct Case { const char* text; int64_t raw; };
    const Case cases[] = {
        {"0", 0}, {"1234.5", 12345000}, {"-0.25", -2500}, {"1,234.56", 12345600},
        {"(12.00)", -120000}, {"$3.10", 31000}, {"0.00005", 0}, {"0.00015", 2},
        {"0.000051", 1}, {"  7 ", 70000},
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
        sum += C("0.10");
    EXPECT_EQ(sum, C("100"));
    EXPECT_EQ((C("0.1") + C("0.2")).toString(), "0.3");
}

TEST(Currency, RoundsHalfToEven)
{
    EXPECT_EQ(C("2.5").rounded(0), C("2"));
    EXPECT_EQ(C("3.5").rounded(0), C("4"));
    EXPECT_EQ(C("-2.5").rounded(0), C("-2"));
    EXPECT_EQ(C("1.125").rounded(2), C("1.12"));
    EXPECT_EQ(C("1.135").rounded(2), C("1.14"));
    EXPECT_EQ(C("100000").times(0.05 / 12).toFixed(2), "416.67");
    EXPECT_EQ(C("0.0001").times(0.5), C("0"));
    EXPECT_EQ(C("0.0003").times(0.5), C("0.0002"));
    EXPECT_EQ(C("10").dividedBy(3), C("3.3333"));
    EXPECT_EQ(Currency::fromDouble(536.82163).toFixed(2), "536.82");
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2), C("0.3"));
}

TEST(Currency, WritesPlainText)
{
    EXPECT_EQ(C("-1234.5").toString(), "-1234.5");
    EXPECT_EQ(C("12").toFixed(2), "12.00");
    EXPECT_EQ(C("-0.004").toFixed(2), "0.00");
}
