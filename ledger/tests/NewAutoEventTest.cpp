// The LastRun and period a new scheduled event is stored with, which decide its first run.
#include "AutoEventSchedule.h"
#include "RecordTypes.h"

#include <gtest/gtest.h>

namespace {
using namespace AutoEventInterval;

TEST(NewAutoEvent, LastRunPutsTheFirstRunOnePeriodOnOrOnTheNextDay)
{
    struct Case {
        int type, period;
        QDate today, lastRun, firstRun;
    } cases[] = {
        {Month, 1, {2026, 3, 10}, {2026, 3, 10}, {2026, 4, 10}},
        {DayOfMonth, 15, {2026, 3, 10}, {2026, 2, 15}, {2026, 3, 15}},
        {DayOfMonth, 15, {2026, 3, 20}, {2026, 3, 15}, {2026, 4, 15}},
        {DayOfMonth, 15, {2026, 3, 15}, {2026, 2, 15}, {2026, 3, 15}},
        // A day the previous month lacks is its last day, a real date; the runs then follow it
        // month by month as every fired event does.
        {DayOfMonth, 30, {2026, 3, 10}, {2026, 2, 28}, {2026, 3, 28}},
        {DayOfMonth, 31, {2024, 3, 10}, {2024, 2, 29}, {2024, 3, 29}},
        {DayOfMonth, 31, {2026, 5, 10}, {2026, 4, 30}, {2026, 5, 30}},
        {Day, 45, {2026, 3, 10}, {2026, 3, 10}, {2026, 4, 24}},
        {Week, 2, {2026, 3, 10}, {2026, 3, 10}, {2026, 3, 24}},
    };
    for (const Case& c : cases) {
        const int period = NewAutoEventPeriod(c.type, c.period);
        const QDate lastRun = NewAutoEventLastRun(c.type, period, c.today);
        EXPECT_EQ(c.lastRun, lastRun) << c.type << "/" << c.period;
        EXPECT_EQ(c.firstRun, NextAutoEventRun(c.type, period, lastRun, c.today)) << c.type << "/" << c.period;
    }
}

TEST(NewAutoEvent, OnlyADayOfTheMonthIsClampedTo31)
{
    EXPECT_EQ(45, NewAutoEventPeriod(Day, 45));
    EXPECT_EQ(400, NewAutoEventPeriod(Week, 400));
    EXPECT_EQ(31, NewAutoEventPeriod(DayOfMonth, 45));
    EXPECT_EQ(1, NewAutoEventPeriod(Month, 0));
    EXPECT_EQ(1, NewAutoEventPeriod(DayOfMonth, -3));
}

} // namespace
