#include "LeaseDates.h"

#include <gtest/gtest.h>

using namespace LeaseDates;

namespace {
QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}
} // namespace

TEST(LeaseDates, MonthStepsFromTheLastDayClampAndCarryOn)
{
    // A due day of the 31st: 31, 28, 28, 28 ... because each step starts from the clamped day.
    QDate due = d(2025, 1, 31);
    const QList<QDate> expected = {d(2025, 2, 28), d(2025, 3, 28), d(2025, 4, 28), d(2025, 5, 28)};
    for (const QDate& want : expected) {
        due = nextDue(due, TermInterval::Months);
        EXPECT_EQ(want, due);
    }
    EXPECT_EQ(d(2024, 2, 29), nextDue(d(2024, 1, 31), TermInterval::Months));
    EXPECT_EQ(d(2024, 3, 29), nextDue(d(2024, 2, 29), TermInterval::Months));
}

TEST(LeaseDates, WeekAndYearSteps)
{
    EXPECT_EQ(d(2025, 3, 8), nextDue(d(2025, 3, 1), TermInterval::Weeks));
    EXPECT_EQ(d(2026, 1, 2), nextDue(d(2025, 12, 26), TermInterval::Weeks));
    EXPECT_EQ(d(2025, 2, 28), nextDue(d(2024, 2, 29), TermInterval::Years));
    EXPECT_EQ(d(2026, 2, 28), nextDue(d(2025, 2, 28), TermInterval::Years));
    EXPECT_EQ(d(2024, 12, 15), addIntervals(d(2025, 1, 15), TermInterval::Months, -1));
    EXPECT_EQ(d(2025, 2, 28), addIntervals(d(2025, 3, 31), TermInterval::Months, -1));
}

TEST(LeaseDates, TermEndIsOneAdditionOfTheWholeTerm)
{
    struct Case {
        QDate renewed;
        QString termType;
        int term;
        QDate end;
    };
    const Case cases[] = {
        {d(2025, 1, 15), "Month(s)", 12, d(2026, 1, 15)},
        // One addition: not twelve clamped steps, which would end on the 28th.
        {d(2025, 1, 31), "Month(s)", 12, d(2026, 1, 31)},
        {d(2025, 1, 31), "MTM", 3, d(2025, 4, 30)},
        {d(2025, 1, 31), "Monthly", 1, d(2025, 2, 28)},
        {d(2025, 1, 31), "", 1, d(2025, 2, 28)},
        {d(2025, 3, 1), "Week(s)", 4, d(2025, 3, 29)},
        {d(2025, 3, 1), "WTW", 1, d(2025, 3, 8)},
        {d(2025, 3, 1), "Weekly", 2, d(2025, 3, 15)},
        {d(2024, 2, 29), "Year(s)", 1, d(2025, 2, 28)},
        {d(2024, 2, 29), "Yearly", 4, d(2028, 2, 29)},
        {d(2025, 6, 1), "Month(s)", 0, d(2025, 6, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.end, termEnd(c.renewed, c.termType, c.term)) << c.termType.toStdString() << " " << c.term;
}

TEST(LeaseDates, StoredDatesThatAreNoDaysGiveNothing)
{
    EXPECT_EQ(d(2025, 3, 1), readDate(DbValue("03/01/2025")).value());
    EXPECT_EQ(d(2025, 3, 1), readDate(DbValue("03-01-2025")).value());
    EXPECT_EQ(d(2024, 2, 29), readDate(DbValue("2/29/2024")).value());
    for (const DbValue& bad :
         {DbValue(), DbValue(""), DbValue("   "), DbValue("02/29/2025"), DbValue("13/01/2025"),
          DbValue("soon"), DbValue(45000), DbValue("03/01/2025 extra")})
        EXPECT_FALSE(readDate(bad).has_value()) << bad.toString().toStdString();
}

TEST(LeaseDates, DaySpanFitsSixteenBits)
{
    EXPECT_EQ(1, shortDaySpan(d(2025, 3, 1), d(2025, 3, 2)).value());
    EXPECT_EQ(-1, shortDaySpan(d(2025, 3, 2), d(2025, 3, 1)).value());
    const QDate start = d(1925, 1, 1);
    EXPECT_EQ(32767, shortDaySpan(start, start.addDays(32767)).value());
    EXPECT_FALSE(shortDaySpan(start, start.addDays(32768)).has_value());
    EXPECT_FALSE(shortDaySpan(d(1, 1, 1), d(2025, 1, 1)).has_value());
}
