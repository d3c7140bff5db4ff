// The first run date of a Day of Month event that has never fired, where the database tests
// would need the clock moved on to see it.
#include "AutoEventSchedule.h"

#include <gtest/gtest.h>

namespace {

struct FirstRunCase {
    int day;
    QDate today;
    QDate next;
};

class DayOfMonthFirstRun : public ::testing::TestWithParam<FirstRunCase> {};

TEST_P(DayOfMonthFirstRun, IsThisMonthsDayOrTheNextMonths)
{
    const FirstRunCase& c = GetParam();
    EXPECT_EQ(c.next, NextAutoEventRun(4, c.day, QDate(), c.today)) << c.today.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, DayOfMonthFirstRun,
                         ::testing::Values(FirstRunCase{10, QDate(2025, 4, 5), QDate(2025, 4, 10)},
                                           FirstRunCase{10, QDate(2025, 4, 20), QDate(2025, 5, 10)},
                                           FirstRunCase{15, QDate(2025, 12, 20), QDate(2026, 1, 15)},
                                           FirstRunCase{30, QDate(2025, 1, 31), QDate(2025, 2, 28)},
                                           FirstRunCase{31, QDate(2025, 2, 10), QDate(2025, 2, 28)},
                                           FirstRunCase{29, QDate(2024, 1, 30), QDate(2024, 2, 29)},
                                           FirstRunCase{1, QDate(2025, 3, 2), QDate(2025, 4, 1)}));

}  // namespace
