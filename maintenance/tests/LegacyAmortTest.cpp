// The legacy amortisation record's text form and getters, its engine, and the string builder that
// assembles the text.
#include "GridTarget.h"
#include "Prompt.h"
#include "RuntimeError.h"
#include "cShared_Amort.h"
#include "cStringBuilder.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
QString pad(const QString& text)
{
    return text.leftJustified(10, ' ');
}

// A row of the text form with the given paid mark and due date, other values fixed.
QString memoRow(const QString& paid, const QString& due = "2/1/2004")
{
    return "90000:100000:360:0:360:347:599.55:105.69:0:1228.02:6:0:493.86:7174.58:89894.31:0:" + pad(due) +
           ":" + paid + ":" + pad("") + ":" + pad("");
}

QString memo(int rows, int paid)
{
    QStringList r;
    for (int k = 1; k <= rows; ++k)
        r << memoRow(k <= paid ? "1" : "0", k == 1 ? "1/1/2003" : "2/1/2004");
    return r.join('|');
}

class Prompts {
public:
    Prompts()
    {
        m_old = SetPromptHandler([this](const PromptRequest& r) {
            texts << r.text;
            return PromptAnswer::Ok;
        });
    }
    ~Prompts() { SetPromptHandler(m_old); }
    QStringList texts;

private:
    PromptHandler m_old;
};
} // namespace

TEST(LegacyAmort, FirstRowOfATwelvePeriodLoanIsWrittenExactly)
{
    cShared_Amort a;
    QDate first(2003, 1, 1);
    a.CreateAmortization(1000, 12, 12, first, 0, false, "m");
    ASSERT_TRUE(a.IsValid());
    EXPECT_EQ(a.DataString().split('|').first(),
              "1000:1000:12:0:12:11:88.84879:78.84879:0:78.84879:12:0:10:10:921.1512:0:1/1/2003  :0:" +
                  pad("") + ":" + pad(""));
    EXPECT_EQ(a.DataString().split('|').size(), 12);
}

TEST(LegacyAmort, A360RowScheduleReadsBackRowForRow)
{
    cShared_Amort made;
    QDate first(2003, 1, 1);
    made.CreateAmortization(100000, 5, 360, first, 0, false, "m");
    for (int k = 0; k < 12; ++k)
        made.MakePayment(first.addMonths(k), "chk", 0, 0);
    cShared_Amort read;
    read.SetDataString(made.DataString());
    ASSERT_TRUE(read.IsValid());
    ASSERT_EQ(read.PeriodCount(), 360);
    for (int k = 1; k <= 360; ++k) {
        // Seven significant digits.
        EXPECT_NEAR(read.Row(k).BegBal, made.Row(k).BegBal, 1e-6 * made.Row(k).BegBal) << k;
        EXPECT_NEAR(read.Row(k).IntAmt, made.Row(k).IntAmt, 1e-6 * made.Row(k).IntAmt) << k;
        EXPECT_EQ(read.Row(k).DateDue, made.Row(k).DateDue) << k;
        EXPECT_EQ(read.Row(k).Paid, made.Row(k).Paid) << k;
    }
    EXPECT_EQ(read.CurrentPeriod(), 13);
    EXPECT_EQ(read.CurrentPeriod(), made.CurrentPeriod());
    // 100000 at 5 % over 360 months pays 536.82.
    EXPECT_EQ(read.CurrentPmt().toFixed(2), "536.82");
    EXPECT_EQ(read.CurrentPmt().toFixed(2), made.CurrentPmt().toFixed(2));
    EXPECT_EQ(read.CurrentIPmt().toFixed(2), made.CurrentIPmt().toFixed(2));
    EXPECT_EQ(read.CurrentPPmt().toFixed(2), made.CurrentPPmt().toFixed(2));
    EXPECT_EQ(read.DataString(), made.DataString());
}

