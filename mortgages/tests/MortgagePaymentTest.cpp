#include "Clock.h"
#include "Database.h"
#include "MortgagePayment.h"
#include "NoticeRecorder.h"
#include "TestDatabase.h"
#include "clsMortgage.h"
#include "mMortgage.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLoan = 100;
constexpr int kPayer = 11;
constexpr int kLender = 12;

// The default loan (100,000 at 5 % over 360 months, payment 536.8216), first due 3/01/2026, with
// the instalments of March and April posted and unpaid on 4/10/2026.
class MortgagePaymentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
        clsMortgage m;
        m.setFirstDue("3/01/2026");
        ASSERT_TRUE(m.ReCalc());
        ASSERT_TRUE(m.SaveMtg(kLoan));
        ASSERT_TRUE(db_Execute("UPDATE Mortgage SET Description = 'First Bank', DateUpdated = '02/28/2026', "
                               "graceperiod = 15, EscrowAmount = 0, PMI = 0, LateFee = 0 WHERE IdMortgage = ?",
                               {kLoan}));
        Clock::setToday(QDate(2026, 4, 10));
        QString why;
        ASSERT_TRUE(PostMortgageChargesById(kLoan, false, false, &why)) << why.toStdString();
    }
    void TearDown() override { Clock::reset(); }

    static MortgagePayment newPayment()
    {
        MortgagePayment p;
        p.IdMortgage = kLoan;
        p.Effective = QDate(2026, 4, 10);
        p.FromId = kPayer;
        p.FromDesc = "Operating Account";
        p.ToId = kLender;
        p.ToDesc = "First Bank";
        p.Description = "Mortgage Payment for First Bank";
        EXPECT_TRUE(LoadPaymentCharges(p, false));
        return p;
    }
    static DbValue loan(const char* field)
    {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Mortgage WHERE IdMortgage = ?").arg(QLatin1String(field)),
                            {kLoan});
    }
    // Every row of the three tables a payment writes, as text, to compare before and after.
    static QStringList allRows()
    {
        QStringList rows;
        for (const char* sql : {"SELECT * FROM Transactions ORDER BY IdTransaction",
                                "SELECT * FROM MortgageLog ORDER BY IdMortgageLog",
                                "SELECT * FROM Mortgage ORDER BY IdMortgage"}) {
            RecordsetPtr rs = db_OpenRecordset(QString::fromLatin1(sql));
            for (; rs && !rs->IsEOF(); rs->MoveNext()) {
                QStringList cells;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    cells << rs->field(i).toString();
                rows << cells.join('|');
            }
        }
        return rows;
    }

    TestDatabase tdb;
};

} // namespace

TEST_F(MortgagePaymentTest, TwoBaseInstalmentsMakeOnePayment)
{
    MortgagePayment p = newPayment();
    ASSERT_EQ(p.Charges.size(), 2);
    EXPECT_EQ(p.Charges[0].DatePosted, "03/01/2026");
    EXPECT_EQ(p.Charges[1].Period, 2);
    EXPECT_TRUE(p.Charges[0].Selected && p.Charges[1].Selected);
    EXPECT_EQ(p.MinBasePeriod, 1);
    // 536.82 twice.
    EXPECT_EQ(p.Amount().toFixed(2), "1073.64");

    NoticeRecorder notices;
    QString why;
    ASSERT_TRUE(SubmitPayment(p, &why)) << why.toStdString();
    ASSERT_NE(p.IdTransaction, 0);

    RecordsetPtr tr = db_OpenRecordset("SELECT * FROM Transactions");
    ASSERT_EQ(tr->RecordCount(), 1);
    EXPECT_EQ(tr->field("IdTransaction").toInt(), p.IdTransaction);
    EXPECT_EQ(tr->field("Class").toInt(), 5);
    EXPECT_EQ(tr->field("Amount").toCurrency().toFixed(2), "1073.64");
    EXPECT_EQ(tr->field("DebitId").toInt(), kPayer);
    EXPECT_EQ(tr->field("CreditId").toInt(), kLender);
    EXPECT_EQ(tr->field("IEN").toInt(), 1);
    EXPECT_EQ(tr->field("TaxCategory").toString(), "Mortgage Payment");
    EXPECT_EQ(tr->field("DateEffective").toString(), "04/10/2026");
    EXPECT_EQ(tr->field("IdMortgage").toInt(), kLoan);

    RecordsetPtr line = db_OpenRecordset("SELECT * FROM MortgageLog WHERE Flags = 2");
    ASSERT_EQ(line->RecordCount(), 1);
    EXPECT_EQ(line->field("Other").toCurrency(), -p.Amount());
    EXPECT_EQ(line->field("Total").toCurrency().toFixed(2), "-1073.64");
    EXPECT_EQ(line->field("Period").toInt(), 0);
    EXPECT_EQ(line->field("IdTransaction").toInt(), p.IdTransaction);
    EXPECT_EQ(db_CountWhere("MortgageLog", "Flags = 1 AND IdTransaction = ?", {p.IdTransaction}), 2);

    EXPECT_EQ(loan("CurrentPeriod").toInt(), 3);
    EXPECT_EQ(loan("IdLastPmt").toInt(), kPayer);
    EXPECT_EQ(loan("NextDue").toString(), "5/1/2026  ");
    // Owed before May's instalment: 100,000 less the principal of March (120.1549) and April
    // (120.6556).
    EXPECT_NEAR(loan("CurrentPV").toDouble(), 99759.19, 0.005);

    const QList<Notice> expected = {{10, 1, 0}, {23, 1, 0}, {3, 3, kLoan}};
    EXPECT_EQ(notices.notices, expected);
}

