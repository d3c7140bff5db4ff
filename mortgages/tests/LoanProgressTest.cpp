// A loan follows what its ledger says is paid, whatever road changed that: payments of one or
// several instalments, an instalment released in an edit and paid again, payments deleted with
// their charges kept or removed, and the daily posting in between. After every step the loan is
// checked against the rules as they are stated, not against figures worked out by hand.
#include "Clock.h"
#include "Database.h"
#include "Deletion.h"
#include "LoanProgress.h"
#include "MortgagePayment.h"
#include "MortgageWizard.h"
#include "RecordTypes.h"
#include "TestDatabase.h"
#include "ThreeMonthLoan.h"
#include "clsMortgage.h"
#include "mMortgage.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <set>

namespace {

class LoanProgressTest : public ::testing::Test {
protected:
    void SetUp() override { freshDatabase(); }
    void TearDown() override
    {
        Clock::reset();
        m_db.reset();
    }
    void freshDatabase()
    {
        m_db.reset();
        m_db = std::make_unique<TestDatabase>();
        ASSERT_TRUE(m_db->isOpen()) << m_db->error().toStdString();
    }

    DbValue loan(const char* field) const
    {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Mortgage WHERE IdMortgage = ?").arg(QLatin1String(field)),
                            {m_id});
    }
    MortgagePayment newPayment() const
    {
        MortgagePayment p;
        p.IdMortgage = m_id;
        p.Effective = Clock::today();
        p.FromId = 11;
        p.ToId = 12;
        p.UpdateMortgage = true; // as the main window's payment command
        EXPECT_TRUE(LoadPaymentCharges(p, false));
        return p;
    }
    // The payment of transaction id as reopened on the payment screen.
    MortgagePayment storedPayment(int id) const
    {
        MortgagePayment p;
        p.IdTransaction = id;
        p.IdMortgage = m_id;
        p.Effective = Clock::today();
        EXPECT_TRUE(LoadPaymentCharges(p, false));
        return p;
    }
    // Ticks the first `bases` base instalments in load order, as the order rule allows, and
    // leaves the other charges as they are.
    static void tickBases(MortgagePayment& p, int bases)
    {
        for (ChargeLine& c : p.Charges)
            if (c.Flags == MtgLogBase)
                c.Selected = bases-- > 0;
    }
    static int baseCount(const MortgagePayment& p, bool ticked)
    {
        int n = 0;
        for (const ChargeLine& c : p.Charges)
            n += c.Flags == MtgLogBase && c.Selected == ticked;
        return n;
    }
    // The loan of the report (ThreeMonthLoan.h).
    void addReportLoan()
    {
        QString why;
        m_id = AddThreeMonthLoan(&why);
        ASSERT_NE(m_id, 0) << why.toStdString();
    }
    // 6,000 at 6 % over six months from 01/01/2026, never posted, ten days' grace; the escrow and
    // the late fee as given.
    void addShortLoan(Currency escrow, Currency lateFee)
    {
        clsMortgage terms;
        terms.setOrigPV(6000);
        terms.setOrigRate(6);
        terms.setOrigPer(6);
        terms.setFirstDue("1/01/2026");
        ASSERT_TRUE(terms.ReCalc());
        ASSERT_EQ(terms.Periods(), 6);
        m_id = 300;
        ASSERT_TRUE(terms.SaveMtg(m_id));
        ASSERT_TRUE(db_Execute("UPDATE Mortgage SET Description = 'Short loan', DateUpdated = '12/31/2025', "
                               "graceperiod = 10, EscrowAmount = ?, PMI = 0, LateFee = ? WHERE IdMortgage = ?",
                               {escrow, lateFee, m_id}));
    }
    int unpaidBases() const
    {
        return db_CountWhere("MortgageLog", "IdMortgage = ? AND Flags = 1 AND IdTransaction = 0", {m_id});
    }

    std::unique_ptr<TestDatabase> m_db;
    int m_id = 0;
};

