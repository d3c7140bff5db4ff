#include "Clock.h"
#include "Database.h"
#include "TestDatabase.h"
#include "clsMortgage.h"
#include "mMortgage.h"

#include <gtest/gtest.h>

namespace {

struct Posted {
    QString date;
    int flags = 0;
    int period = 0;
    QString principal, payDown, interest, other, total;
    QString category, description;
    int idTransaction = -1;
};

struct Loan {
    QString firstDue = "3/01/2026";
    QString nextDue = "5/01/2026";
    QString dateUpdated = "04/30/2026";
    DbValue grace = 5;
    DbValue escrow = 250;
    DbValue pmi = 40;
    DbValue lateFee = 25;
    double term = 360;
};

class MortgagePosting : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString(); }
    void TearDown() override { Clock::reset(); }

    // A loan saved as the screens save it, with the posting fields of the case.
    int makeLoan(const Loan& loan, int id = 100)
    {
        clsMortgage m;
        m.setFirstDue(loan.firstDue);
        m.setOrigPer(loan.term);
        EXPECT_TRUE(m.ReCalc());
        EXPECT_TRUE(m.SaveMtg(id));
        EXPECT_TRUE(db_Execute(
            "UPDATE Mortgage SET NextDue = ?, DateUpdated = ?, graceperiod = ?, EscrowAmount = ?, "
            "PMI = ?, LateFee = ?, Status = '', PmtStatus = '' WHERE IdMortgage = ?",
            {loan.nextDue, loan.dateUpdated, loan.grace, loan.escrow, loan.pmi, loan.lateFee, id}));
        return id;
    }

    static QVector<Posted> ledger(int id = 100)
    {
        QVector<Posted> rows;
        RecordsetPtr rs = db_OpenRecordset("SELECT * FROM MortgageLog WHERE IdMortgage = ? ORDER BY "
                                           "DateValue(DatePosted), Flags, IdMortgageLog",
                                           {id});
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
            Posted p;
            p.date = rs->field("DatePosted").toString();
            p.flags = rs->field("Flags").toInt();
            p.period = rs->field("Period").toInt();
            p.principal = rs->field("Principal").toCurrency().toFixed(4);
            p.payDown = rs->field("PayDown").toCurrency().toFixed(4);
            p.interest = rs->field("Interest").toCurrency().toFixed(4);
            p.other = rs->field("Other").toCurrency().toFixed(2);
            p.total = rs->field("Total").toCurrency().toFixed(4);
            p.category = rs->field("Category").toString();
            p.description = rs->field("Description").toString();
            p.idTransaction = rs->field("IdTransaction").toInt();
            rows.append(p);
        }
        return rows;
    }

    static QString field(const char* name, int id = 100)
    {
        return db_GetResult(
                   QStringLiteral("SELECT %1 FROM Mortgage WHERE IdMortgage = ?").arg(QLatin1String(name)),
                   {id})
            .toString();
    }

    // The daily catch-up's run on one loan on that day.
    static void runOn(const QDate& day, int id = 100, bool rollForward = false, bool reprocess = false)
    {
        Clock::setToday(day);
        QString why;
        EXPECT_TRUE(PostMortgageChargesById(id, rollForward, reprocess, &why)) << why.toStdString();
    }

    // "date flags period" of each row, for compact comparisons.
    static QStringList shape(const QVector<Posted>& rows)
    {
        QStringList out;
        for (const Posted& p : rows)
            out << QStringLiteral("%1 %2 %3").arg(p.date).arg(p.flags).arg(p.period);
        return out;
    }

    static clsMortgage schedule(const QString& firstDue = "3/01/2026")
    {
        clsMortgage m;
        m.setFirstDue(firstDue);
        m.ReCalc();
        return m;
    }

    TestDatabase tdb;
};

} // namespace

