// Texts read as numbers the way the old runtime read them: a number in the C locale between
// blanks converts, anything else gives 0.
#include "DbValue.h"

#include <gtest/gtest.h>

TEST(DbValueText, ConvertsOnlyTextsThatAreNumbers)
{
    struct Case {
        const char16_t* text;
        int64_t whole;
        double number;
        bool truth;
    };
    const Case cases[] = {
        {u"42", 42, 42, true},
        {u"  42 ", 42, 42, true},
        {u"\u00a012", 12, 12, true}, // a no-break space is a blank too
        {u"+7", 7, 7, true},
        {u"-3.5", -4, -3.5, true}, // half to even
        {u".5", 0, 0.5, true},
        {u"2.5", 2, 2.5, true},
        {u"1e3", 1000, 1000, true},
        {u"0", 0, 0, false},
        {u"", 0, 0, false},
        {u"   ", 0, 0, false},
        {u"abc", 0, 0, false},
        {u"x1", 0, 0, false},
        {u"inf", 0, 0, false},
        {u"nan", 0, 0, false},
        {u"12abc", 0, 0, false},
        {u"Text 3 of row 9", 0, 0, false},
    };
    for (const Case& c : cases) {
        const DbValue v(QString::fromUtf16(c.text));
        EXPECT_EQ(v.toInt64(), c.whole) << QString::fromUtf16(c.text).toStdString();
        EXPECT_DOUBLE_EQ(v.toDouble(), c.number) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(v.toBool(), c.truth) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(DbValueText, ARealBeyondWholeNumbersReadsAsTheNearestOne)
{
    EXPECT_EQ(DbValue(1e300).toInt64(), INT64_MAX);
    EXPECT_EQ(DbValue(-1e300).toInt64(), INT64_MIN);
    EXPECT_EQ(DbValue(QStringLiteral("-1e300")).toInt64(), INT64_MIN);
    EXPECT_EQ(DbValue(-9007199254740993.0).toInt64(), -9007199254740992LL);
}
