// The discounted-note engine against figures worked out by hand and against the closed forms of
// the level payment and the present value.
#include "ChartTarget.h"
#include "Configuration.h"
#include "Database.h"
#include "Format.h"
#include "GridTarget.h"
#include "NoticeRecorder.h"
#include "TestDatabase.h"
#include "clsDiscNote.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
class FactoryDefaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = ConfigurationRecord;
        clsDiscNote().LoadDefaults(true);
    }
    void TearDown() override { ConfigurationRecord = m_saved; }

private:
    ConfigurationRecordType m_saved;
};

class RecordingChart : public ChartTarget {
public:
    void setChartData(const QVector<ChartRow>& data) override { rows = data; }
    void setLegendText(int series, const QString& text) override { legends[series] = text; }
    QVector<ChartRow> rows;
    QMap<int, QString> legends;
};

class RecordingGrid : public GridTarget {
public:
    void setRedraw(bool) override {}
    void setCols(int count) override { cols = count; }
    void setRows(int count) override { rows = count; }
    void setFixedCols(int) override {}
    void setFixedRows(int count) override { fixedRows = count; }
    void setColAlignment(int, Qt::Alignment) override {}
    void setFixedAlignment(int, Qt::Alignment) override {}
    void setTextMatrix(int row, int col, const QString& text) override { cells[{row, col}] = text; }
    void setCellBackColor(int row, int col, unsigned int colour) override { colours[{row, col}] = colour; }
    int rows = 0, cols = 0, fixedRows = -1;
    QMap<QPair<int, int>, QString> cells;
    QMap<QPair<int, int>, unsigned int> colours;
};

double closedFormPayment(double loan, double rate, int n)
{
    return rate == 0 ? loan / n : loan * rate / (1 - std::pow(1 + rate, -n));
}

double closedFormPresentValue(double payment, double rate, double n)
{
    return rate == 0 ? payment * n : payment * (1 - std::pow(1 + rate, -n)) / rate;
}

clsDiscNote note(double balance, double rate, double payments, double payment, double desired)
{
    clsDiscNote n;
    n.BalanceOwed = balance;
    n.IntCharged = rate;
    n.PmtRemaining = payments;
    n.PmtAmount = payment;
    n.DesiredReturn = desired;
    return n;
}
} // namespace

using DiscNoteEngine = FactoryDefaults;

TEST_F(DiscNoteEngine, NewNoteTakesTheConfiguredDefaults)
{
    ConfigurationRecord.NoteCreditWeight = 2;
    ConfigurationRecord.NoteScoreTable = "600:18";
    clsDiscNote n;
    EXPECT_EQ("New Discount Note", n.Description);
    EXPECT_EQ(2, n.CreditWeight);
    EXPECT_EQ(10, n.EquityWeight);
    ASSERT_EQ(1, n.ScoreTable.size());
    EXPECT_EQ(600, n.ScoreTable.at(0).MinScore);
    EXPECT_FALSE(n.ValidData());
    EXPECT_FALSE(n.UseTable);
}

TEST_F(DiscNoteEngine, EquityAndScore)
{
    clsDiscNote n;
    n.PropValue = 200000;
    n.MortBal = 50000;
    n.BalanceOwed = 90000;
    n.CreditScore = 700;
    n.OnTime = 12;
    ASSERT_TRUE(n.ReCalc());
    EXPECT_DOUBLE_EQ(60000, n.Equity);
    EXPECT_DOUBLE_EQ(30, n.EquityPct);
    EXPECT_DOUBLE_EQ(10 * 12 + 700 + 10 * 30, n.Score);

    n.PropValue = 0; // no division by zero
    ASSERT_TRUE(n.ReCalc());
    EXPECT_EQ(0, n.EquityPct);
}

TEST_F(DiscNoteEngine, ScoreThresholdsOfTheFactoryTable)
{
    const std::pair<double, double> cases[] = {{499.9, 100}, {500, 20}, {874, 15}, {875, 12.5}, {1000, 11}, {1500, 11}};
    for (const auto& [score, expected] : cases) {
        clsDiscNote n;
        n.UseTable = true;
        n.CreditWeight = 1;
        n.CreditScore = score;
        n.OnTimeWeight = 0;
        ASSERT_TRUE(n.ReCalc());
        EXPECT_DOUBLE_EQ(expected, n.DesiredReturn) << score;
    }
}

