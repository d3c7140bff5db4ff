// The transactions view of the main window over 100,000 rows, from the switch to the first
// painted frame, against reading the same statement's rows with the data layer: the second is
// the floor that the grid fill, formats, column sizing and paint stand on.
#include "Clock.h"
#include "Database.h"
#include "FlexGrid.h"
#include "Preferences.h"
#include "RecordTypes.h"
#include "TestDatabase.h"
#include "ViewQuery.h"
#include "frmHollimar.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int RowCount = 100000;
const QDate Today(2024, 6, 10);

TestDatabase& database()
{
    static TestDatabase db;
    static bool filled = false;
    if (!filled) {
        filled = true;
        Clock::setToday(Today);
        Transaction tx;
        for (int i = 0; i < RowCount; ++i) {
            db_Execute(
                "INSERT INTO Transactions (IdTransaction, DateEffective, Amount, DebitDesc, CreditDesc, "
                "TaxCategory, CheckNum, Description) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {1000000 + i, db_DateText(Today.addDays(-(i % 80))), double(i % 5000) / 4.0,
                 QStringLiteral("Tenant %1").arg(i % 300), QStringLiteral("Vendor %1").arg(i % 97),
                 QStringLiteral("Repairs"), QString::number(1000 + i), QStringLiteral("Line %1").arg(i)});
        }
        tx.commit();
    }
    return db;
}

// The statement the window runs for its transactions view at its opening settings.
QString transactionsViewSql()
{
    database();
    ViewConditions conditions;
    conditions.today = Today;
    return BuildViewSql(dbType::Transaction, conditions, false);
}

void BM_ReadRowsWithTheDataLayer(benchmark::State& state)
{
    const QString sql = transactionsViewSql();
    for (auto _ : state) {
        RecordsetPtr rs = db_OpenRecordset(sql, {}, true);
        qsizetype characters = 0;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            for (int c = 0; c < rs->FieldCount(); ++c)
                characters += rs->field(c).toString().size();
        }
        benchmark::DoNotOptimize(characters);
        state.counters["rows"] = rs->RecordCount();
    }
}
BENCHMARK(BM_ReadRowsWithTheDataLayer)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening alone: the statement runs and every row is read into memory.
void BM_OpenTheViewsRecordset(benchmark::State& state)
{
    const QString sql = transactionsViewSql();
    for (auto _ : state) {
        RecordsetPtr rs = db_OpenRecordset(sql, {}, true);
        benchmark::DoNotOptimize(rs->RecordCount());
    }
}
BENCHMARK(BM_OpenTheViewsRecordset)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TransactionsViewToFirstPaint(benchmark::State& state)
{
    database();
    frmHollimar window;
    window.Setup();
    for (auto _ : state) {
        window.SetSelectedDb(dbType::Transaction);
        // The first frame of the window with its grid painted.
        benchmark::DoNotOptimize(window.grab());
        state.PauseTiming();
        state.counters["rows"] = window.Grid()->Rows() - 1;
        window.SetSelectedDb(dbType::Alert);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TransactionsViewToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window stores its view settings; keep them out of the user's settings.
    QTemporaryDir settings;
    qputenv("MORAVEX_SETTINGS", QDir(settings.path()).filePath("registry.ini").toUtf8());
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
