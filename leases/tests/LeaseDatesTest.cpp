#include "LeaseDates.h"

#include <gtest/gtest.h>

using namespace LeaseDates;

namespace {
QDate d(int y, int m, int day) { return QDate(y, m, day); }
}  // namespace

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

TEST(LeaseDates, ReadsTheStoredFormsAndNothingElse)
{
    struct Case {
        QString text;
        QDate day;  // invalid: no date
    };
    const Case cases[] = {
        {"03/01/2025", d(2025, 3, 1)},
        {"3/1/2025", d(2025, 3, 1)},
        {"03-01-2025", d(2025, 3, 1)},
        {" 12/31/2024 ", d(2024, 12, 31)},
        {"02/29/2024", d(2024, 2, 29)},
        {"02/29/2025", QDate()},
        {"13/01/2025", QDate()},
        {"00/10/2025", QDate()},
        {"03/01-2025", QDate()},
        {"2025-03-01", QDate()},
        {"03/01/25", QDate()},
        {"", QDate()},
        {"soon", QDate()},
        {"03/01/2025 extra", QDate()},
    };
    for (const Case& c : cases) {
        const std::optional<QDate> got = readDate(c.text);
        if (c.day.isValid()) {
            ASSERT_TRUE(got.has_value()) << c.text.toStdString();
            EXPECT_EQ(c.day, *got) << c.text.toStdString();
        } else {
            EXPECT_FALSE(got.has_value()) << c.text.toStdString();
        }
    }
    EXPECT_FALSE(readDate(QVariant()).has_value());
    EXPECT_EQ(d(2025, 3, 1), readDate(QVariant(QStringLiteral("03/01/2025"))).value());
    EXPECT_EQ(d(2025, 3, 1), readDate(QVariant(d(2025, 3, 1))).value());
}

TEST(LeaseDates, WritesMonthDayYear)
{
    EXPECT_EQ("03/01/2025", dateText(d(2025, 3, 1)));
    EXPECT_EQ("12/31/1999", dateText(d(1999, 12, 31)));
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