TEST_F(DiscNoteEngine, UnsortedStoredTableAppliesInTextOrder)
{
    ConfigurationRecord.NoteScoreTable = "900:10|500:20";
    clsDiscNote stored;
    stored.UseTable = true;
    stored.OnTimeWeight = 0;
    stored.CreditScore = 950;
    ASSERT_TRUE(stored.ReCalc());
    EXPECT_DOUBLE_EQ(20, stored.DesiredReturn); // the last qualifying entry wins

    clsDiscNote added = stored;
    added.ScoreTable.clear();
    added.ScoreTableAdd(900, 10);
    added.ScoreTableAdd(500, 20);
    ASSERT_TRUE(added.ReCalc());
    EXPECT_DOUBLE_EQ(10, added.DesiredReturn);
    EXPECT_EQ("500:20|900:10", added.ScoreTableText());
}

TEST(DiscNoteScoreTable, MalformedTextsSkipBadEntries)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"500:20|725:15|875:12.5|1000:11", "500:20|725:15|875:12.5|1000:11"},
        {"-", "-"},
        {"500:20||abc|725|40000:3|650:x|800:9", "500:20|800:9"},
        {"", "500:20|725:15|875:12.5|1000:11"},
        {"garbage", "500:20|725:15|875:12.5|1000:11"},
    };
    for (const Case& c : cases) {
        clsDiscNote n;
        n.ScoreTable = clsDiscNote::ParseScoreTable(c.text);
        EXPECT_EQ(c.expected, n.ScoreTableText()) << c.text;
    }
}

TEST(DiscNoteScoreTable, AddRemoveAndLimits)
{
    clsDiscNote n;
    n.ScoreTable.clear();
    n.ScoreTableAdd(700, 12.3f);
    n.ScoreTableAdd(40000, 5); // held at the 16-bit end
    n.ScoreTableAdd(-40000, 30);
    EXPECT_EQ("-32768:30|700:12.3000001907349|32767:5", n.ScoreTableText());
    const ScoreTableView view = n.ScoreTableShow();
    EXPECT_EQ(QStringList({"Minimum Score", "Required Return"}), view.headers);
    EXPECT_EQ(QStringList({"700", "12.30"}), view.rows.at(1));
    n.ScoreTableRemove(2);
    n.ScoreTableRemove(9); // outside the table: nothing
    EXPECT_EQ("-32768:30|32767:5", n.ScoreTableText());
    n.ScoreTableRemove(1);
    n.ScoreTableRemove(1);
    EXPECT_EQ("-", n.ScoreTableText());
    n.ScoreTableAdd(0, 8);
    EXPECT_EQ("", n.ScoreTableShow().rows.at(0).at(0)); // "#" shows no digits for 0
}

TEST_F(DiscNoteEngine, PriceCappedAtTheBalanceOwed)
{
    // 360 payments of 733.76 at 10 %: worth about 83,612, less than the 100,000 owed.
    clsDiscNote cheap = note(100000, 8, 360, 733.76, 10);
    ASSERT_TRUE(cheap.ReCalc());
    const double pv = closedFormPresentValue(733.76, 0.10 / 12, 360);
    EXPECT_NEAR(pv, cheap.DiscountPrice, 0.00005);
    EXPECT_LT(cheap.DiscountPrice, 100000);

    // Owed less than the payments are worth: the price is the balance, the new payments smaller.
    clsDiscNote capped = note(50000, 8, 360, 733.76, 10);
    ASSERT_TRUE(capped.ReCalc());
    EXPECT_DOUBLE_EQ(50000, capped.DiscountPrice);
    EXPECT_LT(capped.Schedule.at(0).NewIPmt + capped.Schedule.at(0).NewPPmt, 733.76);

    // A desired return of 0 prices the payments at their sum before the cap.
    clsDiscNote zero = note(1e9, 8, 120, 100, 0);
    ASSERT_TRUE(zero.ReCalc());
    EXPECT_DOUBLE_EQ(12000, zero.DiscountPrice);
}

TEST_F(DiscNoteEngine, PaymentCountsAndSchedules)
{
    clsDiscNote none = note(1000, 8, 0.4, 100, 10);
    ASSERT_TRUE(none.ReCalc());
    EXPECT_FALSE(none.ValidData());
    none.PmtRemaining = 0.5; // rounds to 0
    ASSERT_TRUE(none.ReCalc());
    EXPECT_FALSE(none.ValidData());
    none.PmtRemaining = 1.5; // rounds to 2
    ASSERT_TRUE(none.ReCalc());
    EXPECT_TRUE(none.ValidData());
    EXPECT_EQ(2, none.Schedule.size());
    none.PmtRemaining = 32768;
    EXPECT_FALSE(none.ReCalc());
    EXPECT_TRUE(none.ValidData()); // the flag keeps its value after a failure

    clsDiscNote n = note(100000, 8, 360, 733.76, 10);
    ASSERT_TRUE(n.ReCalc());
    const NoteScheduleRow& last = n.Schedule.last();
    EXPECT_NEAR(last.NewPPmt, last.NewBal, 1e-6);
    EXPECT_NEAR(last.OldPPmt, last.OldBal, 1e-6);
    EXPECT_NEAR(n.Schedule.at(0).OldBal - n.Schedule.at(0).NewBal, n.Schedule.at(0).PVDiff, 1e-9);
}

