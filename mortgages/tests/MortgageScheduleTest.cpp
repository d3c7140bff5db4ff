#include "Clock.h"
#include "Financial.h"
#include "MortgageDates.h"
#include "clsMortgage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class MortgageSchedule : public ::testing::Test {
protected:
    void SetUp() override { Clock::setToday(QDate(2026, 3, 15)); }
    void TearDown() override { Clock::reset(); }
};

double cents(Currency c)
{
    return c.toDouble();
}

} // namespace

TEST_F(MortgageSchedule, NewObjectIsTheDefaultLoan)
{
    clsMortgage m;
    EXPECT_TRUE(m.Calculated());
    EXPECT_EQ(m.Periods(), 360);
    EXPECT_EQ(m.xCount(), 360);
    EXPECT_EQ(m.Description(), "New Mortgage");
    EXPECT_EQ(m.FirstDue(), "3/01/2026 ");
    EXPECT_EQ(m.Schedule()[0].DueDate, "3/01/2026 ");
    EXPECT_EQ(m.Schedule()[1].DueDate, "4/1/2026  ");
    EXPECT_EQ(m.Schedule()[10].DueDate, "1/1/2027  ");
    EXPECT_NEAR(m.OrigPmt(), 536.82, 0.005);
    EXPECT_EQ(m.GetPMT(1).toFixed(2), "536.82");
    EXPECT_NEAR(m.Schedule().last().EndPV, 0, 1e-6);
    EXPECT_DOUBLE_EQ(m.OrigRate(), 5);
    EXPECT_EQ(m.CurrentPeriod(), 1);
    EXPECT_DOUBLE_EQ(m.BalloonPmt(), 0);
    // Schedule invariants: balances chain, none below zero.
    EXPECT_DOUBLE_EQ(m.Schedule()[0].BeginPV, 100000);
    for (int i = 1; i < m.Periods(); ++i) {
        EXPECT_DOUBLE_EQ(m.Schedule()[i].BeginPV, m.Schedule()[i - 1].EndPV);
        EXPECT_GT(m.Schedule()[i - 1].EndPV, 0);
    }
    EXPECT_NEAR(m.Schedule().last().PriTTD, 100000, 1e-6);
}

// A fixed loan without extras pays, in every period, the closed-form level payment and splits it
// into the closed-form interest and principal of that period. The closed form is evaluated in
// extended precision; the schedule carries each balance forward in doubles, so over the longest
// terms it drifts by up to a few tenths of a cent, and by far less on usual loans. (A century at
// 18 % or more grows each rounding error 10^7-fold: no double schedule holds the cent there.)
TEST_F(MortgageSchedule, FixedLoansMatchTheClosedForm)
{
    const double rates[] = {0, 2.75, 5, 6.125, 8.5, 12, 18, 30};
    const double terms[] = {1, 12, 60, 180, 360, 480, 1200};
    const double amounts[] = {1, 1500, 100000, 275000.55, 10000000};
    for (double rate : rates) {
        for (double term : terms) {
            if (term > 480 && rate > 12)
                continue;
            for (double pv : amounts) {
                clsMortgage m;
                m.setOrigPV(pv);
                m.setOrigPer(term);
                m.setOrigRate(rate);
                ASSERT_TRUE(m.ReCalc());
                ASSERT_EQ(m.Periods(), int(term)) << rate << " " << term << " " << pv;
                const long double r = static_cast<long double>(rate) / 100 / 12;
                const long double level =
                    r == 0 ? pv / term : pv * r / (1 - std::pow(1 + r, -(long double)term));
                const double tolerance = term <= 480 ? 0.0001 : 0.005;
                EXPECT_NEAR(m.OrigPmt(), double(level), 1e-9 * std::max<double>(1, level));
                for (int k = 1; k <= m.Periods(); ++k) {
                    // Balance after k - 1 payments, in closed form.
                    const long double grown = std::pow(1 + r, (long double)(k - 1));
                    const long double owed =
                        r == 0 ? pv - level * (k - 1) : pv * grown - level * (grown - 1) / r;
                    const double interest = double(owed * r);
                    const double principal = double(level - owed * r);
                    SCOPED_TRACE(testing::Message() << rate << "% " << term << " " << pv << " period " << k);
                    EXPECT_NEAR(cents(m.GetPMT(k)), double(level), tolerance);
                    EXPECT_NEAR(cents(m.GetIPMT(k)), interest, tolerance);
                    EXPECT_NEAR(cents(m.GetPPMT(k)), principal, tolerance);
                    if (r > 0 && term > 1) {
                        EXPECT_NEAR(cents(m.GetIPMT(k)), -*Financial::IPmt(double(r), k, term, pv),
                                    tolerance);
                        EXPECT_NEAR(cents(m.GetPPMT(k)), -*Financial::PPmt(double(r), k, term, pv),
                                    tolerance);
                    }
                    // Each is rounded to four decimals on its own: they agree to one ten-thousandth.
                    EXPECT_LE(std::abs((m.GetPPMT(k) + m.GetIPMT(k) - m.GetPMT(k)).raw()), 1);
                }
                EXPECT_NEAR(m.Schedule().last().EndPV, 0, tolerance);
            }
        }
    }
}

