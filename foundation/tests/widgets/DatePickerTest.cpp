// The date picker that can be empty, driven as a user would.
#include "DatePicker.h"
#include "Clock.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class DatePickerTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::setToday(QDate(2024, 3, 7)); }
    void TearDown() override { Clock::reset(); }
};

TEST_F(DatePickerTest, StartsEmptyAndShowsNoDate)
{
    DatePicker picker;
    EXPECT_TRUE(picker.IsEmpty());
    EXPECT_FALSE(picker.CurrentDate().isValid());
    EXPECT_EQ(picker.DateText(), QString());
    EXPECT_TRUE(picker.text().trimmed().isEmpty());
}

TEST_F(DatePickerTest, ShowsADateAsMonthDayYearAndEmptiesAgain)
{
    DatePicker picker;
    QSignalSpy changes(&picker, &DatePicker::CurrentDateChanged);
    picker.SetCurrentDate(QDate(2024, 3, 7));
    EXPECT_FALSE(picker.IsEmpty());
    EXPECT_EQ(picker.text(), QStringLiteral("03/07/2024"));
    EXPECT_EQ(picker.DateText(), QStringLiteral("03/07/2024"));
    picker.SetCurrentDate(QDate());
    EXPECT_TRUE(picker.IsEmpty());
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FALSE(changes.at(1).at(0).toDate().isValid());
}

TEST_F(DatePickerTest, DeleteWithEverythingSelectedEmptiesIt)
{
    DatePicker picker;
    picker.SetCurrentDate(QDate(2023, 12, 31));
    picker.show();
    picker.selectAll();
    QTest::keyClick(&picker, Qt::Key_Delete);
    EXPECT_TRUE(picker.IsEmpty());
}

// Typed key by key at full speed, as a user types: the date typed, whatever form it takes.
TEST_F(DatePickerTest, TypedDatesGiveTheDateTyped)
{
    const struct {
        const char* keys;
        bool home;
        QDate expected;
    } cases[] = {
        {"03/15/2020", false, QDate(2020, 3, 15)}, {"3/15/2020", false, QDate(2020, 3, 15)},
        {"03152020", false, QDate(2020, 3, 15)},   {"03/15/2020", true, QDate(2020, 3, 15)},
        {"3/15/2020", true, QDate(2020, 3, 15)},   {"03152020", true, QDate(2020, 3, 15)},
        {"10/15/2026", false, QDate(2026, 10, 15)}, {"12/1/1999", false, QDate(1999, 12, 1)},
        {"4/5/2021", false, QDate(2021, 4, 5)},    {"02/29/2024", true, QDate(2024, 2, 29)},
    };
    for (const auto& c : cases) {
        for (const bool wasEmpty : {true, false}) {
            DatePicker picker;
            if (!wasEmpty)
                picker.SetCurrentDate(QDate(2011, 7, 22));
            picker.show();
            picker.setFocus();
            if (c.home)
                QTest::keyClick(&picker, Qt::Key_Home);
            else if (!wasEmpty)
                picker.selectAll();
            QSignalSpy changes(&picker, &DatePicker::CurrentDateChanged);
            QTest::keyClicks(&picker, QLatin1String(c.keys));
            EXPECT_EQ(picker.CurrentDate(), c.expected) << c.keys << (c.home ? " after Home" : "")
                                                        << (wasEmpty ? " into an empty box" : "");
            EXPECT_EQ(picker.text(), c.expected.toString(QStringLiteral("MM/dd/yyyy")));
            EXPECT_EQ(changes.count(), 1) << c.keys;
        }
    }
}

TEST_F(DatePickerTest, AHalfTypedDateShowsOnlyWhatWasTyped)
{
    DatePicker picker;
    picker.show();
    picker.setFocus();
    QSignalSpy changes(&picker, &DatePicker::CurrentDateChanged);
    QTest::keyClicks(&picker, QStringLiteral("3/15/20"));
    EXPECT_EQ(picker.text(), QStringLiteral("03/15/20")) << "no year the user did not type";
    EXPECT_TRUE(changes.isEmpty());
    // Leaving with two digits of the year takes them in this century.
    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_EQ(picker.CurrentDate(), QDate(2020, 3, 15));

    DatePicker month;
    month.show();
    month.setFocus();
    QTest::keyClicks(&month, QStringLiteral("05"));
    EXPECT_EQ(month.text(), QStringLiteral("05/"));
    QTest::keyClick(&month, Qt::Key_Return);
    EXPECT_TRUE(month.IsEmpty()) << "a month alone is no date";
}

TEST_F(DatePickerTest, TypingAtAPartOfAShownDateKeepsThePartsBeforeIt)
{
    DatePicker picker;
    picker.SetCurrentDate(QDate(2024, 3, 7));
    picker.show();
    picker.setFocus();
    picker.findChild<QLineEdit*>()->setCursorPosition(6); // the year
    QTest::keyClicks(&picker, QStringLiteral("2031"));
    EXPECT_EQ(picker.CurrentDate(), QDate(2031, 3, 7));
    picker.selectAll();
    QTest::keyClicks(&picker, QStringLiteral("11"));
    QTest::keyClick(&picker, Qt::Key_Backspace);
    QTest::keyClicks(&picker, QStringLiteral("2"));
    EXPECT_EQ(picker.text(), QStringLiteral("12/"));
    QTest::keyClick(&picker, Qt::Key_Tab);
    EXPECT_EQ(picker.CurrentDate(), QDate(2031, 12, 7)) << "untyped parts stay as they were";
}

TEST_F(DatePickerTest, WithoutEmptyAllowedItHoldsADate)
{
    DatePicker picker;
    picker.SetAllowEmpty(false);
    EXPECT_EQ(picker.CurrentDate(), QDate(2024, 3, 7));
    picker.SetCurrentDate(QDate());
    EXPECT_EQ(picker.CurrentDate(), QDate(2024, 3, 7));
    picker.clear();
    EXPECT_FALSE(picker.IsEmpty());
}
} // namespace