// The loan of the report: 3,000 at 0 % over 3 months, 1,000 a month from 10/01/2026; on
// 12/15/2026 October and November are paid, November is released from its payment and paid
// again. December is still owed: the loan is open, due on 12/01/2026 with 1,000 to pay.
TEST_F(LoanProgressTest, AnInstalmentReleasedAndPaidAgainLeavesTheLastOneOwed)
{
    addReportLoan();
    QString why;
    ASSERT_EQ(unpaidBases(), 3);

    const auto payFirstBase = [&] {
        MortgagePayment p = newPayment();
        tickBases(p, 1);
        for (ChargeLine& c : p.Charges)
            c.Selected = c.Selected && c.Flags == MtgLogBase;
        QString why;
        EXPECT_TRUE(SubmitPayment(p, &why)) << why.toStdString();
        return p.IdTransaction;
    };
    payFirstBase();
    const int november = payFirstBase();
    EXPECT_EQ(loan("CurrentPeriod").toInt(), 3);

    MortgagePayment edit = storedPayment(november);
    ASSERT_EQ(edit.Charges.size(), 1);
    edit.Charges[0].Selected = false;
    ASSERT_TRUE(SubmitPayment(edit, &why)) << why.toStdString();
    EXPECT_EQ(loan("CurrentPeriod").toInt(), 2) << "November is owed again";
    EXPECT_EQ(loan("NextDue").toString().trimmed(), "11/1/2026");

    payFirstBase();
    EXPECT_EQ(loan("CurrentPeriod").toInt(), 3);
    EXPECT_EQ(loan("NextDue").toString().trimmed(), "12/1/2026");
    EXPECT_DOUBLE_EQ(loan("CurrentPV").toDouble(), 1000);
    EXPECT_EQ(loan("Status").toString(), "Current");
    EXPECT_EQ(loan("PmtStatus").toString(), "Due");
    EXPECT_EQ(unpaidBases(), 1);
    EXPECT_EQ(db_GetResult("SELECT Total FROM MortgageLog WHERE Flags = 1 AND IdTransaction = 0").toCurrency().toFixed(2),
              "1000.00");

    // December paid: nothing is owed and the loan closes.
    payFirstBase();
    EXPECT_DOUBLE_EQ(loan("CurrentPV").toDouble(), 0);
    EXPECT_EQ(loan("Status").toString(), "Closed");
    EXPECT_EQ(loan("NextDue").toString().trimmed(), "");
}