TEST_F(MortgageSchedule, PropertySettersClamp)
{
    clsMortgage m;
    m.setOrigPV(20000000);
    EXPECT_DOUBLE_EQ(m.OrigPV(), 10000000);
    m.setOrigPV(0.5);
    EXPECT_DOUBLE_EQ(m.OrigPV(), 1);
    m.setOrigPer(1500);
    EXPECT_DOUBLE_EQ(m.OrigPer(), 1200);
    m.setOrigPer(0);
    EXPECT_DOUBLE_EQ(m.OrigPer(), 1);
    m.setOrigRate(45);
    EXPECT_DOUBLE_EQ(m.OrigRate(), 30);
    m.setOrigRate(-3);
    EXPECT_DOUBLE_EQ(m.OrigRate(), 0);
    m.setPPMTrigger(150);
    EXPECT_DOUBLE_EQ(m.PPMTrigger(), 100);
    m.setPPMPct(-1);
    EXPECT_DOUBLE_EQ(m.PPMPct(), 0);
    m.setARMLifeCap(-2);
    EXPECT_DOUBLE_EQ(m.ARMLifeCap(), 0);
    m.setARMPerCap(45);
    EXPECT_DOUBLE_EQ(m.ARMPerCap(), 45); // no upper bound
    m.setARMLockedPer(-5);
    EXPECT_EQ(m.ARMLockedPer(), 0);
    m.setARMAdjPer(-1);
    EXPECT_EQ(m.ARMAdjPer(), 0);
    m.setDescription(QString(60, QChar('x')));
    EXPECT_EQ(m.Description().size(), 50);
    m.setFirstDue("12/15/2026 extra");
    EXPECT_EQ(m.FirstDue(), "12/15/2026");
    m.setFirstDue("1/5/2026");
    EXPECT_EQ(m.FirstDue(), "1/5/2026  ");
    m.setCurrentPeriod(0);
    EXPECT_EQ(m.CurrentPeriod(), 1);
    m.setCurrentPeriod(400);
    EXPECT_EQ(m.CurrentPeriod(), 360);
    // Setters do not rebuild the schedule.
    EXPECT_EQ(m.Periods(), 360);
    EXPECT_EQ(m.GetPMT(1).toFixed(2), "536.82");
}

