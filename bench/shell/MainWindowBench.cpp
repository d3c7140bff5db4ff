// The transactions view of the main window over 100,000 rows, from the switch to the first
// painted frame, against reading the same statement's rows with the data layer: the second is
// the floor that the grid fill, formats, column sizing and paint stand on. Then the day-change
// catch-up of ten due events with the window on that view against the window on the alerts
// view, the peak memory of the window on that view, and the view's statement stepped bare with
// and without its date conversion.
#include "WidgetBenchMain.h"
#include "BenchRows.h"
#include "Clock.h"
#include "DailyUpdate.h"
#include "Database.h"
#include "FlexGrid.h"
#include "HollimarParts.h"
#include "Preferences.h"
#include "RecordTypes.h"
#include "TestDatabase.h"
#include "ViewQuery.h"
#include "frmHollimar.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <optional>
#include <sqlite3.h>
#include <utility>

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
QString viewSql()
{
    ViewConditions conditions;
    conditions.today = Today;
    return BuildViewSql(dbType::Transaction, conditions, false);
}

QString transactionsViewSql()
{
    database();
    return viewSql();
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

// The peak memory is measured in fresh processes of this binary: by then the window has started
// Qt's threads here, and a forked child could hang. Each opens the database this process filled.
bool openTheFilledDatabase(const FreshProcessArgs& args)
{
    static std::optional<TestDatabase> shared;
    if (args.size() != 1)
        return false;
    Clock::setToday(Today);
    shared.emplace(QString::fromStdString(args[0]));
    if (!shared->isOpen())
        std::fprintf(stderr, "%s\n", qPrintable(shared->error()));
    return shared->isOpen();
}

QString statementOfTheView;

const FreshProcessWork NothingMore("start", openTheFilledDatabase, [] {});

const FreshProcessWork ReadTheViewsRows("views-rows", [](const FreshProcessArgs& args) {
    statementOfTheView = viewSql();
    return openTheFilledDatabase(args);
}, [] {
    RecordsetPtr rs = db_OpenRecordset(statementOfTheView, {}, true);
    benchmark::DoNotOptimize(rs->RecordCount());
});

const FreshProcessWork WindowOnTheView("window-on-the-transactions-view", openTheFilledDatabase, [] {
    frmHollimar window;
    window.Setup();
    window.SetSelectedDb(dbType::Transaction);
    benchmark::DoNotOptimize(window.grab());
});

// The peak resident memory of a process while the window opens on the view and paints it,
// against the same process before the window, and the share of the view's rows read with the
// data layer alone.
void BM_TransactionsViewPeakMemory(benchmark::State& state)
{
    const FreshProcessArgs fixture{database().programFolder().toStdString()};
    double before = 0, peak = 0, rows = 0;
    for (auto _ : state) {
        before = NothingMore.peakResidentBytes(fixture);
        rows = ReadTheViewsRows.peakResidentBytes(fixture);
        peak = WindowOnTheView.peakResidentBytes(fixture);
        if (before < 0 || peak < 0 || rows < 0)
            state.SkipWithError("the peak resident memory could not be measured");
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["above_start_MB"] = (peak - before) / 1e6;
    state.counters["rows_alone_above_start_MB"] = (rows - before) / 1e6;
}
BENCHMARK(BM_TransactionsViewPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Ten monthly events due today, each writing one transaction.
void addDueEvents()
{
    static bool added = false;
    if (std::exchange(added, true))
        return;
    const int owner = addBenchRow("Account", "IdAccount", {{"ShowAs", "Harbour Lane Holdings"}});
    const int manager = addBenchRow("Account", "IdAccount", {{"ShowAs", "Ostrava Property Care"}});
    for (int i = 0; i < 10; ++i)
        addBenchRow("AutoEvent", "IdAutoEvent",
                  {{"Description", QStringLiteral("Fee %1").arg(i)}, {"Enabled", true}, {"EventType", 1},
                   {"IntervalType", 3}, {"IntervalPeriod", 1}, {"LastRun", db_DateText(Today.addMonths(-1))},
                   {"EventAction", 1}, {"Alert", true}, {"DebitType", 1}, {"DebitID", owner},
                   {"CreditType", 1}, {"CreditID", manager}, {"Amount", 25 + i}, {"TaxCategory", "Fees"},
                   {"IEN", 1}});
}

// The day-change catch-up with the window open on a view; the events' rows go again after each.
void dayChangeCatchUp(benchmark::State& state, int view)
{
    database();
    addDueEvents();
    SetCatchUpEngines(MakePostingEngines());
    frmHollimar window;
    window.Setup();
    window.SetSelectedDb(view);
    for (auto _ : state) {
        RunDailyUpdate();
        state.PauseTiming();
        if (db_CountWhere("Transactions", "CheckNum = 'AutoEvent'") != 10)
            state.SkipWithError("the events did not run");
        db_Execute("DELETE FROM Transactions WHERE CheckNum = 'AutoEvent'");
        db_Execute("DELETE FROM Alerts");
        db_Execute("UPDATE AutoEvent SET LastRun = ?", {db_DateText(Today.addMonths(-1))});
        state.ResumeTiming();
    }
    SetCatchUpEngines(nullptr);
}

void BM_DayChangeCatchUpOnTheTransactionsView(benchmark::State& state)
{
    dayChangeCatchUp(state, dbType::Transaction);
}
BENCHMARK(BM_DayChangeCatchUpOnTheTransactionsView)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DayChangeCatchUpOnTheAlertsView(benchmark::State& state)
{
    dayChangeCatchUp(state, dbType::Alert);
}
BENCHMARK(BM_DayChangeCatchUpOnTheAlertsView)->Unit(benchmark::kMillisecond)->Iterations(5);

// Steps the statement with sqlite alone, touching every column's text.
void stepBare(benchmark::State& state, const QString& sql)
{
    sqlite3* db = DbConnection().handle();
    const QByteArray text = sql.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
        int64_t bytes = 0, rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                sqlite3_column_text(stmt, c);
                bytes += sqlite3_column_bytes(stmt, c);
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
        state.counters["rows"] = static_cast<double>(rows);
    }
}

void BM_TransactionsStatementBare(benchmark::State& state)
{
    stepBare(state, transactionsViewSql());
}
BENCHMARK(BM_TransactionsStatementBare)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same columns with the stored date texts as they stand, over the same rows (the rows of
// this database all lie after the view's start).
void BM_TransactionsStatementWithoutDateValue(benchmark::State& state)
{
    QString sql = transactionsViewSql().replace(QStringLiteral("DateValue(DateEffective) AS"),
                                                QStringLiteral("DateEffective AS"));
    sql.remove(QRegularExpression(QStringLiteral(R"(WHERE \(DateValue\(DateEffective\) >= '[^']*'\) )")));
    stepBare(state, sql);
}
BENCHMARK(BM_TransactionsStatementWithoutDateValue)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