TEST_F(MortgagePosting, InstalmentDayWithEscrowAndInsurance)
{
    makeLoan({});
    runOn(QDate(2026, 5, 1));
    const QVector<Posted> rows = ledger();
    ASSERT_EQ(rows.size(), 3);
    const clsMortgage m = schedule();
    const Posted& base = rows[0];
    EXPECT_EQ(base.date, "05/01/2026");
    EXPECT_EQ(base.flags, 1);
    EXPECT_EQ(base.period, 3);
    EXPECT_EQ(base.category, "Mortgage Payment");
    EXPECT_EQ(base.description, "Mortgage P & I Payment Due");
    EXPECT_EQ(base.principal, m.GetPPMT(3).toFixed(4));
    EXPECT_EQ(base.interest, m.GetIPMT(3).toFixed(4));
    EXPECT_EQ(base.payDown, "0.0000");
    EXPECT_EQ(base.other, "0.00");
    EXPECT_EQ(base.total, (m.GetPPMT(3) + m.GetIPMT(3)).toFixed(4));
    EXPECT_EQ(base.idTransaction, 0);

    EXPECT_EQ(rows[1].flags, 5);
    EXPECT_EQ(rows[1].category, "PMI Payment");
    EXPECT_EQ(rows[1].description, "Mortgage PMI Payment");
    EXPECT_EQ(rows[1].other, "40.00");
    EXPECT_EQ(rows[1].total, "40.0000");
    EXPECT_EQ(rows[2].flags, 8);
    EXPECT_EQ(rows[2].category, "Mortgage Escrow");
    EXPECT_EQ(rows[2].description, "Mortgage Escrow Payment");
    EXPECT_EQ(rows[2].other, "250.00");
    for (const Posted& p : rows) {
        EXPECT_EQ(p.date, "05/01/2026");
        EXPECT_EQ(p.period, 3);
    }
    EXPECT_EQ(field("DateUpdated"), "05/01/2026");
    EXPECT_EQ(field("Status"), "Current");
    EXPECT_EQ(field("PmtStatus"), "OK");
}

TEST_F(MortgagePosting, DaysAfterTheDueDateWithoutPayment)
{
    makeLoan({});
    runOn(QDate(2026, 5, 1));
    struct Day {
        int day;
        int rows;
        const char* pmtStatus;
    };
    const Day days[] = {{2, 3, "Due"}, {3, 3, "Due"},  {4, 3, "Due"}, {5, 3, "Due"},
                        {6, 4, "Due"}, {7, 4, "Late"}, {8, 4, "Late"}};
    for (const Day& d : days) {
        runOn(QDate(2026, 5, d.day));
        EXPECT_EQ(ledger().size(), d.rows) << d.day;
        EXPECT_EQ(field("PmtStatus"), d.pmtStatus) << d.day;
        EXPECT_EQ(field("DateUpdated"), QStringLiteral("05/%1/2026").arg(d.day, 2, 10, QChar('0'))) << d.day;
    }
    const Posted fee = ledger().last();
    EXPECT_EQ(fee.date, "05/06/2026");
    EXPECT_EQ(fee.flags, 7);
    EXPECT_EQ(fee.period, 3);
    EXPECT_EQ(fee.category, "Late Payment");
    EXPECT_EQ(fee.description, "Late Payment");
    EXPECT_EQ(fee.other, "25.00");
    EXPECT_EQ(fee.total, "25.0000");
}

TEST_F(MortgagePosting, NoGraceNoFeeNoExtras)
{
    struct Case {
        const char* what;
        DbValue grace, escrow, pmi, fee;
        QStringList rows;
        const char* dayAfter;
    };
    const Case cases[] = {
        {"grace 0", 0, 250, 40, 25, {"05/01/2026 1 3", "05/01/2026 5 3", "05/01/2026 8 3"}, "Late"},
        {"late fee 0", 5, 250, 40, 0, {"05/01/2026 1 3", "05/01/2026 5 3", "05/01/2026 8 3"}, "Due"},
        {"only the instalment", 5, 0, 0, 25, {"05/01/2026 1 3", "05/06/2026 7 3"}, "Due"},
        {"Null amounts", 5, DbValue(), DbValue(), DbValue(), {"05/01/2026 1 3"}, "Due"},
        {"negative grace counts as none", -3, 0, 0, 25, {"05/01/2026 1 3"}, "Late"},
        {"Null grace counts as none", DbValue(), 0, 0, 25, {"05/01/2026 1 3"}, "Late"},
    };
    for (const Case& c : cases) {
        db_Execute("DELETE FROM MortgageLog");
        db_Execute("DELETE FROM Mortgage");
        Loan loan;
        loan.grace = c.grace;
        loan.escrow = c.escrow;
        loan.pmi = c.pmi;
        loan.lateFee = c.fee;
        makeLoan(loan);
        runOn(QDate(2026, 5, 1));
        runOn(QDate(2026, 5, 2));
        EXPECT_EQ(field("PmtStatus"), c.dayAfter) << c.what;
        for (int day = 3; day <= 10; ++day)
            runOn(QDate(2026, 5, day));
        EXPECT_EQ(shape(ledger()), c.rows) << c.what;
    }
}