TEST_F(MortgageSchedule, ChangingTheRateOverwritesEveryPeriodRate)
{
    clsMortgage m;
    m.setARM(true);
    m.SetRate(13, 0.07);
    m.setOrigRate(5); // the rate it already has
    EXPECT_DOUBLE_EQ(m.xRate(13), 0.07);
    // A rate shown as percent and read back is the same rate, though its last bits differ.
    m.setOrigRate(100.0 / 15);
    m.SetRate(13, 0.07);
    const double shown = QString::number(m.OrigRate(), 'g', 15).toDouble();
    ASSERT_NE(shown / 100, 100.0 / 15 / 100);
    m.setOrigRate(shown);
    EXPECT_DOUBLE_EQ(m.xRate(13), 0.07);
    m.setOrigRate(6);
    EXPECT_DOUBLE_EQ(m.xRate(1), 0.06);
    EXPECT_DOUBLE_EQ(m.xRate(13), 0.06);
    EXPECT_DOUBLE_EQ(m.xRate(360), 0.06);
}

TEST_F(MortgageSchedule, DueDatesFromTheLastDayOfAMonthStayShortened)
{
    clsMortgage m;
    m.setFirstDue("1/31/2026");
    ASSERT_TRUE(m.ReCalc());
    EXPECT_EQ(m.Schedule()[0].DueDate, "1/31/2026 ");
    EXPECT_EQ(m.Schedule()[1].DueDate, "2/28/2026 ");
    EXPECT_EQ(m.Schedule()[2].DueDate, "3/28/2026 ");
    EXPECT_EQ(m.Schedule()[12].DueDate, "1/28/2027 ");
}

TEST_F(MortgageSchedule, DueDatesStepAndReadAsTheCalendarDoes)
{
    // Every start day of four years (two of them leap years, one a century) stepped 30 months.
    for (QDate start(1999, 1, 1); start.year() < 2001 || start.year() == 2024; start = start.addDays(1)) {
        MortgageDates::DueDay step(start);
        QDate expected = start;
        for (int i = 0; i < 30; ++i) {
            const QString text =
                QString::asprintf("%d/%d/%04d", expected.month(), expected.day(), expected.year());
            ASSERT_EQ(step.text(), text.leftJustified(10))
                << start.toString(Qt::ISODate).toStdString() << " " << i;
            ASSERT_EQ(MortgageDates::dueDateText(expected), step.text());
            step.nextMonth();
            expected = expected.addMonths(1);
        }
        if (start == QDate(2000, 12, 31))
            start = QDate(2023, 12, 31);
    }
    EXPECT_EQ(MortgageDates::DueDay(QDate(9999, 12, 1)).text(), "12/1/9999 ");
    EXPECT_EQ(MortgageDates::DueDay(QDate(12, 3, 5)).text(), "3/5/0012  ");
}

TEST_F(MortgageSchedule, ExtraPrincipalShortensTheSchedule)
{
    const clsMortgage plain;
    clsMortgage m;
    m.SetXPri(12, 10000);
    ASSERT_TRUE(m.ReCalc());
    EXPECT_EQ(m.Periods(), 292);
    for (int i = 0; i < 11; ++i) {
        EXPECT_DOUBLE_EQ(m.Schedule()[i].EndPV, plain.Schedule()[i].EndPV);
        EXPECT_DOUBLE_EQ(m.Schedule()[i].XPri, 0);
    }
    EXPECT_DOUBLE_EQ(m.Schedule()[11].XPri, 10000);
    EXPECT_EQ(m.GetPMT(12).toFixed(2), "536.82");
    EXPECT_EQ(m.GetPMT(291).toFixed(2), "536.82");
    const AmortPeriod& last = m.Schedule().last();
    EXPECT_LT(last.Pmt, 536.82);
    EXPECT_NEAR(last.Pmt, 232.89, 0.005);
    EXPECT_DOUBLE_EQ(last.EndPV, 0);
    EXPECT_NEAR(last.PriTTD, 100000, 1e-6);
    EXPECT_EQ(m.xCount(), 360); // the lists keep their length
}

