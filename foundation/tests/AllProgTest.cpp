#include "AllProg.h"
#include "QtPrinters.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {
// Runs a block with another default locale, to show that reading numbers never depends on it.
struct LocaleScope {
    explicit LocaleScope(const char* name) : saved(QLocale())
    {
        QLocale::setDefault(QLocale(QLatin1String(name)));
    }
    ~LocaleScope() { QLocale::setDefault(saved); }
    QLocale saved;
};
} // namespace

TEST(AllProg, WholeNumbersRoundHalfToEven)
{
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"  ", 0},          {"", 0},      {"2.5", 2},  {"3.5", 4}, {"-2.5", -2},
        {"1,234", 1234},    {" 17 ", 17}, {"0.5", 0},  {"1.5", 2}, {"32767", 32767},
        {"-32768", -32768}, {"$12", 12},  {"(3)", -3},
    };
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(NumOrZeroInt(QString::fromLatin1(c.text), &ok), c.expected) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
    bool ok = true;
    EXPECT_EQ(NumOrZeroLng("2147483647", &ok), 2147483647);
    EXPECT_TRUE(ok);
    EXPECT_EQ(NumOrZeroLng("4.5"), 4);
}

TEST(AllProg, FailedConversionsAreReportedNotGuessed)
{
    for (const char* bad : {"abc", "12abc", "1,2", "1.2.3"}) {
        bool ok = true;
        EXPECT_EQ(NumOrZeroDbl(QString::fromLatin1(bad), &ok), 0.0) << bad;
        EXPECT_FALSE(ok) << bad;
        EXPECT_FALSE(IsNumericText(QString::fromLatin1(bad))) << bad;
    }
    bool ok = true;
    EXPECT_EQ(NumOrZeroInt("32768", &ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(NumOrZeroLng("3000000000", &ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(NumOrZeroSng("1e300", &ok), 0.0f);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(IsNumericText("   "));
    EXPECT_TRUE(IsNumericText("1,234.5"));
}

TEST(AllProg, NumbersReadTheSameInEveryLocale)
{
    for (const char* locale : {"en_US", "de_DE", "fr_FR"}) {
        LocaleScope scope(locale);
        EXPECT_DOUBLE_EQ(NumOrZeroDbl("1,234.5"), 1234.5) << locale;
        EXPECT_FLOAT_EQ(NumOrZeroSng("0.25"), 0.25f) << locale;
        EXPECT_EQ(SafeCCur("1,234.56"), *Currency::parse("1234.56")) << locale;
        QList<double> values;
        ASSERT_EQ(SplitToNumbers(values, JoinNumbers({1.5, 0, 250}, ","), ","), 3) << locale;
        EXPECT_EQ(values, (QList<double>{1.5, 0, 250})) << locale;
    }
}

TEST(AllProg, SafeCCurGivesZeroForAnythingElse)
{
    EXPECT_EQ(SafeCCur("abc"), Currency());
    EXPECT_EQ(SafeCCur(""), Currency());
    EXPECT_EQ(SafeCCur("1e40"), Currency());
    EXPECT_EQ(SafeCCur("(12.50)"), *Currency::parse("-12.5"));
    EXPECT_EQ(SafeCCur(" $1,000.005 "), *Currency::parse("1000.005"));
}

TEST(AllProg, TrueTextAndQuotes)
{
    EXPECT_TRUE(IsTrueText("TRUE"));
    EXPECT_TRUE(IsTrueText("true"));
    EXPECT_TRUE(IsTrueText("True"));
    EXPECT_FALSE(IsTrueText(" TRUE"));
    EXPECT_FALSE(IsTrueText("yes"));
    EXPECT_FALSE(IsTrueText(""));

    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"\"abc", "abc"},       {"\"\"", ""},     {"\"", ""},
        {"  \"a b\"  ", "a b"}, {"abc\"", "abc"}, {"a\"b", "a\"b"},
        {"\"\"x\"\"", "\"x\""}, {"", ""},         {"x", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StripQuotes(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected)) << c.text;
}

TEST(AllProg, SplitsFieldsAndTokens)
{
    QStringList items{"left", "alone"};
    EXPECT_EQ(SplitToArray(items, "a,\"b\" ,,c", ","), 4);
    EXPECT_EQ(items, (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(SafeUBound(items), 4);
    EXPECT_EQ(SplitToArray(items, "   ", ","), 0);
    EXPECT_EQ(items, (QStringList{"a", "b", "", "c"})); // a blank text leaves the array alone
    EXPECT_EQ(SplitToArray(items, "x,", ","), 2);
    EXPECT_EQ(items, (QStringList{"x", ""}));
    EXPECT_EQ(SafeUBound(QStringList()), -1);

    EXPECT_EQ(GetField(",b,c", 1, ","), "");
    EXPECT_EQ(GetField(",b,c", 2, ","), "b");
    EXPECT_EQ(GetField(",b,c", 3, ","), "c");
    EXPECT_EQ(GetField(",b,c", 4, ","), "");
    EXPECT_EQ(GetField("a=b=c", 2, "="), "b");
    EXPECT_EQ(GetField("abc", 1, ","), "abc");

    EXPECT_EQ(GetToken("Rent|0", "|", 1), "Rent");
    EXPECT_EQ(GetToken("Rent|0", "|", 2), "0");
    EXPECT_EQ(GetToken("Rent|0", "|", 3), "");
    EXPECT_EQ(GetToken("Rent", "|", 1), "");
    EXPECT_EQ(GetToken("|x", "|", 1), "");
    EXPECT_EQ(GetToken("|x", "|", 2), "x");
    EXPECT_EQ(GetToken("a|b|c", "|", 3), "c");
    EXPECT_EQ(GetToken("a|b|", "|", 3), "");
}

TEST(AllProg, NumberListsRoundTrip)
{
    EXPECT_EQ(JoinNumbers({1.5, 0, 250}, ","), "1.5,0,250");
    EXPECT_EQ(JoinNumbers({0.065, 150, -2.25}, ","), "0.065,150,-2.25");
    EXPECT_EQ(JoinNumbers({}, ","), "");
    EXPECT_EQ(JoinNumbers({1.0 / 3}, ","), "0.333333333333333");

    QList<double> values{9};
    EXPECT_EQ(SplitToNumbers(values, "", ","), 0);
    EXPECT_EQ(values, QList<double>{9});
    EXPECT_EQ(SplitToNumbers(values, " 1.5, x,12abc,\"3\",-.5,2e3,", ","), 7);
    EXPECT_EQ(values, (QList<double>{1.5, 0, 12, 0, -0.5, 2000, 0}));
}

TEST(AllProg, LeadingNumberTakesTheLongestNumber)
{
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"12.5abc", 12.5}, {"  -3", -3}, {"abc", 0},     {"", 0},      {"1e", 1},
        {"1e-2x", 0.01},   {".", 0},     {"+.25", 0.25}, {"1,234", 1}, {"7.", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(AllProg, LeadingNumberReadsToTheSameBitsAsTheLocaleReader)
{
    // The reference: the C locale's reader over the number's own span.
    const auto reference = [](const QString& text) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    };
    QStringList texts{"0.1", "0.065", "-0", "+7", "123456789012345678901234567890", "2.2250738585072014e-308",
                      "4.9e-324", "1e-400", "1.7976931348623157e308", "1e309", "0.30000000000000004",
                      "9007199254740993", QString(80, '9') + ".5"};
    // And every kind of value a stored list holds, written as it is stored.
    quint64 seed = 88172645463325252ull;
    for (int i = 0; i < 2000; ++i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        const double scale = std::pow(10.0, int(seed % 17) - 8);
        texts << JoinNumbers({double(seed >> 11) / double(1ull << 53) * scale}, ",");
    }
    for (const QString& text : texts) {
        const double read = LeadingNumber(text);
        const double expected = reference(text);
        EXPECT_EQ(std::memcmp(&read, &expected, sizeof read), 0) << text.toStdString();
    }
}
