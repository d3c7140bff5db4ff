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

TEST_F(DatePickerTest, TypingIntoAnEmptyPickerStartsFromToday)
{
    DatePicker picker;
    picker.show();
    QTest::keyClicks(&picker, QStringLiteral("05"));
    ASSERT_FALSE(picker.IsEmpty());
    EXPECT_EQ(picker.CurrentDate(), QDate(2024, 5, 7));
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