TEST_F(MortgageSchedule, ExtraPrincipalForEveryPeriod)
{
    clsMortgage m;
    m.SetXPri(0, 100);
    m.SetXPri(5, 500);
    ASSERT_TRUE(m.ReCalc());
    EXPECT_DOUBLE_EQ(m.Schedule()[3].XPri, 100);
    EXPECT_DOUBLE_EQ(m.Schedule()[4].XPri, 500);
    EXPECT_DOUBLE_EQ(m.Schedule()[5].XPri, 100);
    EXPECT_DOUBLE_EQ(m.Schedule()[0].XPri, 100);
    EXPECT_EQ(m.GetPMT(6).toFixed(2), "536.82");
    EXPECT_LT(m.Periods(), 360);
}

TEST_F(MortgageSchedule, OverpaymentInOnePeriodPaysTheLoanOff)
{
    clsMortgage m;
    m.SetXPri(2, 1000000);
    ASSERT_TRUE(m.ReCalc());
    ASSERT_EQ(m.Periods(), 2);
    const AmortPeriod& last = m.Schedule()[1];
    EXPECT_DOUBLE_EQ(last.XPri, last.BeginPV - last.Pri);
    EXPECT_DOUBLE_EQ(last.Pmt, last.Pri + last.Int);
    EXPECT_DOUBLE_EQ(last.EndPV, 0);
}

TEST_F(MortgageSchedule, Balloon)
{
    struct Case {
        int balloonPer;
        bool balloon;
        int rows;
        double balloonPmt;
    };
    const Case cases[] = {
        {60, true, 60, 91828.73}, {400, true, 360, 0}, {0, true, 360, 0}, {60, false, 360, 0}};
    for (const Case& c : cases) {
        clsMortgage m;
        m.setBalloon(c.balloon);
        m.setBalloonPer(c.balloonPer);
        ASSERT_TRUE(m.ReCalc());
        EXPECT_EQ(m.Periods(), c.rows) << c.balloonPer;
        EXPECT_NEAR(m.BalloonPmt(), c.balloonPmt, 0.005) << c.balloonPer;
        EXPECT_EQ(m.GetPMT(1).toFixed(2), "536.82");
        EXPECT_EQ(m.GetPMT(m.Periods()).toFixed(2), "536.82");
    }
    clsMortgage m;
    m.setBalloon(true);
    m.setBalloonPer(60);
    m.ReCalc();
    EXPECT_DOUBLE_EQ(m.BalloonPmt(), m.Schedule()[59].EndPV);
}

TEST_F(MortgageSchedule, InterestOnlyNeverAmortises)
{
    clsMortgage m;
    m.setIntOnly(true);
    m.setOrigRate(6);
    ASSERT_TRUE(m.ReCalc());
    EXPECT_DOUBLE_EQ(m.OrigPmt(), 500);
    ASSERT_EQ(m.Periods(), 360);
    for (const AmortPeriod& p : m.Schedule()) {
        EXPECT_DOUBLE_EQ(p.Pmt, 500);
        EXPECT_DOUBLE_EQ(p.Int, 500);
        EXPECT_DOUBLE_EQ(p.Pri, 0);
    }
    EXPECT_DOUBLE_EQ(m.Schedule().last().EndPV, 100000);
    // Extra principal lowers the balance, not the interest.
    m.SetXPri(10, 20000);
    ASSERT_TRUE(m.ReCalc());
    EXPECT_DOUBLE_EQ(m.Schedule()[20].Int, 500);
    EXPECT_DOUBLE_EQ(m.Schedule().last().EndPV, 80000);
}

