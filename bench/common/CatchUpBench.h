#pragma once
// The two halves of a catch-up benchmark: the catch-up itself from the same starting rows each
// round, and the rows it wrote to its table written again by one prepared insert in one
// transaction (StoredRows), the floor it stands on.
#include "Database.h"
#include "SkippedRecords.h"
#include "StoredRows.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// reset() puts the starting rows back; catchUp() runs the catch-up and gives what it skipped.
template <typename Reset, typename CatchUp>
void TimeCatchUp(benchmark::State& state, const char* table, Reset reset, CatchUp catchUp)
{
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        const SkippedRecords skipped = catchUp();
        if (!skipped.isEmpty())
            state.SkipWithError(skipped.first().reason.toUtf8().constData());
    }
    state.counters["rows"] = db_RecordCount(QString::fromLatin1(table));
}

template <typename Reset, typename CatchUp>
void TimePreparedInsertOfTheSameRows(benchmark::State& state, const char* table, Reset reset, CatchUp catchUp)
{
    reset();
    catchUp();
    sqlite3* handle = DbConnection().handle();
    const StoredRows rows(handle, table);
    for (auto _ : state) {
        state.PauseTiming();
        rows.clear(handle);
        state.ResumeTiming();
        rows.writeBack(handle);
    }
    state.counters["rows"] = static_cast<double>(rows.rows());
}

// A catch-up and the floor of the same rows, registered side by side, five rounds of one run each.
// prepare() builds the starting database once and sets the day.
template <typename Prepare, typename Reset, typename CatchUp>
void RegisterCatchUpBenchmarks(const char* name, const char* table, Prepare prepare, Reset reset, CatchUp catchUp)
{
    benchmark::RegisterBenchmark(name, [=](benchmark::State& state) {
        prepare();
        TimeCatchUp(state, table, reset, catchUp);
    })->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
    benchmark::RegisterBenchmark("BM_PreparedInsertOfTheSameRows", [=](benchmark::State& state) {
        prepare();
        TimePreparedInsertOfTheSameRows(state, table, reset, catchUp);
    })->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
}

inline int RunCatchUpBenchmarks(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
