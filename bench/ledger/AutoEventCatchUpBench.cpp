// A year's catch-up of 1,000 monthly automatic events (12,000 transactions), against writing the
// same transaction rows with one prepared insert in one transaction: the floor it stands on.
#include "AutoEvents.h"
#include "BenchRows.h"
#include "CatchUpBench.h"
#include "Clock.h"
#include "Database.h"
#include "TestDatabase.h"

#include <QDate>

namespace {

constexpr int EventCount = 1000;
const QDate Today(2025, 12, 31);

TestDatabase& database()
{
    static TestDatabase db;
    static bool filled = false;
    if (!filled) {
        filled = true;
        const int owner = addBenchRow("Account", "IdAccount", {{"ShowAs", "Harbour Lane Holdings"}});
        const int manager = addBenchRow("Account", "IdAccount", {{"ShowAs", "Ostrava Property Care"}});
        Transaction tx;
        for (int i = 0; i < EventCount; ++i)
            addBenchRow("AutoEvent", "IdAutoEvent",
                      {{"Description", QStringLiteral("Monthly fee %1").arg(i)},
                       {"Enabled", true},
                       {"EventType", 1},
                       {"IntervalType", 3},
                       {"IntervalPeriod", 1},
                       {"LastRun", "12/31/2024"},
                       {"EventAction", 1},
                       {"Alert", false},
                       {"DebitType", 1},
                       {"DebitID", owner},
                       {"CreditType", 1},
                       {"CreditID", manager},
                       {"Amount", 25 + i % 50},
                       {"TaxCategory", "Management Fee"},
                       {"IEN", 1}});
        tx.commit();
    }
    return db;
}

void resetEvents()
{
    db_Execute("DELETE FROM Transactions");
    db_Execute("UPDATE AutoEvent SET LastRun = '12/31/2024'");
}

} // namespace

int main(int argc, char** argv)
{
    RegisterCatchUpBenchmarks(
        "BM_AutoEventCatchUpOneYear", "Transactions",
        [] {
            database();
            Clock::setToday(Today);
        },
        resetEvents, [] { return RunAutoEventCatchUp(); });
    return RunCatchUpBenchmarks(argc, argv);
}
