// A year's catch-up of 1,000 loans by the mortgage engine, against writing the same mortgage log
// rows with one prepared insert in one transaction: the floor the engine stands on.
#include "CatchUpBench.h"
#include "Clock.h"
#include "Database.h"
#include "TestDatabase.h"
#include "clsMortgage.h"
#include "mMortgage.h"

#include <QDate>

namespace {

constexpr int LoanCount = 1000;
const QDate Today(2025, 12, 31);

// 1,000 loans due on days 1 to 28 with escrow, insurance and a late fee, each last brought up to
// date on 12/31/2024; the table is kept aside to start every round from the same rows.
TestDatabase& database()
{
    static TestDatabase db;
    static bool filled = false;
    if (!filled) {
        filled = true;
        Transaction tx;
        for (int i = 0; i < LoanCount; ++i) {
            const int id = 1000 + i;
            clsMortgage m;
            m.setFirstDue(db_DateText(QDate(2024, 1, 1 + i % 28)));
            m.setOrigPer(360);
            m.setOrigPV(150000 + i * 100);
            m.setOrigRate(6.5);
            m.ReCalc();
            m.SaveMtg(id);
            db_Execute("UPDATE Mortgage SET NextDue = ?, DateUpdated = '12/31/2024', graceperiod = 5, "
                       "EscrowAmount = 250, PMI = 40, LateFee = 25, Status = '', PmtStatus = '' "
                       "WHERE IdMortgage = ?",
                       {db_DateText(QDate(2025, 1, 1 + i % 28)), id});
        }
        db_Execute("CREATE TABLE MortgageKept AS SELECT * FROM Mortgage");
        tx.commit();
    }
    return db;
}

void resetLoans()
{
    db_Execute("DELETE FROM MortgageLog");
    db_Execute("DELETE FROM Mortgage");
    db_Execute("INSERT INTO Mortgage SELECT * FROM MortgageKept");
}

} // namespace

int main(int argc, char** argv)
{
    RegisterCatchUpBenchmarks(
        "BM_MortgageCatchUpOneYear", "MortgageLog",
        [] {
            database();
            Clock::setToday(Today);
        },
        resetLoans, [] { return PostAllMortgageCharges(); });
    return RunCatchUpBenchmarks(argc, argv);
}
