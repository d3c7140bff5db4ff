#include "Clock.h"
#include "clsMortgage.h"

#include <gtest/gtest.h>

namespace {

class MortgageQueries : public ::testing::Test {
protected:
    void SetUp() override { Clock::setToday(QDate(2026, 3, 15)); }
    void TearDown() override { Clock::reset(); }
};

} // namespace

TEST_F(MortgageQueries, StatusAndPeriodByDate)
{
    clsMortgage m; // first due 3/01/2026, 360 periods
    struct Case {
        QDate day;
        const char* status;
        int period;
    };
    const Case cases[] = {
        {QDate(2026, 2, 28), "Pending", 0},   {QDate(2026, 3, 1), "Current", 1},
        {QDate(2026, 3, 31), "Current", 1},   {QDate(2026, 4, 2), "Current", 2},
        {QDate(2027, 1, 1), "Current", 11},   {QDate(2056, 2, 1), "Current", 360},
        {QDate(2056, 2, 29), "Current", 360}, {QDate(2056, 3, 1), "Closed", 0},
        {QDate(1999, 1, 1), "Pending", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.GetStatus(c.day), c.status) << c.day.toString().toStdString();
        EXPECT_EQ(m.GetPeriod(c.day), c.period) << c.day.toString().toStdString();
    }
    // A due date in the middle of the month: the whole calendar month is the period.
    m.setFirstDue("3/15/2026");
    ASSERT_TRUE(m.ReCalc());
    EXPECT_EQ(m.GetPeriod(QDate(2026, 3, 1)), 1);
    EXPECT_EQ(m.GetPeriod(QDate(2026, 4, 2)), 2);
}

TEST_F(MortgageQueries, ShortenedScheduleClosesEarly)
{
    clsMortgage m;
    m.SetXPri(12, 10000);
    ASSERT_TRUE(m.ReCalc());
    ASSERT_EQ(m.Periods(), 292);
    EXPECT_EQ(m.GetStatus(QDate(2026, 3, 1).addMonths(291)), "Current");
    for (int month = 292; month < 360; ++month)
        EXPECT_EQ(m.GetStatus(QDate(2026, 3, 1).addMonths(month)), "Closed") << month;
    EXPECT_EQ(m.GetPMT(293), Currency());
    EXPECT_DOUBLE_EQ(m.GetPV(293), 0);
}

TEST_F(MortgageQueries, AmountsOfAPeriod)
{
    clsMortgage m;
    EXPECT_DOUBLE_EQ(m.GetPV(1), 100000);
    EXPECT_DOUBLE_EQ(m.GetPV(), 100000); // the current period, 1
    EXPECT_GT(m.GetPV(360), 500);        // the opening balance of the last period
    EXPECT_EQ(m.GetPMT(0), m.GetPMT(1));
    EXPECT_EQ(m.GetIPMT(1).toFixed(2), "416.67");
    // Rounded to four decimals: 536.82162..., 416.66666... and 120.15495...
    EXPECT_EQ(m.GetPMT(1).raw(), 5368216);
    EXPECT_EQ(m.GetIPMT(1).raw(), 4166667);
    EXPECT_EQ(m.GetPPMT(1).raw(), 1201550);
    for (int p : {-1, 361, 1000}) {
        EXPECT_EQ(m.GetPMT(p), Currency()) << p;
        EXPECT_EQ(m.GetPPMT(p), Currency()) << p;
        EXPECT_EQ(m.GetIPMT(p), Currency()) << p;
        EXPECT_DOUBLE_EQ(m.GetPV(p), 0) << p;
    }
    m.setCurrentPeriod(13);
    EXPECT_DOUBLE_EQ(m.GetPV(), m.Schedule()[12].BeginPV);
    EXPECT_EQ(m.GetIPMT(), m.GetIPMT(13));
    EXPECT_EQ(m.GetPPMT(0), m.GetPPMT(13));
}

