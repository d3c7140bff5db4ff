#include "Format.h"
#include "QtPrinters.h"
#include "TestMoney.h"

#include <gtest/gtest.h>

namespace {
const char* const Money = "#,###.00;(#,###.00);0.00;0.00";
} // namespace

TEST(Format, NumberPatternsTable)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {1234.5, Money, "1,234.50"},
        {-1234.5, Money, "(1,234.50)"},
        {0, Money, "0.00"},
        {0.5, Money, ".50"},
        {-0.5, Money, "(.50)"},
        {-0.004, Money, "0.00"}, // rounds to nothing: the zero section, not "(.00)"
        {1234567.891, Money, "1,234,567.89"},
        {999.995, Money, "1,000.00"},
        {0.125, Money, ".12"}, // halves go to the even digit
        {0.135, Money, ".14"},
        {0, "#.0", ".0"},
        {12.34, "#.0", "12.3"},
        {12.35, "#.0", "12.4"},
        {12.25, "#.0", "12.2"},
        {0.5, "#.00", ".50"},
        {0, "#.00", ".00"},
        {5, "#.00", "5.00"},
        {5.125, "#.000", "5.125"},
        {0, "0.00", "0.00"},
        {-1.5, "0.00", "-1.50"},
        {-0.001, "0.00", "0.00"},
        {1e-7, "0.00", "0.00"},
        {0, "#,##0.00", "0.00"},
        {1234, "#,##0.00", "1,234.00"},
        {0, "#,###", ""},
        {999, "#,###", "999"},
        {1234567, "#,###", "1,234,567"},
        {1e20, "#,###", "100,000,000,000,000,000,000"},
        {0, "#,###.0", ".0"},
        {1234.56, "#,###.0", "1,234.6"},
        {5, "#,###.0#", "5.0"},
        {5.25, "#,###.0#", "5.25"},
        {5.125, "#,###.0#", "5.12"},
        {360, "0.#", "360."},
        {12.5, "0.#", "12.5"},
        {20, "0.##", "20."},
        {12.5, "0.##", "12.5"},
        {12.345, "0.##", "12.34"},
        {87.4, "#0", "87"},
        {0, "#0", "0"},
        {2.5, "0", "2"},
        {3.5, "0", "4"},
        {0, "#", ""},
        {1234.5, "$#,###.00", "$1,234.50"},
        {-5, "$#,###.00", "-$5.00"},
        {-1234.5, "Currency", "($1,234.50)"},
        {3, "currency", "$3.00"},
        {0.125, "Percent", "12.50%"},
        {0.5, "0%", "50%"},
        {0.0525, "0.00%", "5.25%"},
        {3.14159, "Fixed", "3.14"},
        {1234.5, "Standard", "1,234.50"},
        {0, "Yes/No", "No"},
        {-1, "Yes/No", "Yes"},
        {2, "True/False", "True"},
        {5551234567.0, "(###) ###-####", "(555) 123-4567"},
        {1234567, "#,##0,", "1,235"},
        {-1, "0.00;;\\Z\\e\\r\\o", "-1.00"},
        {0, "0.00;;\\Z\\e\\r\\o", "Zero"},
        {5, "0.0 \"kb\"", "5.0 kb"},
        {7, "00", "07"},
        {1.5, "", "1.5"},
        {0.065, "General Number", "0.065"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
}

