// A grid of 100,000 rows filled from a recordset, against reading the same recordset alone.
#include "Database.h"
#include "FlexGrid.h"
#include "GridRoutines.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int kRows = 100000;
const QString kQuery = QStringLiteral("SELECT * FROM Transactions");

// A database of kRows transactions with a field of every kind the grid formats.
class BenchDatabase {
public:
    BenchDatabase()
    {
        QString path = QDir(m_dir.path()).filePath(QStringLiteral("Moravex.mdb"));
        {
            Connection c;
            c.open(path, Connection::Create | Connection::NoInUseLock);
            c.execute(QStringLiteral("CREATE TABLE Transactions (IdTransaction INTEGER, DatePosted DATETIME, "
                                     "Description VARCHAR(50) COLLATE NOCASE, Amount CURRENCY, Cleared "
                                     "BOOLEAN NOT NULL DEFAULT 0, "
                                     "Miles DOUBLE, Notes LONGTEXT COLLATE NOCASE)"));
            c.execute(QStringLiteral("BEGIN"));
            for (int i = 1; i <= kRows; ++i) {
                const QDate d = QDate(2020, 1, 1).addDays(i % 1500);
                c.execute(QStringLiteral("INSERT INTO Transactions VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          {i, db_DateText(d), QStringLiteral("Rent payment %1").arg(i),
                           (i % 997) * 1.25 - 300, i % 3 == 0, i / 7.0,
                           i % 5 == 0 ? DbValue() : DbValue(QStringLiteral("note"))});
            }
            c.execute(QStringLiteral("COMMIT"));
            c.close();
        }
        m_ok = db_Open(path);
    }
    ~BenchDatabase() { db_Close(); }
    bool ok() const { return m_ok; }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

BenchDatabase& database()
{
    static BenchDatabase db;
    return db;
}

// Opening the recordset and reading every field of every row.
void BM_ReadRecordset(benchmark::State& state)
{
    if (!database().ok())
        return state.SkipWithError("no database");
    for (auto _ : state) {
        RecordsetPtr rs = db_OpenRecordset(kQuery);
        int64_t touched = 0;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            for (int c = 0; c < rs->FieldCount(); ++c)
                touched += rs->field(c).toString().size();
        }
        benchmark::DoNotOptimize(touched);
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ReadRecordset)->Unit(benchmark::kMillisecond);

// Opening the recordset and filling the grid from it.
void BM_FillGrid(benchmark::State& state)
{
    if (!database().ok())
        return state.SkipWithError("no database");
    FlexGrid grid;
    SetGridStyle(&grid);
    grid.resize(800, 600);
    for (auto _ : state) {
        RecordsetPtr rs = db_OpenRecordset(kQuery);
        LoadGridFromRecordset(&grid, *rs);
        benchmark::DoNotOptimize(grid.Rows());
    }
    state.counters["rows"] = grid.Rows() - 1;
}
BENCHMARK(BM_FillGrid)->Unit(benchmark::kMillisecond);

// The fill alone, from a recordset already open.
void BM_FillGridFromOpenRecordset(benchmark::State& state)
{
    if (!database().ok())
        return state.SkipWithError("no database");
    FlexGrid grid;
    RecordsetPtr rs = db_OpenRecordset(kQuery);
    for (auto _ : state)
        LoadGridFromRecordset(&grid, *rs);
}
BENCHMARK(BM_FillGridFromOpenRecordset)->Unit(benchmark::kMillisecond);

// Sizing the columns of the filled grid to their measured texts.
void BM_AutoSizeColumns(benchmark::State& state)
{
    if (!database().ok())
        return state.SkipWithError("no database");
    FlexGrid grid;
    grid.resize(800, 600);
    RecordsetPtr rs = db_OpenRecordset(kQuery);
    LoadGridFromRecordset(&grid, *rs);
    for (auto _ : state)
        AutoSizeGridColumns(&grid, nullptr, 1, 1, 0);
}
BENCHMARK(BM_AutoSizeColumns)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