TEST_F(MortgagePaymentTest, BaseInstalmentsArePaidOldestFirst)
{
    QVector<ChargeLine> c(4);
    c[0].Flags = 1;
    c[1].Flags = 8; // escrow between the instalments
    c[2].Flags = 1;
    c[3].Flags = 1;
    const struct {
        QVector<bool> ticked;
        int row;
        bool ticking;
        const char* refusal;
    } cases[] = {
        {{true, true, true, true}, 2, false, "Following base payments must not be selected"},
        {{true, true, true, true}, 3, false, ""}, // the last ticked one may go
        {{true, true, false, false}, 3, true, "Previous base payments must be selected"},
        {{true, true, true, false}, 3, true, ""},
        {{true, true, true, true}, 1, false, ""}, // not a base instalment
        {{false, false, false, false}, 0, true, ""},
    };
    for (const auto& k : cases) {
        for (int i = 0; i < 4; ++i)
            c[i].Selected = k.ticked[i];
        EXPECT_EQ(ChargeTickRefusal(c, k.row, k.ticking), QString::fromLatin1(k.refusal)) << k.row;
    }
}

TEST_F(MortgagePaymentTest, AFailureAfterTheTransactionLeavesEveryRowAsItWas)
{
    // The payment line is refused by the database, after the transaction row has been written.
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refuse BEFORE INSERT ON MortgageLog WHEN NEW.Flags = 2 "
                           "BEGIN SELECT RAISE(ABORT, 'payment line refused'); END"));
    const QStringList before = allRows();
    MortgagePayment p = newPayment();
    NoticeRecorder notices;
    QString why;
    EXPECT_FALSE(SubmitPayment(p, &why));
    EXPECT_TRUE(why.contains("payment line refused")) << why.toStdString();
    EXPECT_EQ(p.IdTransaction, 0);
    EXPECT_EQ(allRows(), before);
    EXPECT_TRUE(notices.notices.isEmpty());
}

TEST_F(MortgagePaymentTest, EditingAPaymentUnlinksAnUntickedCharge)
{
    MortgagePayment first = newPayment();
    ASSERT_TRUE(SubmitPayment(first));

    MortgagePayment edit;
    edit.IdTransaction = first.IdTransaction;
    edit.IdMortgage = kLoan;
    edit.Effective = QDate(2026, 4, 12);
    ASSERT_TRUE(LoadPaymentCharges(edit, false));
    ASSERT_EQ(edit.Charges.size(), 2);
    EXPECT_EQ(edit.IdPaymentLine, first.IdPaymentLine);
    edit.Charges[1].Selected = false;
    ASSERT_TRUE(SubmitPayment(edit));

    EXPECT_EQ(edit.IdTransaction, first.IdTransaction);
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdTransaction = 0 AND Period = 2"), 1);
    // April is owed again: the loan is back on it.
    EXPECT_EQ(loan("CurrentPeriod").toInt(), 2);
    EXPECT_EQ(loan("NextDue").toString(), "4/1/2026  ");
    EXPECT_EQ(db_GetResult("SELECT Total FROM MortgageLog WHERE Flags = 2").toCurrency().toFixed(2), "-536.82");
    EXPECT_EQ(db_RecordCount("Transactions"), 1);

    // With the pending charges shown the unpaid one comes back, unticked.
    MortgagePayment again;
    again.IdTransaction = first.IdTransaction;
    again.IdMortgage = kLoan;
    ASSERT_TRUE(LoadPaymentCharges(again, true));
    ASSERT_EQ(again.Charges.size(), 2);
    EXPECT_TRUE(again.Charges[0].Selected);
    EXPECT_FALSE(again.Charges[1].Selected);
}