TEST_F(MortgagePosting, FirstRunOfANewLoan)
{
    Loan loan;
    loan.firstDue = "4/15/2026";
    loan.nextDue = "4/15/2026";
    loan.dateUpdated = "";
    makeLoan(loan);
    runOn(QDate(2026, 3, 20));
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(field("DateUpdated"), "03/20/2026");
    EXPECT_EQ(field("Status"), "Current");
    EXPECT_EQ(field("PmtStatus"), "OK");

    // Started on the 10th instead: the mark lies ahead and nothing is walked until it has passed.
    db_Execute("UPDATE Mortgage SET DateUpdated = NULL");
    runOn(QDate(2026, 3, 10));
    EXPECT_EQ(field("DateUpdated"), "03/15/2026");
    runOn(QDate(2026, 3, 14));
    EXPECT_EQ(field("DateUpdated"), "03/15/2026");
    runOn(QDate(2026, 3, 16));
    EXPECT_EQ(field("DateUpdated"), "03/16/2026");
    EXPECT_TRUE(ledger().isEmpty());
    // The first instalment falls on its day.
    for (int day = 17; day <= 31; ++day)
        runOn(QDate(2026, 3, day));
    for (int day = 1; day <= 15; ++day)
        runOn(QDate(2026, 4, day));
    EXPECT_EQ(shape(ledger()), QStringList({"04/15/2026 1 1", "04/15/2026 5 1", "04/15/2026 8 1"}));
}

TEST_F(MortgagePosting, RunOnADayAlreadyWalked)
{
    Loan loan;
    loan.dateUpdated = "05/01/2026";
    makeLoan(loan);
    db_Execute("UPDATE Mortgage SET Status = 'Pending', PmtStatus = 'x'");
    runOn(QDate(2026, 5, 1));
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(field("DateUpdated"), "05/01/2026");
    EXPECT_EQ(field("Status"), "Current");
    EXPECT_EQ(field("PmtStatus"), "OK");
}

TEST_F(MortgagePosting, ClosedLoans)
{
    Loan loan;
    loan.nextDue = "";
    makeLoan(loan);
    db_Execute("UPDATE Mortgage SET CurrentPV = 0");
    runOn(QDate(2026, 6, 10));
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(field("Status"), "Closed");
    EXPECT_EQ(field("PmtStatus"), "n/a");
    EXPECT_EQ(field("DateUpdated"), "04/30/2026"); // nothing walked

    // A zero balance closes the loan whatever NextDue holds; the calendar is still walked.
    db_Execute("UPDATE Mortgage SET NextDue = '5/01/2026'");
    runOn(QDate(2026, 5, 20));
    EXPECT_EQ(field("Status"), "Closed");
    EXPECT_EQ(field("PmtStatus"), "n/a");

    // Not closed but without a due date: nothing is due.
    db_Execute("UPDATE Mortgage SET NextDue = '', CurrentPV = 1000");
    runOn(QDate(2026, 5, 21));
    EXPECT_EQ(field("Status"), "Current");
    EXPECT_EQ(field("PmtStatus"), "n/a");
}