TEST_F(DiscNoteEngine, PaymentsAndPricesAgreeWithTheClosedForms)
{
    struct Loan {
        double balance, rate, payments, desired;
    };
    const Loan loans[] = {{100000, 8, 360, 12}, {25000, 6.5, 60, 15},   {5000, 0, 24, 9},
                          {250000, 4.25, 180, 11}, {1234.56, 18, 7, 25}, {80000, 7, 240, 0}};
    for (const Loan& l : loans) {
        const double payment = std::round(closedFormPayment(l.balance, l.rate / 1200, int(l.payments)) * 100) / 100;
        clsDiscNote n = note(l.balance, l.rate, l.payments, payment, l.desired);
        ASSERT_TRUE(n.ReCalc());
        const double pv = closedFormPresentValue(payment, l.desired / 1200, l.payments);
        EXPECT_NEAR(std::min(pv, l.balance), n.DiscountPrice, 0.005) << l.balance;
        const NoteScheduleRow& first = n.Schedule.at(0);
        EXPECT_NEAR(closedFormPayment(l.balance, l.rate / 1200, int(l.payments)), first.OldIPmt + first.OldPPmt, 0.005)
            << l.balance;
        EXPECT_NEAR(closedFormPayment(n.DiscountPrice, l.desired / 1200, int(l.payments)),
                    first.NewIPmt + first.NewPPmt, 0.005)
            << l.balance;
    }
}

TEST(DiscNoteChart, ChartPointSteps)
{
    struct Case {
        int n, points, step;
    };
    const Case cases[] = {{1, 1, 1}, {34, 34, 1}, {35, 36, 1}, {360, 31, 12}, {100, 26, 4}};
    for (const Case& c : cases) {
        int points = 0, step = 0;
        ChartPointStep(points, step, c.n);
        EXPECT_EQ(c.points, points) << c.n;
        EXPECT_EQ(c.step, step) << c.n;
    }
}

TEST_F(DiscNoteEngine, ChartAndGrid)
{
    clsDiscNote n = note(100000, 8, 360, 733.76, 10);
    ASSERT_TRUE(n.ReCalc());
    RecordingChart chart;
    n.ShowChart(chart);
    ASSERT_EQ(31, chart.rows.size());
    EXPECT_EQ("Month 1", chart.rows.first().label);
    EXPECT_EQ("Month 13", chart.rows.at(1).label);
    EXPECT_EQ("Month 349", chart.rows.at(29).label);
    EXPECT_EQ("Month 360", chart.rows.last().label);
    EXPECT_EQ("Difference", chart.legends.value(3));

    clsDiscNote short35 = note(10000, 8, 35, 300, 10);
    ASSERT_TRUE(short35.ReCalc());
    short35.ShowChart(chart);
    ASSERT_EQ(36, chart.rows.size());
    EXPECT_EQ("Month 35", chart.rows.at(34).label);
    EXPECT_EQ("Month 35", chart.rows.at(35).label);

    clsDiscNote empty;
    empty.ShowChart(chart);
    ASSERT_EQ(20, chart.rows.size());
    EXPECT_EQ(10, chart.rows.at(9).values.at(0));
    EXPECT_EQ(1, chart.rows.at(19).values.at(0));
    EXPECT_EQ("No Valid Data", chart.legends.value(1));

    RecordingGrid grid;
    n.ShowGrid(grid, true);
    EXPECT_EQ(361, grid.rows);
    EXPECT_EQ(7, grid.cols);
    EXPECT_EQ(1, grid.fixedRows);
    EXPECT_EQ("Month #", grid.cells.value({0, 0}));
    EXPECT_EQ("New Ipmt", grid.cells.value({0, 6}));
    EXPECT_EQ("100,000.00", grid.cells.value({1, 1}));
    EXPECT_EQ(Format(n.DiscountPrice, MoneyFormat), grid.cells.value({1, 4}));
    EXPECT_EQ(PaleGreen, grid.colours.value({1, 3}));
    EXPECT_FALSE(grid.colours.contains({2, 3}));
}