TEST_F(MortgagePaymentTest, PayingThePayoffChargeClosesTheLoan)
{
    MortgagePayment regular = newPayment();
    ASSERT_TRUE(SubmitPayment(regular));
    // The payoff charge as the mortgage screen posts it: this period's principal and interest, the
    // rest of the balance as pay-down.
    clsMortgage m;
    ASSERT_TRUE(m.LoadMtg(kLoan) && m.ReCalc());
    const Currency balance = loan("CurrentPV").toCurrency();
    const Currency principal = m.GetPPMT(3);
    int idLog = 0;
    ASSERT_TRUE(SaveMortgageLog(kLoan, 0, 3, QDate(2026, 4, 10), "Mortgage Payoff", principal, balance - principal,
                                m.GetIPMT(3), Currency(), "Mortgage Payoff", 1, idLog));

    MortgagePayment payoff = newPayment();
    ASSERT_EQ(payoff.Charges.size(), 1);
    payoff.UpdateMortgage = true; // the main window's payment posts afterwards
    QString why;
    ASSERT_TRUE(SubmitPayment(payoff, &why)) << why.toStdString();
    EXPECT_DOUBLE_EQ(loan("CurrentPV").toDouble(), 0);
    EXPECT_EQ(loan("Status").toString(), "Closed");
    EXPECT_EQ(loan("PmtStatus").toString(), "n/a");

    // Later days post nothing more.
    Clock::setToday(QDate(2026, 7, 10));
    ASSERT_TRUE(PostMortgageChargesById(kLoan, false, false));
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdTransaction = 0"), 0)
        << db_GetResult("SELECT DatePosted || ' ' || Flags || ' ' || Period FROM MortgageLog WHERE IdTransaction = 0").toString().toStdString();
    EXPECT_EQ(loan("Status").toString(), "Closed");
}

TEST_F(MortgagePaymentTest, APaidOffLoanIsOpenWhileAnEarlierInstalmentIsReleasedAndClosedWhenItIsPaidAgain)
{
    MortgagePayment march = newPayment();
    march.Charges[1].Selected = false;
    ASSERT_TRUE(SubmitPayment(march));
    // April's instalment carries the rest of the balance as extra principal.
    clsMortgage m;
    ASSERT_TRUE(m.LoadMtg(kLoan) && m.ReCalc());
    const double rest = m.Schedule()[1].EndPV;
    ASSERT_TRUE(db_Execute("UPDATE MortgageLog SET PayDown = ?, Total = Principal + ? + Interest + Other "
                           "WHERE Flags = 1 AND Period = 2",
                           {rest, Currency::fromDouble(rest)}));
    MortgagePayment april = newPayment();
    ASSERT_EQ(april.Charges.size(), 1);
    april.UpdateMortgage = true;
    ASSERT_TRUE(SubmitPayment(april));
    ASSERT_DOUBLE_EQ(loan("CurrentPV").toDouble(), 0);
    ASSERT_EQ(loan("Status").toString(), "Closed");

    // March is released from its payment and paid again, last.
    MortgagePayment release;
    release.IdTransaction = march.IdTransaction;
    release.IdMortgage = kLoan;
    release.Effective = march.Effective;
    ASSERT_TRUE(LoadPaymentCharges(release, false));
    ASSERT_EQ(release.Charges.size(), 1);
    release.Charges[0].Selected = false;
    ASSERT_TRUE(SubmitPayment(release));
    // Owed again, the loan is open again, March due.
    EXPECT_EQ(loan("CurrentPeriod").toInt(), 1);
    EXPECT_EQ(loan("NextDue").toString().trimmed(), "3/01/2026");
    EXPECT_GT(loan("CurrentPV").toDouble(), 0);
    EXPECT_EQ(loan("Status").toString(), "Current");
    MortgagePayment again = newPayment();
    ASSERT_EQ(again.Charges.size(), 1);
    EXPECT_EQ(again.Charges[0].Period, 1);
    again.UpdateMortgage = true;
    QString why;
    ASSERT_TRUE(SubmitPayment(again, &why)) << why.toStdString();

    EXPECT_DOUBLE_EQ(loan("CurrentPV").toDouble(), 0);
    EXPECT_EQ(loan("Status").toString(), "Closed");
    EXPECT_EQ(loan("PmtStatus").toString(), "n/a");
    clsMortgage after;
    ASSERT_TRUE(after.LoadMtg(kLoan) && after.ReCalc());
    EXPECT_EQ(loan("CurrentPeriod").toInt(), after.Periods() + 1); // one past the schedule
    EXPECT_EQ(loan("NextDue").toString().trimmed(), "");
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdTransaction = 0"), 0);
}

