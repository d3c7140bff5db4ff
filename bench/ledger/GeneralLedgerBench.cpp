// The general ledger panel of one account with 100,000 transactions, from Refresh to the first
// painted frame, against reading the panel's own statement through the data layer: the second is
// the floor that the grid fill, formats, column fitting and paint stand on. The ratio of the two
// is reported as a counter of the panel's benchmark.
#include "WidgetBenchMain.h"
#include "Clock.h"
#include "Database.h"
#include "FlexGrid.h"
#include "General_Ledger.h"
#include "RecordTypes.h"
#include "TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {
constexpr int RowCount = 100000;
constexpr int Account = 900000;
const QDate Today(2024, 6, 10);

TestDatabase& database()
{
    static TestDatabase db;
    static bool filled = false;
    if (!filled) {
        filled = true;
        Clock::setToday(Today);
        Transaction tx;
        // Half the rows pay into the account, half pay out of it; all within the opening period.
        for (int i = 0; i < RowCount; ++i) {
            const bool receives = i % 2 == 0;
            db_Execute("INSERT INTO Transactions (IdTransaction, DateEffective, Amount, DebitId, DebitDesc, "
                       "CreditId, CreditDesc, TaxCategory, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {1000000 + i, db_DateText(Today.addDays(-(i % 170))), double(i % 5000) / 4.0,
                        receives ? 0 : Account, receives ? QStringLiteral("Tenant %1").arg(i % 300) : QStringLiteral("Owner"),
                        receives ? Account : 0, receives ? QStringLiteral("Owner") : QStringLiteral("Vendor %1").arg(i % 97),
                        QStringLiteral("Repairs"), QStringLiteral("Line %1").arg(i)});
        }
        tx.commit();
    }
    return db;
}

// The statement the panel runs for the account at its opening period.
const QString AccountSql = QStringLiteral(
    "SELECT IdTransaction, DateValue(DateEffective) AS [Effective Date], TaxCategory AS [Category], "
    "DebitDesc AS [Party], Amount FROM Transactions WHERE (CreditId = ?) AND (DateValue(DateEffective) >= ?) "
    "UNION SELECT IdTransaction, DateValue(DateEffective) AS [Effective Date], TaxCategory AS [Category], "
    "CreditDesc AS [Party], -1 * Amount FROM Transactions WHERE (DebitId = ?) AND (DateValue(DateEffective) >= ?) "
    "ORDER BY 2 DESC");

double readSeconds = 0;

double readRows()
{
    const QString since = db_SqlDate(Today.addDays(-180));
    RecordsetPtr rs = db_OpenRecordset(AccountSql, {Account, since, Account, since});
    qsizetype characters = 0;
    for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        for (int c = 0; c < rs->FieldCount(); ++c)
            characters += rs->field(c).toString().size();
    }
    benchmark::DoNotOptimize(characters);
    return rs ? rs->RecordCount() : 0;
}

void BM_ReadTheAccountsRowsWithTheDataLayer(benchmark::State& state)
{
    database();
    double rows = 0;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        rows = readRows();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    readSeconds = total / double(state.iterations());
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ReadTheAccountsRowsWithTheDataLayer)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AccountLedgerToFirstPaint(benchmark::State& state)
{
    database();
    General_Ledger panel;
    panel.resize(900, 600);
    panel.show();
    panel.SetRecord(dbType::Account, Account);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        panel.Refresh();
        benchmark::DoNotOptimize(panel.grab());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto* grid = panel.findChild<FlexGrid*>("grdDb");
    state.counters["rows"] = grid->Rows() - 1;
    if (readSeconds > 0)
        state.counters["ratio_to_read"] = total / double(state.iterations()) / readSeconds;
}
BENCHMARK(BM_AccountLedgerToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