TEST(LegacyAmort, TheCurrentPeriodIsTheFirstUnpaidRow)
{
    cShared_Amort a;
    a.SetDataString(memo(360, 12));
    EXPECT_TRUE(a.IsValid());
    EXPECT_EQ(a.CurrentPeriod(), 13);
    EXPECT_EQ(a.CurrentPmt().toFixed(2), "599.55");
    EXPECT_EQ(a.CurrentIPmt().toFixed(2), "493.86");
    EXPECT_EQ(a.DueDate(), "02/01/2004");
    EXPECT_EQ(a.FirstDueDate(), "1/1/2003  ");

    cShared_Amort allPaid;
    allPaid.SetDataString(memo(3, 3));
    EXPECT_TRUE(allPaid.IsValid());
    EXPECT_EQ(allPaid.CurrentPeriod(), 0);
    EXPECT_EQ(allPaid.CurrentPmt(), Currency());
    EXPECT_EQ(allPaid.CurrentPV(), Currency());
    EXPECT_EQ(allPaid.DueDate(), "");
}

TEST(LegacyAmort, ATrailingBarFailsAtTheEmptyPieceWithTheRowsBeforeItKept)
{
    cShared_Amort a;
    a.SetDataString(memo(360, 0) + "|");
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(a.DataString(), "");
    EXPECT_EQ(a.PeriodCount(), 361);
    EXPECT_FLOAT_EQ(a.Row(360).BegBal, 90000);
    EXPECT_EQ(a.CurrentPeriod(), 1);

    cShared_Amort empty;
    empty.SetDataString("   ");
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.PeriodCount(), 0);
    EXPECT_EQ(empty.xPri(), "");
    EXPECT_THROW(empty.FirstDueDate(), RuntimeError);
}

TEST(LegacyAmort, ValuesReadAsTheOldRecordsReadThem)
{
    const struct {
        QString paid;
        bool expected;
    } flags[] = {{"0", false}, {"1", true}, {"True", true}, {"False", true}, {"00", true}, {"", true}};
    for (const auto& f : flags) {
        cShared_Amort a;
        a.SetDataString(memoRow(f.paid));
        EXPECT_EQ(a.Row(1).Paid, f.expected) << f.paid.toStdString();
    }
    cShared_Amort longDate;
    longDate.SetDataString(memoRow("0", "12/31/2004 extra"));
    EXPECT_EQ(longDate.Row(1).DateDue, "12/31/2004");
    cShared_Amort notANumber;
    notANumber.SetDataString(memoRow("0").replace("599.55", "x"));
    EXPECT_FALSE(notANumber.IsValid());
    cShared_Amort tooShort;
    tooShort.SetDataString("1:2:3");
    EXPECT_FALSE(tooShort.IsValid());
}

TEST(LegacyAmort, RatesAndExtraPrincipalAsCommaLists)
{
    cShared_Amort a;
    QDate first(2003, 1, 1);
    a.CreateAmortization(100000, 5, 4, first, 0, false, "m");
    EXPECT_EQ(a.xRate(), "0.05,0.05,0.05,0.05");
    EXPECT_EQ(a.xPri(), "0,0,0,0");
}

TEST(LegacyAmort, BalloonInterestOnlyAndRefusedTerms)
{
    QDate first(2003, 1, 1);
    cShared_Amort half;
    half.CreateAmortization(100000, 5, 0.5, first, 0, false, "m");
    EXPECT_FALSE(half.IsValid());

    // Amortised over 360 months, only 84 rows: 87,945.02 is still owed after the 84th payment.
    cShared_Amort balloon;
    balloon.CreateAmortization(100000, 5, 360, first, 84, false, "m");
    ASSERT_EQ(balloon.PeriodCount(), 84);
    EXPECT_NEAR(balloon.Row(84).EndBal, 87945.02, 0.5);
    EXPECT_EQ(balloon.Row(84).DateDue, pad("12/1/2009"));

    cShared_Amort interestOnly;
    interestOnly.CreateAmortization(100000, 6, 12, first, 6, true, "m");
    ASSERT_EQ(interestOnly.PeriodCount(), 12);
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(interestOnly.Row(k).PriAmt, 0);
        EXPECT_EQ(interestOnly.Row(k).EndBal, 100000);
        EXPECT_FLOAT_EQ(interestOnly.Row(k).IntAmt, 500);
    }
}

