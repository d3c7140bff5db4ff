#include "AmountText.h"
#include "Clock.h"
#include "FakeTargets.h"
#include "clsMortgage.h"

#include <gtest/gtest.h>

namespace {

class MortgageTable : public ::testing::Test {
protected:
    void SetUp() override { Clock::setToday(QDate(2026, 3, 15)); }
    void TearDown() override { Clock::reset(); }
};

const QStringList AllTitles = {"No.",     "Due",      "Rate",      "Pmt",        "Pmt Yr", "Pmt TTD",
                               "Pri",     "Xtra Pri", "Pri Yr",    "Pri TTD",    "Int",    "Int Yr",
                               "Int TTD", "Balance",  "Remaining", "PPM Penalty"};

} // namespace

TEST(AmountText, Forms)
{
    struct Case {
        double value;
        const char* amount;
        const char* plain;
    };
    const Case cases[] = {
        {0, "0.00", ".00"},
        {0.5, ".50", ".50"},
        {-0.5, "(.50)", "-.50"},
        {536.8216, "536.82", "536.82"},
        {1234567.891, "1,234,567.89", "1234567.89"},
        {-100, "(100.00)", "-100.00"},
        {999.995, "1,000.00", "1000.00"},
        {1000, "1,000.00", "1000.00"},
        {0.004, "0.00", ".00"},
        {5.25, "5.25", "5.25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AmountText::amount(c.value), c.amount) << c.value;
        EXPECT_EQ(AmountText::plain(c.value), c.plain) << c.value;
    }
}

TEST_F(MortgageTable, GridWithNoViewOptions)
{
    clsMortgage m;
    FakeGrid grid;
    m.ShowGrid(grid);
    EXPECT_EQ(grid.cols, 5);
    EXPECT_EQ(grid.rows, 361);
    EXPECT_EQ(grid.fixedRows, 1);
    EXPECT_EQ(grid.fixedCols, 0);
    EXPECT_TRUE(grid.redraw);
    EXPECT_EQ(grid.redrawOffCount, 1);
    EXPECT_EQ(grid.rowTexts(0), QStringList({"No.", "Rate", "Pmt", "Xtra Pri", "Balance"}));
    EXPECT_EQ(grid.rowTexts(1), QStringList({"1", "5.00", "536.82", "0.00", "99,879.85"}));
    for (int r = 1; r <= 360; ++r)
        EXPECT_EQ(grid.shaded(r), r % 2 == 1) << r;
    EXPECT_FALSE(grid.colour.contains({0, 0}));
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid.bodyAlignment.value(c), Qt::AlignCenter);
        EXPECT_EQ(grid.headerAlignment.value(c), Qt::AlignCenter);
    }
}

TEST_F(MortgageTable, GridWithEveryViewOption)
{
    clsMortgage m;
    FakeGrid grid;
    m.ShowGrid(grid, true, true, true, true);
    EXPECT_EQ(grid.cols, 16);
    EXPECT_EQ(grid.rowTexts(0), AllTitles);
    const QStringList last = grid.rowTexts(360);
    EXPECT_EQ(last[1], "2/1/2056  ");
    EXPECT_EQ(last[13], "0.00"); // the balance after the last payment
    EXPECT_EQ(last[14], "0");    // periods left in the grid
    EXPECT_EQ(grid.cell(1, 14), "359");

    // Each view option adds its own group.
    struct Case {
        bool months, details, ytd, cumulative;
        int cols;
    };
    const Case cases[] = {{true, false, false, false, 6},
                          {false, true, false, false, 9},
                          {false, false, true, false, 8},
                          {false, false, false, true, 8}};
    for (const Case& c : cases) {
        FakeGrid g;
        m.ShowGrid(g, c.months, c.details, c.ytd, c.cumulative);
        EXPECT_EQ(g.cols, c.cols);
    }
    FakeGrid details;
    m.ShowGrid(details, false, true, false, false);
    EXPECT_EQ(details.rowTexts(0), QStringList({"No.", "Rate", "Pmt", "Pri", "Xtra Pri", "Int", "Balance",
                                                "Remaining", "PPM Penalty"}));
}

TEST_F(MortgageTable, CellForms)
{
    clsMortgage m;
    m.setOrigRate(5.25);
    m.setOrigRate(0.5);
    m.SetXPri(2, -100);
    ASSERT_TRUE(m.ReCalc());
    FakeGrid grid;
    m.ShowGrid(grid);
    EXPECT_EQ(grid.cell(1, 1), ".50");
    EXPECT_EQ(grid.cell(2, 3), "(100.00)");
    m.setOrigRate(5.25);
    m.ReCalc();
    m.ShowGrid(grid);
    EXPECT_EQ(grid.cell(1, 1), "5.25");
}

TEST_F(MortgageTable, SinglePeriodAndFailedSchedule)
{
    clsMortgage one;
    one.setOrigPer(1);
    ASSERT_TRUE(one.ReCalc());
    FakeGrid grid;
    one.ShowGrid(grid);
    EXPECT_EQ(grid.rows, 2);
    EXPECT_EQ(grid.fixedRows, 0);
    EXPECT_EQ(grid.cell(1, 2), "100,416.67");

    clsMortgage bad;
    bad.setFirstDue("never");
    EXPECT_FALSE(bad.ReCalc());
    FakeGrid untouched;
    bad.ShowGrid(untouched, true, true, true, true);
    EXPECT_EQ(untouched.calls, 0);
}

TEST_F(MortgageTable, PrintTable)
{
    clsMortgage m;
    QVector<QStringList> data;
    QString hdr, fmt;
    m.GetAmortization(data, hdr, fmt);
    ASSERT_EQ(data.size(), 8);
    for (const QStringList& column : data)
        EXPECT_EQ(column.size(), 360);
    EXPECT_EQ(hdr, "No.|Rate|Pmt|Pri|Xtra Pri|Int|Balance|Remaining");
    EXPECT_EQ(fmt, "<~12.5%|>~12.5%|>~12.5%|>~12.5%|>~12.5%|>~12.5%|>~12.5%|>~12.5%");
    EXPECT_EQ(data[0][0], "1");
    EXPECT_EQ(data[1][0], "5.00");
    EXPECT_EQ(data[2][0], "536.82");
    EXPECT_EQ(data[3][0], "120.15");
    EXPECT_EQ(data[5][0], "416.67");
    EXPECT_EQ(data[7][0], "360");
    EXPECT_EQ(data[7][359], "1"); // periods left in the print table count the last one

    m.GetAmortization(data, hdr, fmt, true);
    ASSERT_EQ(data.size(), 16);
    EXPECT_EQ(data[15].size(), 360);
    EXPECT_EQ(hdr, AllTitles.join('|'));
    const QStringList entries = fmt.split('|');
    ASSERT_EQ(entries.size(), 16);
    EXPECT_EQ(entries[0], "<~6.25%");
    EXPECT_EQ(entries[1], "<~6.25%");
    for (int c = 2; c < 16; ++c)
        EXPECT_EQ(entries[c], ">~6.25%") << c;
    EXPECT_EQ(data[1][0], "3/01/2026 ");
    EXPECT_EQ(data[15][0], "0.00");
}