TEST_F(MortgagePosting, CatchUpOverThreeMonths)
{
    Loan loan;
    loan.dateUpdated = "04/20/2026";
    makeLoan(loan);
    runOn(QDate(2026, 7, 20));
    const QStringList expected = {
        "05/01/2026 1 3", "05/01/2026 5 3", "05/01/2026 8 3", "05/06/2026 7 3",
        "06/01/2026 1 4", "06/01/2026 5 4", "06/01/2026 8 4", "06/06/2026 7 4",
        "07/01/2026 1 5", "07/01/2026 5 5", "07/01/2026 8 5", "07/06/2026 7 5",
    };
    const QVector<Posted> rows = ledger();
    EXPECT_EQ(shape(rows), expected);
    const clsMortgage m = schedule();
    EXPECT_EQ(rows[4].principal, m.GetPPMT(4).toFixed(4));
    EXPECT_EQ(rows[8].interest, m.GetIPMT(5).toFixed(4));
    EXPECT_EQ(field("DateUpdated"), "07/20/2026");
    EXPECT_EQ(field("Status"), "Current");
    EXPECT_EQ(field("PmtStatus"), "Late"); // NextDue is still 5/01

    // Reprocess walks again from the month before NextDue and posts the same rows again.
    runOn(QDate(2026, 7, 20), 100, false, true);
    EXPECT_EQ(ledger().size(), 24);
    EXPECT_EQ(field("DateUpdated"), "07/20/2026");
}

TEST_F(MortgagePosting, LateDayInTheNextMonthCarriesItsPeriod)
{
    Loan loan;
    loan.nextDue = "5/28/2026";
    loan.dateUpdated = "05/27/2026";
    loan.escrow = 0;
    loan.pmi = 0;
    makeLoan(loan);
    runOn(QDate(2026, 6, 5));
    EXPECT_EQ(shape(ledger()), QStringList({"05/28/2026 1 3", "06/02/2026 7 4"}));
}

TEST_F(MortgagePosting, DueOnTheThirtyFirst)
{
    Loan loan;
    loan.firstDue = "1/31/2026";
    loan.nextDue = "1/31/2026";
    loan.dateUpdated = "01/30/2026";
    loan.escrow = 0;
    loan.pmi = 0;
    loan.lateFee = 0;
    makeLoan(loan);
    runOn(QDate(2026, 4, 5));
    EXPECT_EQ(shape(ledger()), QStringList({"01/31/2026 1 1", "02/28/2026 1 2", "03/28/2026 1 3"}));
}

TEST_F(MortgagePosting, RollForward)
{
    Loan loan;
    loan.dateUpdated = "04/21/2026";
    makeLoan(loan);
    runOn(QDate(2026, 4, 21), 100, true, false);
    EXPECT_EQ(shape(ledger()), QStringList({"05/01/2026 1 3", "05/01/2026 5 3", "05/01/2026 8 3"}));
    EXPECT_EQ(field("DateUpdated"), "05/01/2026");
    EXPECT_EQ(field("Status"), "Current");
    EXPECT_EQ(field("PmtStatus"), "OK"); // judged against today
    // The daily run of the next days walks nothing more.
    runOn(QDate(2026, 4, 22));
    EXPECT_EQ(ledger().size(), 3);
}

TEST_F(MortgagePosting, NothingAfterTheLastScheduledPeriod)
{
    Loan loan;
    loan.firstDue = "1/01/2026";
    loan.nextDue = "3/01/2026";
    loan.dateUpdated = "02/27/2026";
    loan.term = 3;
    loan.escrow = 0;
    loan.pmi = 0;
    loan.lateFee = 0;
    makeLoan(loan);
    runOn(QDate(2026, 6, 10));
    EXPECT_EQ(shape(ledger()), QStringList({"03/01/2026 1 3"}));
}

TEST_F(MortgagePosting, ByIdWithoutALoan)
{
    EXPECT_TRUE(PostMortgageChargesById(0, false, false));
    EXPECT_TRUE(PostMortgageChargesById(999, false, false));
    EXPECT_EQ(db_RecordCount("MortgageLog"), 0);
}