TEST(LegacyAmort, ExtraPaymentsAreCheckedAndShortenTheSchedule)
{
    Prompts prompts;
    QDate first(2003, 1, 1);
    cShared_Amort a;
    a.CreateAmortization(100000, 5, 360, first, 0, false, "m");
    int16_t period = 1;
    a.PayExtra(period, 200000);
    ASSERT_EQ(prompts.texts.size(), 1);
    EXPECT_EQ(
        prompts.texts[0],
        "The following errors have occured:\r\n\r\nInvalid amount entered for extra payment amount.\r\n");
    EXPECT_EQ(a.PeriodCount(), 360);

    period = 0;
    a.PayExtra(period, 20000);
    EXPECT_EQ(period, 1);
    EXPECT_EQ(prompts.texts.size(), 1);
    // 79,879.85 owed after the first period; at the same 536.82 a month that takes 232.7 more
    // payments, so the schedule ends at period 1 + 233.
    EXPECT_EQ(a.PeriodCount(), 234);
    EXPECT_NEAR(a.Row(1).EndBal, 100000 - 20000 - a.Row(1).PriAmt, 0.01);
    EXPECT_FLOAT_EQ(a.Row(2).Pmt, a.Row(1).Pmt);
    EXPECT_LT(a.Row(a.PeriodCount()).EndBal, 1.0f);
    EXPECT_EQ(a.Row(1).PmtsLeft, a.PeriodCount() - 1);

    cShared_Amort paid;
    paid.SetDataString(memo(2, 2));
    period = 0;
    paid.PayExtra(period, 10);
    EXPECT_EQ(prompts.texts.last(),
              "The following errors have occured:\r\n\r\nInvalid period entered for extra payment.\r\n");
    cShared_Amort one;
    one.CreateAmortization(1000, 5, 1, first, 0, false, "m");
    EXPECT_THROW(one.AdjustBal(500, 5, first), RuntimeError);
}

TEST(StringBuilder, SizesGrowAndShrinkByWholeChunks)
{
    cStringBuilder b;
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 0);
    EXPECT_EQ(b.ChunkSize(), 16384);
    EXPECT_EQ(b.ToString(), "");

    const struct {
        int appended;
        int capacity;
    } growth[] = {{3, 16384}, {16384, 16384}, {16385, 32768}, {20000, 32768}, {40000, 49152}};
    for (const auto& g : growth) {
        cStringBuilder s;
        s.Append(QString(g.appended, 'x'));
        EXPECT_EQ(s.Length(), g.appended);
        EXPECT_EQ(s.Capacity(), g.capacity) << g.appended;
    }

    b.Append("abc");
    b.SetTheString("");
    EXPECT_EQ(b.Capacity(), 0);
    b.SetTheString(QString(40000, 'y'));
    EXPECT_EQ(b.Capacity(), 49152);
    b.Remove(0, b.Length());
    EXPECT_EQ(b.Length(), 0);
    EXPECT_EQ(b.Capacity(), 49152);
    b.HeapMinimize();
    EXPECT_EQ(b.Capacity(), 16384);
    EXPECT_THROW(b.SetChunkSize(1 << 30), RuntimeError);
    EXPECT_EQ(b.ChunkSize(), 16384);
}