TEST_F(MortgageQueries, SumsToDateAndByYear)
{
    clsMortgage m;
    EXPECT_DOUBLE_EQ(m.GetPriTTD(500), m.Schedule()[359].PriTTD);
    EXPECT_DOUBLE_EQ(m.GetIntTTD(500), m.Schedule()[359].IntTTD);
    EXPECT_DOUBLE_EQ(m.GetPriTTD(-1), 0);
    EXPECT_DOUBLE_EQ(m.GetIntTTD(-1), 0);
    EXPECT_DOUBLE_EQ(m.GetPriTTD(12), m.Schedule()[11].PriTTD);
    EXPECT_DOUBLE_EQ(m.GetIntTTD(), m.Schedule()[0].Int);

    // The first calendar year covers ten periods, March to December.
    double interest2026 = 0, principal2026 = 0, interest2027 = 0;
    for (int i = 0; i < 10; ++i) {
        interest2026 += m.Schedule()[i].Int;
        principal2026 += m.Schedule()[i].Pri;
    }
    for (int i = 10; i < 22; ++i)
        interest2027 += m.Schedule()[i].Int;
    EXPECT_NEAR(m.GetIntYTD("2026"), interest2026, 1e-9);
    EXPECT_NEAR(m.GetPriYTD("2026"), principal2026, 1e-9);
    EXPECT_NEAR(m.GetIntYTD("2027"), interest2027, 1e-9);
    EXPECT_NEAR(m.GetIntYTD(), interest2026, 1e-9); // the current year
    EXPECT_DOUBLE_EQ(m.GetIntYTD("2025"), 0);
    EXPECT_DOUBLE_EQ(m.GetPriYTD("2057"), 0);
    // The last year holds only January and February 2056.
    EXPECT_NEAR(m.GetIntYTD("2056"), m.Schedule()[358].Int + m.Schedule()[359].Int, 1e-9);
}

TEST_F(MortgageQueries, PeriodsAndNextDue)
{
    clsMortgage m;
    EXPECT_DOUBLE_EQ(m.GetPeriods(), 360);
    EXPECT_DOUBLE_EQ(m.GetPeriodsRemaining(), 360);
    EXPECT_EQ(m.NextDue(), QDate(2026, 3, 1));
    m.setCurrentPeriod(360);
    EXPECT_DOUBLE_EQ(m.GetPeriodsRemaining(), 1);
    EXPECT_EQ(m.NextDue(), QDate(2056, 2, 1));
    m.setCurrentPeriod(300);
    m.SetXPri(12, 10000);
    ASSERT_TRUE(m.ReCalc()); // shortens to 292 rows; the current period stays 300
    EXPECT_EQ(m.CurrentPeriod(), 300);
    EXPECT_DOUBLE_EQ(m.GetPeriodsRemaining(), -7);
    EXPECT_EQ(m.NextDue(), QDate(1899, 12, 30));
    EXPECT_EQ(m.GetPMT(), Currency());
}

TEST_F(MortgageQueries, ExtraPrincipalList)
{
    clsMortgage m;
    EXPECT_DOUBLE_EQ(m.GetXPRI(361), 0);
    m.SetXPri(361, 5000); // beyond the list: nothing
    EXPECT_DOUBLE_EQ(m.GetXPRI(361), 0);
    m.SetXPri(-1, 5000);
    EXPECT_DOUBLE_EQ(m.GetXPRI(-1), 0);
    EXPECT_DOUBLE_EQ(m.GetXPRI(0), 0);
    m.SetXPri(0, 75);
    m.SetXPri(7, 300);
    EXPECT_DOUBLE_EQ(m.GetXPRI(0), 75);
    EXPECT_DOUBLE_EQ(m.GetXPRI(7), 300);
    EXPECT_DOUBLE_EQ(m.Schedule()[0].XPri, 0); // takes effect at the next ReCalc
    ASSERT_TRUE(m.ReCalc());
    EXPECT_DOUBLE_EQ(m.Schedule()[0].XPri, 75);
    EXPECT_DOUBLE_EQ(m.Schedule()[6].XPri, 300);
    m.ClearXPri();
    EXPECT_DOUBLE_EQ(m.GetXPRI(0), 0);
    EXPECT_DOUBLE_EQ(m.GetXPRI(7), 0);
    ASSERT_TRUE(m.ReCalc());
    EXPECT_EQ(m.Periods(), 360);
}