// Every charge adds up to its parts after each payment, and instalments past the end of a
// schedule shortened by extra principal owe nothing; the principal paid over the loan is its
// amount to the cent.
TEST_F(MortgagePaymentTest, ResplitChargesEqualTheirPartsAndNothingPastTheEndIsCharged)
{
    Clock::setToday(QDate(2026, 8, 10));
    ASSERT_TRUE(PostMortgageChargesById(kLoan, false, false));
    ASSERT_EQ(db_CountWhere("MortgageLog", "Flags = 1 AND IdTransaction = 0"), 6);
    // March's instalment carries 98,500 of extra principal: the loan now ends in June.
    ASSERT_TRUE(db_Execute("UPDATE MortgageLog SET PayDown = 98500, Total = Principal + 98500 + Interest + Other "
                           "WHERE Flags = 1 AND Period = 1"));
    const auto checkRows = [] {
        RecordsetPtr rs = db_OpenRecordset("SELECT * FROM MortgageLog ORDER BY IdMortgageLog");
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const Currency parts = rs->field("Principal").toCurrency() + rs->field("PayDown").toCurrency() +
                                   rs->field("Interest").toCurrency() + rs->field("Other").toCurrency();
            EXPECT_EQ(rs->field("Total").toCurrency(), parts) << "period " << rs->field("Period").toInt();
            if (rs->field("Flags").toInt() == 1 && rs->field("Period").toInt() > 4) {
                EXPECT_TRUE(rs->field("Total").toCurrency().isZero()) << "period " << rs->field("Period").toInt();
            }
        }
    };

    MortgagePayment first = newPayment();
    ASSERT_EQ(first.Charges.size(), 6);
    for (int i = 1; i < 6; ++i)
        first.Charges[i].Selected = false;
    ASSERT_TRUE(SubmitPayment(first));
    clsMortgage m;
    ASSERT_TRUE(m.LoadMtg(kLoan) && m.ReCalc());
    ASSERT_EQ(m.Periods(), 4);
    checkRows();
    // June pays what is left of the loan, with its interest: less than a level instalment.
    const Currency june = db_GetResult("SELECT Total FROM MortgageLog WHERE Flags = 1 AND Period = 4").toCurrency();
    EXPECT_EQ(june, m.GetPPMT(4) + m.GetIPMT(4));
    EXPECT_LT(june.toDouble(), 536.82);

    // The rest is paid at once; July and August add nothing to it.
    MortgagePayment rest = newPayment();
    ASSERT_EQ(rest.Charges.size(), 5);
    Currency due;
    for (int i = 0; i < 3; ++i)
        due += rest.Charges[i].Total;
    EXPECT_EQ(rest.Amount(), due);
    rest.UpdateMortgage = true;
    ASSERT_TRUE(SubmitPayment(rest));
    checkRows();
    EXPECT_EQ(loan("Status").toString(), "Closed");

    // Editing the last payment re-splits again and keeps every row whole.
    MortgagePayment edit;
    edit.IdTransaction = rest.IdTransaction;
    edit.IdMortgage = kLoan;
    edit.Effective = QDate(2026, 8, 11);
    ASSERT_TRUE(LoadPaymentCharges(edit, false));
    ASSERT_TRUE(SubmitPayment(edit));
    checkRows();
    EXPECT_EQ(db_GetResult("SELECT SUM(Principal) + SUM(PayDown) FROM MortgageLog WHERE Flags = 1").toCurrency().toFixed(2),
              "100000.00");
    EXPECT_EQ(loan("Status").toString(), "Closed");
}