TEST_F(MortgageSchedule, PrepaymentPenaltyOncePerCalendarYear)
{
    clsMortgage m;
    m.setFirstDue("1/01/2026");
    m.setPPM(true);       // 5 % of the original principal once 20 % is paid within a year, periods 1 to 60
    m.SetXPri(3, 25000);  // March 2026
    m.SetXPri(8, 25000);  // August 2026, the same year
    m.SetXPri(13, 25000); // January 2027
    ASSERT_TRUE(m.ReCalc());
    for (int i = 1; i <= m.Periods(); ++i) {
        const double expected = (i == 3 || i == 13) ? 5000 : 0;
        EXPECT_DOUBLE_EQ(m.Schedule()[i - 1].PPMPenalty, expected) << i;
    }
    // The penalty changes no balance or payment.
    clsMortgage same;
    same.setFirstDue("1/01/2026");
    same.SetXPri(3, 25000);
    same.SetXPri(8, 25000);
    same.SetXPri(13, 25000);
    ASSERT_TRUE(same.ReCalc());
    EXPECT_DOUBLE_EQ(same.Schedule()[13].EndPV, m.Schedule()[13].EndPV);
    EXPECT_NEAR(m.Schedule()[2].PriPctYTD, m.Schedule()[2].PriYTD / 100000, 1e-12);

    // Beyond PPMPer no penalty; with PPMPer 0 in any year.
    for (int ppmPer : {60, 0}) {
        clsMortgage late;
        late.setFirstDue("1/01/2026");
        late.setPPM(true);
        late.setPPMPer(ppmPer);
        late.SetXPri(122, 30000); // February 2036
        ASSERT_TRUE(late.ReCalc());
        EXPECT_DOUBLE_EQ(late.Schedule()[121].PPMPenalty, ppmPer == 0 ? 5000 : 0);
    }
}

TEST_F(MortgageSchedule, AdjustableWorstCase)
{
    clsMortgage m;
    m.setARM(true);
    m.SetMaxRates();
    ASSERT_TRUE(m.ReCalc());
    for (int i = 1; i <= 360; ++i) {
        const double rate = i <= 12 ? 5 : i <= 24 ? 7 : i <= 36 ? 9 : 11;
        ASSERT_NEAR(m.GetRate(i), rate, 1e-9) << i;
    }
    const struct {
        int from, to;
        const char* pmt;
    } bands[] = {{1, 12, "536.82"}, {13, 24, "662.21"}, {25, 36, "795.41"}, {37, 360, "934.39"}};
    for (const auto& b : bands)
        for (int i = b.from; i <= b.to; ++i)
            ASSERT_EQ(m.GetPMT(i).toFixed(2), b.pmt) << i;
    EXPECT_NEAR(m.Schedule().last().EndPV, 0, 1e-6);

    // Without ARM the rate list is not used, and SetMaxRates does nothing.
    clsMortgage fixed;
    fixed.SetMaxRates();
    EXPECT_DOUBLE_EQ(fixed.xRate(13), 0.05);
}

TEST_F(MortgageSchedule, AdjustableCapsAndSteps)
{
    clsMortgage m;
    m.setARM(true);
    m.setOrigRate(28);
    m.SetMaxRates();
    EXPECT_DOUBLE_EQ(m.xRate(12), 0.28);
    EXPECT_NEAR(m.xRate(13), 0.30, 1e-12);
    EXPECT_NEAR(m.xRate(25), 0.30, 1e-12);

    clsMortgage first; // no lock: the first rise comes in period 1, one only when ARMAdjPer is 0
    first.setARM(true);
    first.setARMLockedPer(0);
    first.setARMAdjPer(0);
    first.SetMaxRates();
    EXPECT_NEAR(first.xRate(1), 0.07, 1e-12);
    EXPECT_NEAR(first.xRate(360), 0.07, 1e-12);

    clsMortgage set;
    set.setARM(true);
    set.SetRate(1, 0.09);
    EXPECT_DOUBLE_EQ(set.xRate(1), 0.05);
    set.SetRate(13, 0.5);
    EXPECT_DOUBLE_EQ(set.xRate(12), 0.05);
    EXPECT_DOUBLE_EQ(set.xRate(13), 0.30);
    EXPECT_DOUBLE_EQ(set.xRate(360), 0.30);
    EXPECT_DOUBLE_EQ(set.GetRate(13), 30);           // read from the list
    EXPECT_DOUBLE_EQ(set.Schedule()[12].Rate, 0.05); // the schedule is not rebuilt yet
    set.ReCalc();
    EXPECT_DOUBLE_EQ(set.Schedule()[12].Rate, 0.30);
    set.ClearRate();
    EXPECT_DOUBLE_EQ(set.xRate(13), 0.05);
    EXPECT_EQ(set.GetRate(0), 5); // period 0 is the current period
    EXPECT_EQ(set.GetRate(361), 0);
}

