#include "Clock.h"
#include "FakeTargets.h"
#include "TestMoney.h"
#include "clsDepreciation.h"

#include <gtest/gtest.h>

namespace {

class Depreciation : public ::testing::Test {
protected:
    void SetUp() override { Clock::setToday(QDate(2026, 3, 15)); }
    void TearDown() override { Clock::reset(); }
};

} // namespace

TEST_F(Depreciation, FirstAndLastYearsByMonthPlacedInService)
{
    struct Case {
        const char* start;
        int periods;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"01/10/2005", 28, "3485", "1979"}, {"03/01/2005", 28, "2879", "2585"},
        {"06/30/2005", 28, "1970", "3494"}, {"07/01/2005", 29, "1667", "161"},
        {"12/31/2005", 29, "152", "1676"},
    };
    for (const Case& c : cases) {
        clsDepreciation d;
        d.setBasis(100000);
        d.setStartDate(c.start);
        ASSERT_TRUE(d.Init()) << c.start;
        ASSERT_EQ(d.PeriodCount(), c.periods) << c.start;
        const auto& s = d.Schedule();
        EXPECT_EQ(s.first().PeriodLoss, money(c.first)) << c.start;
        EXPECT_EQ(s.last().PeriodLoss, money(c.last)) << c.start;
        for (int i = 1; i + 1 < s.size(); ++i)
            EXPECT_EQ(s[i].PeriodLoss, money("3636")) << c.start << " " << i;
        EXPECT_EQ(s.last().EndingValue, Currency()) << c.start;
        EXPECT_EQ(s.first().BeginningValue, money("100000"));
        for (int i = 1; i < s.size(); ++i)
            EXPECT_EQ(s[i].BeginningValue, s[i - 1].EndingValue);
        EXPECT_EQ(s.first().PeriodEnding, "12/31/2005");
        EXPECT_EQ(s.last().PeriodEnding, QStringLiteral("12/31/%1").arg(2005 + c.periods - 1));
        EXPECT_EQ(s.last().MethodUsed, "Straight Line");
    }
}

TEST_F(Depreciation, FirstYearPercentages)
{
    for (int month = 1; month <= 12; ++month)
        EXPECT_NEAR(clsDepreciation::FirstYearPercent(month), (12.5 - month) / 330 * 100, 0.0005) << month;
}

TEST_F(Depreciation, ClipText)
{
    clsDepreciation d;
    EXPECT_EQ(d.GetClip(), "Period Ending|Beginning Of Period|Period Loss|End Of Period|Method Used");
    d.setBasis(100000);
    d.setStartDate("03/15/2005");
    ASSERT_TRUE(d.Init());
    const QStringList rows = d.GetClip().split(';');
    ASSERT_EQ(rows.size(), 29);
    EXPECT_EQ(rows[1], "12/31/2005|100,000.00|2,879.00|97,121.00|Straight Line");
    EXPECT_EQ(rows[2], "12/31/2006|97,121.00|3,636.00|93,485.00|Straight Line");
    EXPECT_EQ(rows[28], "12/31/2032|2,585.00|2,585.00|0.00|Straight Line");
}

TEST_F(Depreciation, ZeroBasisAndFreeProperties)
{
    clsDepreciation d;
    EXPECT_EQ(d.Method(), "Straight Line");
    EXPECT_DOUBLE_EQ(d.Life(), 27.5);
    EXPECT_EQ(d.StartDate(), "03/15/2026");
    EXPECT_EQ(d.PeriodCount(), 0);
    ASSERT_TRUE(d.Init());
    EXPECT_EQ(d.PeriodCount(), 28);
    for (const DepreciationPeriod& p : d.Schedule())
        EXPECT_EQ(p.PeriodLoss, Currency());

    d.setBasis(250000);
    d.setLife(39);
    d.setMethod("Declining");
    d.setDescription("anything");
    ASSERT_TRUE(d.Init());
    clsDepreciation plain;
    plain.setBasis(250000);
    ASSERT_TRUE(plain.Init());
    EXPECT_EQ(d.GetClip(), plain.GetClip());
    EXPECT_EQ(d.Schedule()[3].MethodUsed, "Straight Line");
}

TEST_F(Depreciation, TotalByYear)
{
    clsDepreciation d;
    d.setBasis(100000);
    d.setStartDate("03/01/2005");
    EXPECT_FLOAT_EQ(d.TotalDepreciation(), 0);
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2005"), 2879);
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2010"), 3636);
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2032"), 2585);
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2004"), 0);
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2033"), 0);
    EXPECT_FLOAT_EQ(d.TotalDepreciation("soon"), 0);
    // Rebuilt at every read: a change of basis shows without Init.
    d.setBasis(200000);
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2005"), 5758);
    // An empty start date becomes today.
    d.setStartDate("");
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2026"), 200000 * 2.879 / 100);
    EXPECT_EQ(d.StartDate(), "03/15/2026");
}

TEST_F(Depreciation, StartDateThatIsNoDate)
{
    clsDepreciation d;
    d.setBasis(100000);
    d.setStartDate("07/04/2010");
    ASSERT_TRUE(d.Init());
    d.setStartDate("someday");
    EXPECT_FALSE(d.Init());
    EXPECT_EQ(d.PeriodCount(), 29); // the previous schedule stays
    EXPECT_EQ(d.Schedule().first().PeriodEnding, "12/31/2010");
    EXPECT_FLOAT_EQ(d.TotalDepreciation("2010"), 0);
}

TEST_F(Depreciation, GridAndChart)
{
    clsDepreciation d;
    FakeGrid empty;
    d.ShowGrid(empty);
    EXPECT_EQ(empty.rows, 1);
    EXPECT_EQ(empty.cols, 6);
    EXPECT_EQ(empty.rowTexts(0), QStringList({"Period #", "Period End", "Beginning Value", "Depreciated Amt",
                                              "Ending Value", "Method"}));

    d.setBasis(100000);
    d.setStartDate("12/01/2005");
    ASSERT_TRUE(d.Init());
    FakeGrid plain;
    d.ShowGrid(plain);
    EXPECT_EQ(plain.rows, 30);
    EXPECT_TRUE(plain.colour.isEmpty());
    EXPECT_TRUE(plain.redraw);
    EXPECT_EQ(plain.rowTexts(1),
              QStringList({"1", "12/31/2005", "100000.00", "152.00", "99848.00", "Straight Line"}));
    EXPECT_EQ(plain.cell(29, 4), ".00");

    FakeGrid coloured;
    d.ShowGrid(coloured, true);
    for (int r = 1; r <= 29; ++r)
        EXPECT_EQ(coloured.shaded(r), r % 2 == 1) << r;

    FakeChart chart;
    d.ShowChart(chart);
    ASSERT_EQ(chart.rows.size(), 29);
    EXPECT_EQ(chart.rows[0].label, "12/31/2005");
    EXPECT_EQ(chart.rows[0].values, QVector<double>({152, 99848}));
    EXPECT_EQ(chart.legends.value(1), "Loss");
    EXPECT_EQ(chart.legends.value(2), "Remaining");
}