TEST_F(MortgagePosting, SaveMortgageLogRewritesOrAdds)
{
    int first = 0;
    ASSERT_TRUE(SaveMortgageLog(100, 0, 2, QDate(2026, 4, 1), "Mortgage Payment", Currency::fromUnits(100),
                                Currency::fromUnits(50), Currency::fromUnits(400), Currency(),
                                "Mortgage P & I Payment Due", MtgLogBase, first));
    ASSERT_NE(first, 0);
    int again = first;
    EXPECT_TRUE(SaveMortgageLog(100, 77, 2, QDate(2026, 4, 2), "Mortgage Payment", Currency::fromUnits(100),
                                Currency(), Currency::fromUnits(400), Currency::fromUnits(-10), "Changed",
                                MtgLogBase, again));
    EXPECT_EQ(again, first);
    EXPECT_EQ(db_RecordCount("MortgageLog"), 1);
    const QVector<Posted> rows = ledger();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].date, "04/02/2026");
    EXPECT_EQ(rows[0].idTransaction, 77);
    EXPECT_EQ(rows[0].total, "490.0000");
    EXPECT_EQ(rows[0].description, "Changed");

    int added = 123456;
    EXPECT_TRUE(SaveMortgageLog(100, 0, 0, QDate(2026, 4, 3), "Mortgage Payment", {}, {}, {},
                                Currency::fromUnits(-500), "Mortgage Payment", MtgLogPayment, added));
    EXPECT_NE(added, 123456);
    EXPECT_NE(added, first);
    EXPECT_EQ(db_RecordCount("MortgageLog"), 2);
}