TEST_F(MortgageSchedule, BalanceMtg)
{
    clsMortgage m; // first due 3/01/2026
    const QVector<AmortPeriod> before = m.Schedule();
    EXPECT_TRUE(m.BalanceMtg("3/01/2026", 50000, 0.05)); // period 1
    EXPECT_TRUE(m.BalanceMtg("2/01/2056", 50000, 0.05)); // period 360
    EXPECT_DOUBLE_EQ(m.Schedule()[100].EndPV, before[100].EndPV);
    EXPECT_DOUBLE_EQ(m.GetXPRI(359), 0);

    const double scheduled = m.GetPV(24);
    ASSERT_TRUE(m.BalanceMtg("2/01/2028", scheduled - 1234.5, 0.05)); // period 24
    EXPECT_NEAR(m.GetXPRI(23), 1234.5, 1e-6);
    EXPECT_NEAR(m.GetPV(24), scheduled - 1234.5, 1e-6);
    // A balance at or above the schedule adds nothing.
    ASSERT_TRUE(m.BalanceMtg("2/01/2029", m.GetPV(36) + 10, 0.05));
    EXPECT_DOUBLE_EQ(m.GetXPRI(35), 0);
}

TEST_F(MortgageSchedule, BalanceMtgKeepsExtraPrincipalAlreadyPaid)
{
    clsMortgage m;
    m.SetXPri(23, 1000);
    m.SetXPri(0, 50);
    ASSERT_TRUE(m.ReCalc());
    const double known = m.GetPV(24) - 700;
    ASSERT_TRUE(m.BalanceMtg("2/01/2028", known, 0.05));
    EXPECT_NEAR(m.GetPV(24), known, 1e-6);
    EXPECT_NEAR(m.GetXPRI(23), 1700, 1e-6);

    clsMortgage all; // the period before pays only the every-period extra
    all.SetXPri(0, 50);
    ASSERT_TRUE(all.ReCalc());
    const double target = all.GetPV(24) - 300;
    ASSERT_TRUE(all.BalanceMtg("2/01/2028", target, 0.05));
    EXPECT_NEAR(all.GetPV(24), target, 1e-6);
}

TEST_F(MortgageSchedule, BalanceMtgWithANewRateOnAnAdjustableLoan)
{
    clsMortgage m;
    m.setARM(true);
    ASSERT_TRUE(m.ReCalc());
    ASSERT_TRUE(m.BalanceMtg("2/01/2028", m.GetPV(24), 0.06));
    EXPECT_DOUBLE_EQ(m.GetRate(23), 5);
    EXPECT_DOUBLE_EQ(m.GetRate(24), 6);
    EXPECT_GT(m.GetPMT(24), m.GetPMT(23));
    EXPECT_NEAR(m.Schedule().last().EndPV, 0, 1e-6);
}

