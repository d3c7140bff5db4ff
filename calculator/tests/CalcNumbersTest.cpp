#include "CalcNumbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace calc;

namespace {

struct FormCase {
    double value;
    const char* text;
};

template <std::size_t Size> void expectForm(QString (*form)(double), const FormCase (&cases)[Size])
{
    for (const FormCase& c : cases)
        EXPECT_EQ(form(c.value).toStdString(), c.text) << c.value;
}

} // namespace

TEST(CalcNumbers, ReadsTheWholeDisplay)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"0.00", 0},
        {"1,234.50", 1234.5},
        {"-599.55", -599.55},
        {".50", 0.5},
        {"-.50", -0.5},
        {"007", 7},
        {"12.", 12},
        {"100,000.00", 100000},
        {"1E+15", 1e15},
        {"2.5E-05", 2.5e-5},
        {"+5", 5},
        {"1,234,567.891", 1234567.891},
        {"-1234.5", -1234.5},
        {"1.23456789012346E+18", 1.23456789012346e18},
    };
    for (const Case& c : cases) {
        const auto value = ReadNumber(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
}

TEST(CalcNumbers, TextThatIsNoNumberReadsAsNothing)
{
    for (const char* text : {"", "error", "-", ".", "-.", "1,,2", ",5", "5,", "1e", "1E+", "1E+400", "1 2",
                             "1-", "0x10", "inf", "nan"})
        EXPECT_FALSE(ReadNumber(QString::fromLatin1(text)).has_value()) << text;
}

TEST(CalcNumbers, GeneralFormShowsFifteenSignificantDigits)
{
    const FormCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {5, "5"},
        {100, "100"},
        {0.25, "0.25"},
        {-1234.5, "-1234.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345, "123456789012345"},
        {1e14, "100000000000000"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {2.5e-5, "2.5E-05"},
        {1e100, "1E+100"},
        {-1e-300, "-1E-300"},
        {-599.5505251527569, "-599.550525152757"},
    };
    expectForm(FormatGeneral, cases);
}

TEST(CalcNumbers, MoneyFormHasTwoDecimalsAndThousandsSeparators)
{
    const FormCase cases[] = {
        {0, ".00"},
        {0.5, ".50"},
        {-0.5, "-.50"},
        {1234.5, "1,234.50"},
        {-599.5505251527569, "-599.55"},
        {100000, "100,000.00"},
        {99999.99999999, "100,000.00"},
        {1.005, "1.01"}, // held as 1.00499999...; cut to 15 digits first
        {0.125, ".13"},  // halves away from zero
        {-0.125, "-.13"},
        {-0.004, ".00"}, // no "-.00"
        {999.995, "1,000.00"},
        {1234567.891, "1,234,567.89"},
        {123, "123.00"},
        {1e20, "100,000,000,000,000,000,000.00"},
    };
    expectForm(FormatMoney, cases);
}

TEST(CalcNumbers, TwoDecimalFormHasNoSeparators)
{
    EXPECT_EQ(FormatTwoDecimals(0.5), ".50");
    EXPECT_EQ(FormatTwoDecimals(0), ".00");
    EXPECT_EQ(FormatTwoDecimals(-0.5), "-.50");
    EXPECT_EQ(FormatTwoDecimals(50), "50.00");
    EXPECT_EQ(FormatTwoDecimals(12345.678), "12345.68");
    EXPECT_EQ(FormatTwoDecimals(0.005 * 100), ".50");
}

TEST(CalcNumbers, EveryFormReadsBack)
{
    for (double v : {0.0, 0.5, -0.5, 1234.5, -599.55, 1e20, 2.5e-5, 1.0 / 3, -1e-300, 123456789.25}) {
        EXPECT_DOUBLE_EQ(*ReadNumber(FormatGeneral(v)), std::stod(FormatGeneral(v).toStdString())) << v;
        EXPECT_NEAR(*ReadNumber(FormatMoney(v)), v, 0.005 + std::fabs(v) * 1e-14) << v;
    }
}