TEST_F(MortgagePosting, TermsThatCannotBeAmortisedPostNothing)
{
    Loan loan;
    loan.dateUpdated = "04/20/2026";
    makeLoan(loan);
    db_Execute("UPDATE Mortgage SET OrigPer = 0.2, Status = 'Current', PmtStatus = 'OK'");
    Clock::setToday(QDate(2026, 5, 20));
    QString why;
    EXPECT_FALSE(PostMortgageChargesById(100, false, false, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(db_RecordCount("MortgageLog"), 0);
    EXPECT_EQ(field("DateUpdated"), "04/20/2026");
    EXPECT_EQ(field("PmtStatus"), "OK");
}

TEST_F(MortgagePosting, FailureHalfWayLeavesTheLoanAsItWas)
{
    Loan loan;
    loan.dateUpdated = "04/20/2026";
    makeLoan(loan);
    // The database refuses insurance rows: the instalment and escrow rows of the run go too.
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refuse_pmi BEFORE INSERT ON MortgageLog WHEN NEW.Flags = 5 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Clock::setToday(QDate(2026, 6, 20));
    EXPECT_FALSE(PostMortgageChargesById(100, false, false));
    EXPECT_EQ(db_RecordCount("MortgageLog"), 0);
    EXPECT_EQ(field("DateUpdated"), "04/20/2026");
    EXPECT_EQ(field("Status"), "");
}

TEST_F(MortgagePosting, CatchUpSkipsLoansItCannotPostAndGoesOn)
{
    Loan good;
    good.dateUpdated = "04/20/2026";
    makeLoan(good, 100);
    makeLoan(good, 200);
    makeLoan(good, 300);
    makeLoan(good, 400);
    db_Execute("UPDATE Mortgage SET FirstDue = 'soon', Description = 'Oak Lane' WHERE IdMortgage = 200");
    db_Execute("UPDATE Mortgage SET OrigPer = 0, Description = '' WHERE IdMortgage = 300");
    db_Execute("UPDATE Mortgage SET NextDue = '13/45/2026', Description = 'Elm Row' WHERE IdMortgage = 400");
    Clock::setToday(QDate(2026, 5, 2));
    int yields = 0;
    const SkippedRecords skipped = PostAllMortgageCharges([&] { ++yields; });
    EXPECT_EQ(yields, 4);
    ASSERT_EQ(skipped.size(), 3);
    EXPECT_EQ(skipped[2].id, 400);
    EXPECT_EQ(skipped[2].reason, "The next due date is not a date.");
    EXPECT_EQ(ledger(400).size(), 0) << "nothing posted as if it had no due date";
    EXPECT_EQ(skipped[0].id, 200);
    EXPECT_EQ(skipped[0].label, "Oak Lane");
    EXPECT_EQ(skipped[0].reason, "The first due date is not a date.");
    EXPECT_EQ(skipped[1].id, 300);
    EXPECT_EQ(ledger(100).size(), 3);
    EXPECT_EQ(ledger(200).size(), 0);
    EXPECT_EQ(field("DateUpdated", 100), "05/02/2026");
    EXPECT_EQ(field("DateUpdated", 200), "04/20/2026");

    const QString message = SkippedMortgagesMessage(skipped);
    EXPECT_TRUE(message.contains("Oak Lane: The first due date is not a date."));
    EXPECT_TRUE(message.contains("Mortgage 300: The term of the loan has no periods."));
    EXPECT_EQ(SkippedMortgagesMessage({}), "");
}

TEST_F(MortgagePosting, CatchUpReadsEachLoanAfreshAfterAYield)
{
    // While the catch-up yields, a screen may bring a later loan up to date; the catch-up must
    // then not walk that loan's days a second time from the value it read before.
    Loan loan;
    loan.dateUpdated = "04/20/2026";
    makeLoan(loan, 100);
    makeLoan(loan, 200);
    Clock::setToday(QDate(2026, 5, 2));
    bool screenRan = false;
    const SkippedRecords skipped = PostAllMortgageCharges([&] {
        if (!screenRan) {
            screenRan = true;
            EXPECT_TRUE(PostMortgageChargesById(200, false, false));
        }
    });
    EXPECT_TRUE(skipped.isEmpty());
    EXPECT_EQ(ledger(100).size(), 3);
    EXPECT_EQ(ledger(200).size(), 3); // base, escrow and insurance of 05/01, once
    EXPECT_EQ(field("DateUpdated", 200), "05/02/2026");
}

TEST_F(MortgagePosting, LoansReadManyToAStatementAreForgottenWhenAYieldWrites)
{
    // More loans than one read brings in; a yield that writes nothing keeps the rows in hand, one
    // that deletes a later loan makes the catch-up read afresh, and the deleted loan is not run.
    Loan loan;
    loan.dateUpdated = "04/20/2026";
    for (int i = 0; i < 150; ++i)
        makeLoan(loan, 1000 + i);
    Clock::setToday(QDate(2026, 5, 2));
    int yields = 0;
    const SkippedRecords skipped = PostAllMortgageCharges([&] {
        if (++yields == 10) {
            EXPECT_TRUE(db_Execute("DELETE FROM Mortgage WHERE IdMortgage IN (1040, 1100)"));
        }
    });
    EXPECT_TRUE(skipped.isEmpty());
    EXPECT_EQ(yields, 150);
    for (int i = 0; i < 150; ++i) {
        const int id = 1000 + i;
        if (id == 1040 || id == 1100) {
            EXPECT_EQ(ledger(id).size(), 0) << id;
            continue;
        }
        EXPECT_EQ(ledger(id).size(), 3) << id; // base, escrow and insurance of 05/01, once
        EXPECT_EQ(field("DateUpdated", id), "05/02/2026") << id;
    }
}

TEST_F(MortgagePosting, ALoanRefusedPartWayInsideTheBatchRollsBackAlone)
{
    // The loans of a catch-up share a transaction, each in a savepoint of its own.
    Loan loan;
    loan.dateUpdated = "04/20/2026";
    makeLoan(loan, 100);
    makeLoan(loan, 200);
    makeLoan(loan, 300);
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refuse_escrow BEFORE INSERT ON MortgageLog WHEN NEW.IdMortgage = 200 "
                           "AND NEW.Category = 'Mortgage Escrow' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Clock::setToday(QDate(2026, 5, 2));
    const SkippedRecords skipped = PostAllMortgageCharges();
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_EQ(skipped[0].id, 200);
    EXPECT_TRUE(skipped[0].reason.contains("refused")) << skipped[0].reason.toStdString();
    EXPECT_EQ(ledger(200).size(), 0) << "its base charge went back with the refused escrow line";
    EXPECT_EQ(field("DateUpdated", 200), "04/20/2026");
    EXPECT_EQ(ledger(100).size(), 3);
    EXPECT_EQ(ledger(300).size(), 3);
    EXPECT_EQ(field("DateUpdated", 300), "05/02/2026");
}