TEST_F(MortgageSchedule, CreateMtg)
{
    clsMortgage m;
    m.SetXPri(3, 700);
    ASSERT_TRUE(m.CreateMtg("6/15/2026", 200000, 0, 0.06, 1199.101050304, false, false));
    EXPECT_NEAR(m.OrigPer(), 360, 1e-6);
    EXPECT_EQ(m.Periods(), 357); // the extra principal held stays
    EXPECT_DOUBLE_EQ(m.GetXPRI(3), 700);
    EXPECT_EQ(m.FirstDue(), "6/15/2026 ");
    EXPECT_DOUBLE_EQ(m.xRate(1), 0.06);
    EXPECT_DOUBLE_EQ(m.xRate(300), 0.06);

    // Without a payment the term is taken as given; interest only ignores the payment.
    ASSERT_TRUE(m.CreateMtg("6/15/2026", 80000, 120, 0.045, 0, false, true));
    EXPECT_DOUBLE_EQ(m.OrigPer(), 120);
    EXPECT_TRUE(m.ARM());
    ASSERT_TRUE(m.CreateMtg("6/15/2026", 80000, 120, 0.045, 99, true, false));
    EXPECT_DOUBLE_EQ(m.OrigPer(), 120);
    EXPECT_DOUBLE_EQ(m.OrigPmt(), 300);

    // A payment that does not exceed the first month's interest cannot retire the loan.
    clsMortgage bad;
    EXPECT_FALSE(bad.CreateMtg("6/15/2026", 100000, 0, 0.06, 500, false, false));
    EXPECT_FALSE(bad.CreateMtg("6/15/2026", 100000, 0, 0.06, 400, false, false));
    EXPECT_DOUBLE_EQ(bad.OrigPV(), 100000); // left as it was
    EXPECT_TRUE(bad.Calculated());
}

TEST_F(MortgageSchedule, PeriodsRoundHalfToEven)
{
    clsMortgage m;
    ASSERT_TRUE(m.CreateMtg("1/01/2026", 1000, 360.5, 0.05, 0, false, false));
    EXPECT_EQ(m.Periods(), 360);
    ASSERT_TRUE(m.CreateMtg("1/01/2026", 1000, 361.5, 0.05, 0, false, false));
    EXPECT_EQ(m.Periods(), 362);
    ASSERT_TRUE(m.CreateMtg("1/01/2026", 1000, 12.4, 0.05, 0, false, false));
    EXPECT_EQ(m.Periods(), 12);
}

TEST_F(MortgageSchedule, TermsThatCannotBeAmortised)
{
    struct Case {
        const char* what;
        QString firstDue;
        double term;
        double xPri2;
    };
    const Case cases[] = {
        {"no due date", "soon", 360, 0},         {"empty due date", "", 360, 0},
        {"impossible day", "2/30/2026", 360, 0}, {"no periods", "1/01/2026", 0.3, 0},
        {"negative term", "1/01/2026", -12, 0},  {"payment below interest", "1/01/2026", 360, -10000000},
    };
    for (const Case& c : cases) {
        clsMortgage m;
        m.SetXPri(2, c.xPri2);
        EXPECT_FALSE(m.CreateMtg(c.firstDue, 100000, c.term, 0.05, 0, false, false)) << c.what;
        EXPECT_FALSE(m.Calculated()) << c.what;
        EXPECT_FALSE(m.lastError().isEmpty()) << c.what;
        // Nothing half-built is left to read.
        EXPECT_EQ(m.Periods(), 0) << c.what;
        EXPECT_EQ(m.GetPMT(1), Currency()) << c.what;
        EXPECT_EQ(m.NextDue(), QDate(1899, 12, 30)) << c.what;
        EXPECT_EQ(m.GetPeriod(QDate(2026, 2, 1)), 0) << c.what;
    }
    // Mended terms amortise again.
    clsMortgage m;
    m.setFirstDue("bad");
    EXPECT_FALSE(m.ReCalc());
    m.setCurrentPeriod(5);
    EXPECT_EQ(m.CurrentPeriod(), 0);
    m.setFirstDue("1/01/2026");
    EXPECT_TRUE(m.ReCalc());
    EXPECT_TRUE(m.Calculated());
    EXPECT_EQ(m.Periods(), 360);
}