TEST(StringBuilder, InsertRemoveAndFindWithinTheTextHeld)
{
    cStringBuilder b;
    b.Append("abc");
    b.Insert(3, "d");
    b.Insert(0, "_");
    EXPECT_EQ(b.ToString(), "_abcd");
    try {
        b.Insert(b.Length() + 1, "x");
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 9);
    }
    EXPECT_EQ(b.ToString(), "_abcd");
    b.Insert(2, QString(40000, 'z'));
    EXPECT_EQ(b.Length(), 40005);
    EXPECT_EQ(b.Capacity(), 49152);
    b.Remove(2, 40000);
    EXPECT_EQ(b.ToString(), "_abcd");
    EXPECT_THROW(b.Remove(3, 3), RuntimeError);
    EXPECT_EQ(b.Find("c"), 4);
    EXPECT_EQ(b.Find(" "), 0);
    EXPECT_EQ(b.Find("C", 1, 1), 4);
    EXPECT_EQ(b.Find("C", 1, 0), 0);
    EXPECT_THROW(b.Find("c", 0), RuntimeError);
}

TEST(LegacyAmort, TheChartTakesTheStepThatLeavesTheSmallestRemainder)
{
    const struct {
        int periods, points, step;
    } cases[] = {{10, 10, 1}, {34, 34, 1}, {35, 36, 1}, {360, 31, 12}, {84, 29, 3}};
    for (const auto& c : cases) {
        int points = 0, step = 0;
        cShared_Amort::GetChartStep(c.periods, points, step);
        EXPECT_EQ(points, c.points) << c.periods;
        EXPECT_EQ(step, c.step) << c.periods;
    }
}

namespace {
struct RecordingGrid : GridTarget {
    void setRedraw(bool on) override { redraw << on; }
    void setCols(int count) override { cols = count; }
    void setRows(int count) override { rows = count; }
    void setFixedCols(int) override {}
    void setFixedRows(int) override {}
    void setColAlignment(int, Qt::Alignment) override {}
    void setFixedAlignment(int, Qt::Alignment) override {}
    void setTextMatrix(int row, int col, const QString& text) override { cells[{row, col}] = text; }
    void setCellBackColor(int row, int col, unsigned int colour) override { colours[{row, col}] = colour; }
    QList<bool> redraw;
    int cols = 0, rows = 0;
    QMap<QPair<int, int>, QString> cells;
    QMap<QPair<int, int>, unsigned int> colours;
};
} // namespace

TEST(LegacyAmort, TheGridShowsEveryPeriodWithItsHeadings)
{
    cShared_Amort a;
    QDate first(2003, 1, 1);
    a.CreateAmortization(1000, 12, 12, first, 0, false, "m");
    RecordingGrid grid;
    a.ShowGrid(grid, true);
    EXPECT_EQ(grid.redraw, QList<bool>({false, true}));
    EXPECT_EQ(grid.rows, 13);
    EXPECT_EQ(grid.cols, 13);
    EXPECT_EQ(grid.cells.value(qMakePair(0, 0)), "Month #");
    EXPECT_EQ(grid.cells.value(qMakePair(0, 12)), "Payments Remaining");
    EXPECT_EQ(grid.cells.value(qMakePair(1, 1)), "$1,000.00");
    EXPECT_EQ(grid.cells.value(qMakePair(1, 2)), "12.00");
    EXPECT_EQ(grid.cells.value(qMakePair(1, 3)), "$88.85");
    EXPECT_EQ(grid.cells.value(qMakePair(1, 9)), "01/01/2003");
    EXPECT_EQ(grid.cells.value(qMakePair(1, 12)), "11");
    EXPECT_EQ(grid.colours.value(qMakePair(1, 5)), PaleGreen);
    EXPECT_FALSE(grid.colours.contains(qMakePair(2, 5)));

    a.SetSimpleMode(true);
    RecordingGrid simple;
    a.ShowGrid(simple, false);
    EXPECT_EQ(simple.cols, 9);
    EXPECT_TRUE(simple.colours.isEmpty());
}