TEST(Format, CurrencyAndIntegersAreExact)
{
    struct Case {
        Currency value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {money("1234.5"), Money, "1,234.50"},
        {money("-0.0049"), Money, "0.00"},
        {money("-0.005"), Money, "0.00"},
        {money("-0.015"), Money, "(.02)"},
        {money("0.125"), "#.00", ".12"},
        {money("2.675"), "0.00", "2.68"}, // a double would hold 2.67499999...
        {money("922337203685477.5807"), "#,###.0000", "922,337,203,685,477.5807"},
        {money("-3.5"), "0", "-4"},
        {money("1.5"), "", "1.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value.toString().toStdString() << " with " << c.pattern;
    EXPECT_EQ(Format(1234567, "#,###"), "1,234,567");
    EXPECT_EQ(Format(qint64(-9223372036854775807LL - 1), "#,##0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Format(0, "0"), "0");
    EXPECT_EQ(Format(42, ""), "42");
}

TEST(Format, HalvesAwayFromZeroOnTheDecimalValue)
{
    // Rounded on the value shown: 1.005 is held as a double just below it and still goes up.
    constexpr FormatRounding away = FormatRounding::HalfAwayFromZero;
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {2.25, "0.0", "2.3"},       {-2.25, "0.0", "-2.3"},   {0.125, Money, ".13"},
        {-0.005, Money, "(.01)"},   {1.005, "0.00", "1.01"},  {2.5, "0", "3"},
        {0.0004, "0.000", "0.000"}, {0.0005, "0.0%", "0.1%"}, {2.24, "0.0", "2.2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern), away), QString::fromLatin1(c.expected))
            << c.value << " with " << c.pattern;
    EXPECT_EQ(Format(money("0.125"), "#.00", away), ".13");
    EXPECT_EQ(FormatInteger(2500, "0,", away), "3");
    EXPECT_EQ(FormatInteger(2500, "0,"), "2");
}

TEST(Format, TellsDatePatternsFromNumberPatterns)
{
    for (const char* pattern : {"mm/dd/yyyy", "mmmm yyyy", "hh:nn AM/PM", "Short Date", "General Date", "q"})
        EXPECT_TRUE(IsDatePattern(QString::fromLatin1(pattern))) << pattern;
    for (const char* pattern : {"", "0.00", "#,##0", "Currency", "Yes/No", "\\d0", "\\m\\m"})
        EXPECT_FALSE(IsDatePattern(QString::fromLatin1(pattern))) << pattern;
}

TEST(Format, DatePatternsTable)
{
    const QDateTime moment(QDate(2024, 3, 5), QTime(14, 7, 9));
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"mm/dd/yyyy", "03/05/2024"},
        {"m/d/yyyy", "3/5/2024"},
        {"mm-dd-yyyy", "03-05-2024"},
        {"yyyymmdd", "20240305"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"hh:mm:ss", "14:07:09"},
        {"hh:nn:ss", "14:07:09"},
        {"h:nn AM/PM", "2:07 PM"},
        {"h:nn am/pm", "2:07 pm"},
        {"hh:nn A/P", "02:07 P"},
        {"mmmm", "March"},
        {"mmm d, yy", "Mar 5, 24"},
        {"dddd, mmmm d, yyyy", "Tuesday, March 5, 2024"},
        {"ddd", "Tue"},
        {"q", "1"},
        {"y", "65"},
        {"w", "3"},
        {"Short Date", "03/05/2024"},
        {"Long Date", "Tuesday, March 5, 2024"},
        {"Medium Date", "05-Mar-24"},
        {"Long Time", "2:07:09 PM"},
        {"Short Time", "14:07"},
        {"General Date", "03/05/2024 2:07:09 PM"},
        {"", "03/05/2024 2:07:09 PM"},
        {"\"Due \"mm/dd", "Due 03/05"},
        {"mm\\/dd", "03/05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(moment, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.pattern;
    EXPECT_EQ(Format(QDate(2024, 12, 31), "mm/dd/yyyy"), "12/31/2024");
    EXPECT_EQ(Format(QDate(2024, 12, 31), ""), "12/31/2024");
    EXPECT_EQ(Format(QTime(0, 30, 5), "hh:nn:ss AM/PM"), "12:30:05 AM");
    EXPECT_EQ(Format(QDate(), "mm/dd/yyyy"), "");
}

TEST(Format, VariantsDispatchOnTheirValue)
{
    struct Case {
        QVariant value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {QVariant(), Money, "0.00"},
        {QVariant(), "0.00", ""},
        {QVariant(QStringLiteral("1,234.5")), Money, "1,234.50"},
        {QVariant(QStringLiteral("-12")), Money, "(12.00)"},
        {QVariant(QStringLiteral("abc")), Money, "abc"},
        {QVariant(QStringLiteral("03/05/2024")), "yyyymmdd", "20240305"},
        {QVariant(QStringLiteral("2024-03-05")), "mm/dd/yyyy", "03/05/2024"},
        {QVariant(QStringLiteral("3/5/2024")), "mm/dd/yyyy", "03/05/2024"},
        {QVariant(QStringLiteral("not a date")), "mm/dd/yyyy", "not a date"},
        {QVariant(QDate(2024, 3, 5)), "mm/dd/yyyy", "03/05/2024"},
        {QVariant(45000.5), "mm/dd/yyyy hh:nn", "03/15/2023 12:00"},
        {QVariant(true), "Yes/No", "Yes"},
        {QVariant(false), "0", "0"},
        {QVariant(7), "00", "07"},
        {QVariant(qint64(1234567)), "#,###", "1,234,567"},
        {QVariant(2.5), "0", "2"},
        {QVariant::fromValue(money("1.125")), "0.00", "1.12"},
        {QVariant(QStringLiteral("x")), "", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.value.toString().toStdString() << " with " << c.pattern;
}

TEST(Format, GeneralFormHasFifteenDigitsAndNoGrouping)
{
    EXPECT_EQ(FormatGeneral(0.065), "0.065");
    EXPECT_EQ(FormatGeneral(150), "150");
    EXPECT_EQ(FormatGeneral(-0.0), "0");
    EXPECT_EQ(FormatGeneral(1.0 / 3), "0.333333333333333");
    EXPECT_EQ(FormatGeneral(1234567.25), "1234567.25");
    EXPECT_EQ(FormatGeneral(0.1 + 0.2), "0.3");
}

TEST(Format, ReadsTypedNumbersWhateverTheLocale)
{
    struct Case {
        const char* text;
        const char* canonical;
    };
    const Case cases[] = {
        {"1,234", "1234"},  {" 1,234.56 ", "1234.56"},
        {"-0.25", "-0.25"}, {"(12.00)", "-12.00"},
        {"$3.10", "3.10"},  {"-$5", "-5"},
        {"$-5", "-5"},      {"+7", "7"},
        {".5", "0.5"},      {"5.", "5"},
        {"1e3", "1e3"},     {"1,234,567.8", "1234567.8"},
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = CanonicalNumberText(QString::fromLatin1(c.text));
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, QString::fromLatin1(c.canonical)) << c.text;
    }
    for (const char* bad :
         {"", "abc", "1.2.3", "1,2", "12,34", ",5", "1,", "(-5)", "--5", "5-", "1 234", "1.5,0", "$", "."})
        EXPECT_FALSE(CanonicalNumberText(QString::fromLatin1(bad))) << bad;
    EXPECT_DOUBLE_EQ(*ReadNumber("1,234.5"), 1234.5);
    EXPECT_FALSE(ReadNumber("1e999"));
}