TEST_F(DiscNoteEngine, TaggedControlsShowAndRead)
{
    clsDiscNote n = note(100000, 8, 360, 733.76, 10);
    n.OnTime = 12.6;
    n.EquityPct = 12.5;
    TaggedControls shown;
    for (const char* tag : {"$BalanceOwed", "%IntCharged", "#OnTime", "#PmtRemaining", "%EquityPct", "#CreditWeight",
                            "_Description", "#"})
        shown.append({QString::fromLatin1(tag), QString()});
    shown.append({QStringLiteral("*UseTable"), QString(), true, 0});
    n.UseTable = true;
    n.WriteData(shown);
    EXPECT_EQ("100,000.00", shown[0].text);
    EXPECT_EQ("8.0", shown[1].text);
    EXPECT_EQ("13", shown[2].text);
    EXPECT_EQ("360", shown[3].text);
    EXPECT_EQ("12.5", shown[4].text);
    EXPECT_EQ("1", shown[5].text);
    EXPECT_EQ("New Discount Note", shown[6].text);
    EXPECT_EQ("", shown[7].text);
    EXPECT_EQ(1, shown[8].value);

    shown[0].text = "(1,500.50)";
    shown[5].text = "99999"; // a weight beyond 16 bits is held at the end of the range
    clsDiscNote back;
    back.ReadData(shown);
    EXPECT_DOUBLE_EQ(-1500.5, back.BalanceOwed);
    EXPECT_DOUBLE_EQ(13, back.OnTime);
    EXPECT_DOUBLE_EQ(8, back.IntCharged);
    EXPECT_EQ(32767, back.CreditWeight);
    EXPECT_TRUE(back.UseTable);
    shown[0].text = "lots";
    shown[5].text = "-70000";
    back.ReadData(shown);
    EXPECT_EQ(0, back.BalanceOwed);
    EXPECT_EQ(-32768, back.CreditWeight);
}

TEST(DiscNoteFieldButtons, PayoffBalanceAndPaymentsNeeded)
{
    const auto balance = clsDiscNote::PayoffBalance(8, 360, 733.76);
    ASSERT_TRUE(balance);
    EXPECT_EQ("99,999.38", Format(*balance, MoneyFormat));
    EXPECT_EQ(0, clsDiscNote::PayoffBalance(8, 360, 0).value());

    const auto count = clsDiscNote::PaymentsNeeded(100000.0f, 8, 733.76);
    ASSERT_TRUE(count);
    EXPECT_EQ("360.", Format(*count, QStringLiteral("0.#")));
    EXPECT_EQ(0, clsDiscNote::PaymentsNeeded(0, 8, 100).value());
    // 500 a month does not cover 8 % on 100,000: no count repays it.
    EXPECT_FALSE(clsDiscNote::PaymentsNeeded(100000, 8, 500));
    EXPECT_EQ(100, clsDiscNote::PaymentsNeeded(10000, 0, 100).value());
}

TEST_F(DiscNoteEngine, RowAndDefaultsRoundTrip)
{
    TestDatabase tdb;
    ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
    clsDiscNote a = note(100000, 8, 360, 733.76, 10);
    a.Description = "Elm note";
    a.PropValue = 150000;
    a.CreditScore = 720;
    a.EquityWeight = 7;
    ASSERT_TRUE(a.ReCalc());
    {
        RecordsetPtr rs = db_OpenForAppend("DiscNote");
        ASSERT_TRUE(rs && rs->AddNew());
        rs->setField("IdDiscNote", 99);
        ASSERT_TRUE(a.WriteRS(*rs)) << rs->lastError().toStdString();
        ASSERT_TRUE(rs->Update()) << rs->lastError().toStdString();
    }
    RecordsetPtr rs = db_OpenRecordset("SELECT * FROM DiscNote WHERE IdDiscNote = 99");
    ASSERT_TRUE(rs && !rs->IsEOF());
    clsDiscNote b;
    b.ReadRS(*rs);
    EXPECT_EQ("Elm note", b.Description);
    EXPECT_DOUBLE_EQ(a.DiscountPrice, b.DiscountPrice);
    EXPECT_DOUBLE_EQ(a.Score, b.Score);
    EXPECT_EQ(7, b.EquityWeight);
    EXPECT_DOUBLE_EQ(733.76, b.PmtAmount);

    NoticeRecorder notices;
    b.ScoreTable.clear();
    b.ScoreTableAdd(650, 12.3f);
    b.CreditWeight = 3;
    b.SaveDefaults();
    ASSERT_EQ(1, notices.notices.size());
    EXPECT_EQ(24, notices.notices.at(0).dbType);
    EXPECT_EQ("650:12.3000001907349", db_GetResult("SELECT NoteScoreTable FROM Configuration").toString());
    EXPECT_EQ("650:12.3000001907349", ConfigurationRecord.NoteScoreTable);
    b.ScoreTable.clear();
    b.SaveDefaults();
    EXPECT_EQ("-", ConfigurationRecord.NoteScoreTable);
    clsDiscNote c;
    EXPECT_TRUE(c.ScoreTable.isEmpty());
    EXPECT_EQ(3, c.CreditWeight);
}
