// A year's catch-up of 1,000 monthly leases by the posting engine, against writing the same rent
// log rows with one prepared insert in one transaction: the second is the floor the engine's
// per-day walk, state machine, id counter and balance sums stand on.
#include "CatchUpBench.h"
#include "Clock.h"
#include "Currency.h"
#include "Database.h"
#include "LeasePosting.h"
#include "RentLog.h"
#include "TestDatabase.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int LeaseCount = 1000;
const QDate LastUpdate(2024, 12, 31);
const QDate Today(2025, 12, 31);

struct RentRow {
    int64_t id, idLease;
    QByteArray date, category, description;
    int lineClass, flags;
    double amount;
};

// One database for the whole program: 1,000 running monthly leases, due on days 1 to 28,
// unpaid, with a one-time late fee, each last brought up to date on 12/31/2024.
TestDatabase& database()
{
    static TestDatabase db;
    static bool filled = false;
    if (!filled) {
        filled = true;
        Transaction tx;
        for (int i = 0; i < LeaseCount; ++i) {
            const QDate due(2025, 1, 1 + i % 28);
            db_Execute(
                "INSERT INTO Lease (IdLease, IdUnit, IdTenant, Status, TermType, Term, ExpireOption, "
                "DateActive, "
                "DateRenewed, DateNextDue, DateUpdated, Rent, OneTimeFee, OneTimeDays, DailyDays, EvictDays, "
                "NoticeDays) VALUES (?, ?, ?, 'Contracted', 'Month(s)', 12, 'MTM', '01/01/2024', "
                "'01/01/2025', "
                "?, ?, ?, 50, 5, 10, 15, 30)",
                {db_NextId(), 1, 1, db_DateText(due), db_DateText(LastUpdate),
                 Currency::fromUnits(800 + i % 400)});
        }
        tx.commit();
    }
    return db;
}

void resetLeases()
{
    db_Execute("DELETE FROM RentLog");
    db_Execute("UPDATE Lease SET DateUpdated = ?, RentDue = 0", {db_DateText(LastUpdate)});
}

void BM_LeaseCatchUpOneYear(benchmark::State& state)
{
    database();
    Clock::setToday(Today);
    int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetLeases();
        state.ResumeTiming();
        const SkippedRecords skipped = PostAllLeaseCharges();
        if (!skipped.isEmpty())
            state.SkipWithError("a lease was skipped");
        state.PauseTiming();
        rows = db_RecordCount("RentLog");
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LeaseCatchUpOneYear)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows a catch-up writes, read back once.
const std::vector<RentRow>& catchUpRows()
{
    static std::vector<RentRow> rows;
    if (rows.empty()) {
        database();
        Clock::setToday(Today);
        resetLeases();
        PostAllLeaseCharges();
        const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM RentLog ORDER BY rowid");
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            rows.push_back({rs->field("IdRentLog").toInt64(), rs->field("IdLease").toInt64(),
                            rs->field("DatePosted").toString().toUtf8(),
                            rs->field("Category").toString().toUtf8(),
                            rs->field("Description").toString().toUtf8(), rs->field("Class").toInt(),
                            rs->field("Flags").toInt(), rs->field("Amount").toDouble()});
    }
    return rows;
}

// The rent log writer alone on the same rows, in one transaction.
void BM_SaveRentLogOfTheSameRows(benchmark::State& state)
{
    const std::vector<RentRow>& rows = catchUpRows();
    for (auto _ : state) {
        state.PauseTiming();
        db_Execute("DELETE FROM RentLog");
        state.ResumeTiming();
        Transaction tx;
        for (const RentRow& row : rows) {
            int id = 0;
            SaveRentLog(static_cast<int>(row.idLease), 0, QString::fromUtf8(row.date), row.lineClass,
                        QString::fromUtf8(row.category), Currency::fromDouble(row.amount),
                        QString::fromUtf8(row.description), row.flags, id);
        }
        tx.commit();
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_SaveRentLogOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PreparedInsertOfTheSameRows(benchmark::State& state)
{
    const std::vector<RentRow>& rows = catchUpRows();
    sqlite3* handle = DbConnection().handle();
    for (auto _ : state) {
        state.PauseTiming();
        db_Execute("DELETE FROM RentLog");
        state.ResumeTiming();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            handle,
            "INSERT INTO RentLog (IdRentLog, IdLease, IdTransaction, DatePosted, Class, Category, "
            "Amount, Description, Flags) VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?)",
            -1, &insert, nullptr);
        for (const RentRow& row : rows) {
            sqlite3_bind_int64(insert, 1, row.id);
            sqlite3_bind_int64(insert, 2, row.idLease);
            sqlite3_bind_text(insert, 3, row.date.constData(), row.date.size(), SQLITE_STATIC);
            sqlite3_bind_int(insert, 4, row.lineClass);
            sqlite3_bind_text(insert, 5, row.category.constData(), row.category.size(), SQLITE_STATIC);
            sqlite3_bind_double(insert, 6, row.amount);
            sqlite3_bind_text(insert, 7, row.description.constData(), row.description.size(), SQLITE_STATIC);
            sqlite3_bind_int(insert, 8, row.flags);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(BM_PreparedInsertOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return RunCatchUpBenchmarks(argc, argv);
}