// Deleting the payment of the last instalment with its charges kept owes that instalment again;
// with its charges removed the loan stays where the payment left it.
TEST_F(LoanProgressTest, DeletingThePaymentOfTheLastInstalmentReopensTheLoanWhenItsChargesAreKept)
{
    const struct {
        LogLinesAnswer answer;
        int period;
        const char* status;
        int unpaid;
    } cases[] = {{LogLinesAnswer::Keep, 3, "Current", 1}, {LogLinesAnswer::Remove, 4, "Closed", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        addReportLoan();
        MortgagePayment all = newPayment();
        ASSERT_EQ(baseCount(all, true), 3);
        ASSERT_TRUE(SubmitPayment(all));
        MortgagePayment edit = storedPayment(all.IdTransaction);
        tickBases(edit, 2);
        ASSERT_TRUE(SubmitPayment(edit));
        MortgagePayment last = newPayment();
        ASSERT_TRUE(SubmitPayment(last));
        ASSERT_EQ(loan("Status").toString(), "Closed");

        ASSERT_TRUE(db_DeleteRecord(dbType::Transaction, last.IdTransaction, false, true, c.answer));
        EXPECT_EQ(loan("CurrentPeriod").toInt(), c.period);
        EXPECT_EQ(loan("Status").toString(), c.status);
        EXPECT_EQ(unpaidBases(), c.unpaid);
        EXPECT_DOUBLE_EQ(loan("CurrentPV").toDouble(), c.unpaid * 1000.0);
    }
}

// Random runs of payments, releases, repayments, deletions and days posted, each seed a few dozen
// steps on a six-month loan with escrow and a late fee. After every step:
// - a loan is closed only when its balance is 0 and none of its base instalments is unpaid;
// - CurrentPeriod is the period of the first unpaid posted base instalment, or the next one to
//   post when every posted one is paid (one past the schedule once the last is paid);
// - each due period's base instalment is posted once, none before it falls due (none again after
//   its payment was deleted with its charges).
// The second round also rolls the loan forward (an instalment posted before it falls due, paid in
// advance) and pays extra principal on some instalments, which ends the schedule early: a period
// past its end is posted at most once.
TEST_F(LoanProgressTest, RandomPaymentsReleasesAndDeletionsKeepTheLoanInLineWithItsLedger)
{
    for (const bool ahead : {false, true})
    for (const unsigned seed : {7u, 59u, 1234u, 90210u}) {
        SCOPED_TRACE(ahead ? "rolled forward, extra principal" : "as due");
        SCOPED_TRACE(seed);
        freshDatabase();
        Clock::setToday(QDate(2025, 12, 31));
        ASSERT_NO_FATAL_FAILURE(addShortLoan(Currency::fromDouble(40), Currency::fromDouble(15)));
        const int term = 6;

        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        std::set<int> removed; // periods whose instalment went with a deleted payment
        int highestPosted = 0;
        for (int step = 0; step < 48; ++step) {
            SCOPED_TRACE(step);
            QString why;
            const QList<int> payments = [&] {
                QList<int> ids;
                RecordsetPtr rs = db_OpenRecordset("SELECT IdTransaction FROM Transactions WHERE Class = 5");
                for (; rs && !rs->IsEOF(); rs->MoveNext())
                    ids << rs->field(0).toInt();
                return ids;
            }();
            std::string what;
            const int choice = pick(ahead ? 8 : 6);
            switch (choice) {
            case 0:
            case 1: { // days pass; the daily run posts what fell due
                what = "post";
                Clock::setToday(Clock::today().addDays(1 + pick(25)));
                ASSERT_TRUE(PostMortgageChargesById(m_id, false, false, &why)) << why.toStdString();
                break;
            }
            case 6: { // the next due date posted ahead of its day
                what = "roll forward";
                ASSERT_TRUE(PostMortgageChargesById(m_id, true, false, &why)) << why.toStdString();
                break;
            }
            case 2:
            case 7: { // a new payment of one or several instalments, some other charges with them
                if (choice == 7) { // extra principal on the first instalment owed, as its line says
                    what = "extra principal, ";
                    ASSERT_TRUE(db_Execute("UPDATE MortgageLog SET PayDown = PayDown + 300, Total = Total + 300 "
                                           "WHERE IdMortgageLog = (SELECT Min(IdMortgageLog) FROM MortgageLog WHERE "
                                           "IdMortgage = ? AND Flags = 1 AND IdTransaction = 0)",
                                           {m_id}));
                }
                MortgagePayment p = newPayment();
                const int owed = baseCount(p, true);
                if (owed == 0)
                    break;
                what += "pay";
                tickBases(p, 1 + pick(owed));
                for (ChargeLine& c : p.Charges)
                    if (c.Flags != MtgLogBase)
                        c.Selected = pick(2) == 0;
                ASSERT_TRUE(SubmitPayment(p, &why)) << why.toStdString();
                break;
            }
            case 3: { // an edit releases the last instalment of a payment, or adds a pending one
                if (payments.isEmpty())
                    break;
                MortgagePayment p = storedPayment(payments[pick(payments.size())]);
                const int paid = baseCount(p, true);
                what = "edit";
                tickBases(p, paid > 0 ? paid - 1 : 0);
                ASSERT_TRUE(SubmitPayment(p, &why)) << why.toStdString();
                break;
            }
            case 4: { // a payment deleted, its charges kept or removed
                if (payments.isEmpty())
                    break;
                const int id = payments[pick(payments.size())];
                const bool keep = pick(3) != 0;
                what = keep ? "delete, keep" : "delete, remove";
                if (!keep) {
                    RecordsetPtr rs = db_OpenRecordset("SELECT Period FROM MortgageLog WHERE Flags = 1 AND IdTransaction = ?", {id});
                    for (; rs && !rs->IsEOF(); rs->MoveNext())
                        removed.insert(rs->field(0).toInt());
                }
                ASSERT_TRUE(db_DeleteRecord(dbType::Transaction, id, false, true,
                                            keep ? LogLinesAnswer::Keep : LogLinesAnswer::Remove));
                break;
            }
            default: { // a stored payment reopened with its pending charges, the next one ticked
                if (payments.isEmpty())
                    break;
                MortgagePayment p;
                p.IdTransaction = payments[pick(payments.size())];
                p.IdMortgage = m_id;
                p.Effective = Clock::today();
                ASSERT_TRUE(LoadPaymentCharges(p, true));
                // The oldest pending instalment, when the order rule lets it be ticked.
                int first = 0;
                while (first < p.Charges.size() && !(p.Charges[first].Flags == MtgLogBase && !p.Charges[first].Selected))
                    ++first;
                if (first == p.Charges.size() || !ChargeTickRefusal(p.Charges, first, true).isEmpty())
                    break;
                what = "edit, pending";
                p.Charges[first].Selected = true;
                ASSERT_TRUE(SubmitPayment(p, &why)) << why.toStdString();
                break;
            }
            }
            SCOPED_TRACE(what);

            // Each period's instalment at most once, and once from its due day (or the day the loan
            // was rolled forward to) on.
            clsMortgage schedule;
            ASSERT_TRUE(schedule.LoadMtg(m_id) && schedule.ReCalc());
            const int periods = schedule.Periods();
            const QDate walked = db_ParseDate(loan("DateUpdated").toString());
            for (int period = 1; period <= term; ++period) {
                const int posted = db_CountWhere("MortgageLog", "IdMortgage = ? AND Flags = 1 AND Period = ?", {m_id, period});
                const bool due = QDate(2026, period, 1) <= std::max(Clock::today(), walked);
                const int expected = due && !removed.count(period) ? 1 : 0;
                if (period <= periods)
                    EXPECT_EQ(posted, expected) << "period " << period;
                else
                    EXPECT_LE(posted, expected) << "period " << period;
                if (posted > 0)
                    highestPosted = std::max(highestPosted, period);
            }
            // The period the loan stands on.
            const DbValue firstUnpaid =
                db_GetResult("SELECT Min(Period) FROM MortgageLog WHERE IdMortgage = ? AND Flags = 1 AND "
                             "IdTransaction = 0 AND Period <= ?",
                             {m_id, periods});
            const int expectedPeriod =
                !firstUnpaid.isNull() ? firstUnpaid.toInt() : std::min(highestPosted + 1, periods + 1);
            EXPECT_EQ(loan("CurrentPeriod").toInt(), std::max(1, expectedPeriod));
            // Closed only when nothing is owed.
            if (loan("Status").toString() == "Closed") {
                EXPECT_DOUBLE_EQ(loan("CurrentPV").toDouble(), 0);
                EXPECT_TRUE(firstUnpaid.isNull());
            }
            if (expectedPeriod > periods) {
                EXPECT_EQ(loan("Status").toString(), "Closed");
            } else if (!firstUnpaid.isNull()) {
                EXPECT_GT(loan("CurrentPV").toDouble(), 0);
            }
        }
    }
}


// The loan is closed with a payoff charge dated 02/20/2026, posted as the Close command posts it
// for the period now due (March, not yet posted); the daily run posts March's instalment on its
// due day before the payoff is paid. The payoff paid settles March with the rest of the balance:
// the loan is closed, and the March line posted meanwhile owes nothing more.
TEST_F(LoanProgressTest, APaidPayoffClosesTheLoanThoughItsPeriodsInstalmentWasPostedMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(addShortLoan(Currency(), Currency()));
    Clock::setToday(QDate(2026, 2, 15));
    ASSERT_TRUE(PostMortgageChargesById(m_id, false, false));
    MortgagePayment twoMonths = newPayment();
    ASSERT_EQ(baseCount(twoMonths, true), 2);
    ASSERT_TRUE(SubmitPayment(twoMonths));
    ASSERT_EQ(loan("CurrentPeriod").toInt(), 3);

    Clock::setToday(QDate(2026, 2, 20));
    clsMortgage stored;
    ASSERT_TRUE(stored.LoadMtg(m_id) && stored.ReCalc());
    const Currency balance = loan("CurrentPV").toCurrency();
    const Currency principal = stored.GetPPMT(3);
    int idPayoff = 0;
    ASSERT_TRUE(SaveMortgageLog(m_id, 0, 3, Clock::today(), "Mortgage Payoff", principal, balance - principal,
                                stored.GetIPMT(3), Currency(), "Mortgage Payoff", MtgLogBase, idPayoff));
    Clock::setToday(QDate(2026, 3, 5));
    ASSERT_TRUE(PostMortgageChargesById(m_id, false, false));
    ASSERT_EQ(unpaidBases(), 2) << "the payoff and March";

    MortgagePayment payoff = newPayment();
    tickBases(payoff, 1);
    ASSERT_EQ(payoff.Charges.first().IdMortgageLog, idPayoff);
    QString why;
    ASSERT_TRUE(SubmitPayment(payoff, &why)) << why.toStdString();
    EXPECT_EQ(loan("Status").toString(), "Closed");
    EXPECT_DOUBLE_EQ(loan("CurrentPV").toDouble(), 0);
    EXPECT_EQ(loan("NextDue").toString().trimmed(), "");

    // The payoff released again: March is owed with the rest.
    MortgagePayment released = storedPayment(payoff.IdTransaction);
    tickBases(released, 0);
    ASSERT_TRUE(SubmitPayment(released, &why)) << why.toStdString();
    EXPECT_EQ(loan("Status").toString(), "Current");
    EXPECT_EQ(loan("CurrentPeriod").toInt(), 3);
    EXPECT_EQ(loan("CurrentPV").toCurrency(), balance);
}

} // namespace
