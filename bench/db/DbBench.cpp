// The recordset against bare SQLite on a ledger of 100,000 Transactions rows: walking every row
// and column, the memory the rows take while the recordset holds them, and adding 10,000 rows in
// one transaction.
#include "ChunkMemory.h"
#include "Database.h"
#include "PeakMemory.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {
constexpr int LedgerRows = 100000;
constexpr int AddedRows = 10000;

struct Column {
    const char* name;
    const char* type;
};
// The ledger's fields with the declared types the schema gives them.
const Column Columns[] = {
    {"IdTransaction", "INTEGER"},
    {"DateEffective", "VARCHAR(20) COLLATE NOCASE"},
    {"Amount", "CURRENCY"},
    {"Description", "VARCHAR(255) COLLATE NOCASE"},
    {"CheckNum", "VARCHAR(50) COLLATE NOCASE"},
    {"TaxCategory", "VARCHAR(50) COLLATE NOCASE"},
    {"IEN", "INTEGER"},
    {"DebitType", "INTEGER"},
    {"CreditType", "INTEGER"},
    {"DebitId", "INTEGER"},
    {"CreditId", "INTEGER"},
    {"DebitDesc", "VARCHAR(255) COLLATE NOCASE"},
    {"CreditDesc", "VARCHAR(255) COLLATE NOCASE"},
    {"DebitPrevBal", "CURRENCY"},
    {"DebitNewBal", "CURRENCY"},
    {"CreditPrevBal", "CURRENCY"},
    {"CreditNewBal", "CURRENCY"},
    {"DebitExported", "BOOLEAN NOT NULL DEFAULT 0"},
    {"CreditExported", "BOOLEAN NOT NULL DEFAULT 0"},
    {"Reconciled", "BOOLEAN NOT NULL DEFAULT 0"},
    {"IdLedger", "INTEGER"},
    {"Class", "INTEGER"},
    {"Flags", "INTEGER"},
    {"IdMortgage", "INTEGER"},
    {"IdTenant", "INTEGER"},
    {"IdBuilding", "INTEGER"},
    {"IdUnit", "INTEGER"},
    {"IdLease", "INTEGER"},
    {"IdWorkOrder", "INTEGER"},
    {"IdMileage", "INTEGER"},
};
constexpr int ColumnCount = sizeof(Columns) / sizeof(Columns[0]);

enum class Kind { Number, Text, Money, Flag };
Kind kindOf(int c)
{
    const QByteArray type(Columns[c].type);
    return type.startsWith("VARCHAR")   ? Kind::Text
           : type == "CURRENCY"         ? Kind::Money
           : type.startsWith("BOOLEAN") ? Kind::Flag
                                        : Kind::Number;
}
// Worked out once, so that the loops measure the database and not the table lookup.
const std::vector<Kind>& kinds()
{
    static const std::vector<Kind> k = [] {
        std::vector<Kind> out;
        for (int c = 0; c < ColumnCount; ++c)
            out.push_back(kindOf(c));
        return out;
    }();
    return k;
}
bool isText(int c)
{
    return kinds()[c] == Kind::Text;
}
bool isCurrency(int c)
{
    return kinds()[c] == Kind::Money;
}
bool isBoolean(int c)
{
    return kinds()[c] == Kind::Flag;
}

// A row's values as a caller would set them.
DbValue valueFor(int c, int row)
{
    if (isText(c))
        return c == 1 ? DbValue(QStringLiteral("%1/%2/2023")
                                    .arg(row % 12 + 1, 2, 10, QChar('0'))
                                    .arg(row % 28 + 1, 2, 10, QChar('0')))
                      : DbValue(QStringLiteral("Text %1 of row %2").arg(c).arg(row).leftJustified(50, '.'));
    if (isCurrency(c))
        return DbValue(Currency::fromRaw(int64_t(row) * 12345 % 100000000));
    if (isBoolean(c))
        return DbValue(row % 3 == 0);
    return DbValue(row * 7 + c);
}

QString insertSql()
{
    QStringList names, marks;
    for (const Column& col : Columns) {
        names << col.name;
        marks << "?";
    }
    return QString("INSERT INTO Transactions (%1) VALUES (%2)").arg(names.join(','), marks.join(','));
}

// One database per benchmark: the ledger, and an empty copy of its table to add rows to.
class Ledger {
public:
    Ledger()
    {
        path = QDir(dir.path()).filePath("Moravex.mdb");
        Connection c;
        c.open(path, Connection::Create | Connection::NoInUseLock);
        QStringList defs;
        for (const Column& col : Columns)
            defs << QString("%1 %2").arg(col.name, col.type);
        c.execute(QString("CREATE TABLE Transactions (%1)").arg(defs.join(',')));
        c.execute(QString("CREATE TABLE Added (%1)").arg(defs.join(',')));
        c.execute("BEGIN");
        const QString sql = insertSql();
        for (int r = 0; r < LedgerRows; ++r) {
            DbParams params;
            for (int col = 0; col < ColumnCount; ++col)
                params.push_back(valueFor(col, r));
            c.execute(sql, params);
        }
        c.execute("COMMIT");
        c.close();
        QString p = path;
        if (!db_Open(p))
            qFatal("cannot open the benchmark database: %s", qPrintable(db_LastError()));
    }
    ~Ledger() { db_Close(); }
    QTemporaryDir dir;
    QString path;
};

Ledger& ledger()
{
    static Ledger l;
    return l;
}

// Every row and column read once with SQLite alone, each text made a QString as a caller needs it.
void bareStepWalk()
{
    sqlite3* db = DbConnection().handle();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM Transactions", -1, &stmt, nullptr);
    int64_t ints = 0;
    double reals = 0;
    qsizetype chars = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < ColumnCount; ++c) {
            if (isText(c)) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                chars += QString::fromUtf8(p, sqlite3_column_bytes(stmt, c)).size();
            } else if (isCurrency(c)) {
                reals += sqlite3_column_double(stmt, c);
            } else {
                ints += sqlite3_column_int64(stmt, c);
            }
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(ints);
    benchmark::DoNotOptimize(reals);
    benchmark::DoNotOptimize(chars);
}

void BM_BareStepWalk(benchmark::State& state)
{
    ledger();
    for (auto _ : state)
        bareStepWalk();
    state.SetItemsProcessed(state.iterations() * LedgerRows);
}
BENCHMARK(BM_BareStepWalk)->Unit(benchmark::kMillisecond);

void BM_RecordsetWalk(benchmark::State& state)
{
    ledger();
    for (auto _ : state) {
        auto rs = db_OpenRecordset("SELECT * FROM Transactions");
        int64_t ints = 0;
        Currency money;
        qsizetype chars = 0;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            for (int c = 0; c < ColumnCount; ++c) {
                const Field f = rs->field(c);
                if (isText(c))
                    chars += f.value().toString().size();
                else if (isCurrency(c))
                    money += f.toCurrency();
                else
                    ints += f.toInt64();
            }
        }
        benchmark::DoNotOptimize(ints);
        benchmark::DoNotOptimize(money);
        benchmark::DoNotOptimize(chars);
    }
    state.SetItemsProcessed(state.iterations() * LedgerRows);
}
BENCHMARK(BM_RecordsetWalk)->Unit(benchmark::kMillisecond);

// Opening alone: every row read into memory, none of its fields read yet.
void BM_RecordsetOpen(benchmark::State& state)
{
    ledger();
    for (auto _ : state) {
        auto rs = db_OpenRecordset("SELECT * FROM Transactions");
        benchmark::DoNotOptimize(rs->RecordCount());
    }
    state.SetItemsProcessed(state.iterations() * LedgerRows);
}
BENCHMARK(BM_RecordsetOpen)->Unit(benchmark::kMillisecond);

// The same walk reading fields by name, as most callers do.
void BM_RecordsetWalkByName(benchmark::State& state)
{
    ledger();
    QStringList names;
    for (const Column& col : Columns)
        names << col.name;
    for (auto _ : state) {
        auto rs = db_OpenRecordset("SELECT * FROM Transactions");
        int64_t ints = 0;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            for (int c = 0; c < ColumnCount; ++c)
                ints += rs->field(names[c]).toInt64();
        }
        benchmark::DoNotOptimize(ints);
    }
    state.SetItemsProcessed(state.iterations() * LedgerRows);
}
BENCHMARK(BM_RecordsetWalkByName)->Unit(benchmark::kMillisecond);

// The peak resident memory of the ledger held in a recordset and walked, against the bare walk
// over the same rows: the bytes a cell costs while the recordset holds it.
void BM_PeakMemoryAboveBareWalk(benchmark::State& state)
{
    ledger();
    double bare = 0, held = 0;
    for (auto _ : state) {
        // From what a process holds before it has read any result: blocks kept from the
        // benchmarks before would count as held before the measuring began.
        ChunkBlock::dropKept();
        bare = PeakResidentBytes([] { bareStepWalk(); });
        held = PeakResidentBytes([] {
            auto rs = db_OpenRecordset("SELECT * FROM Transactions");
            qsizetype chars = 0;
            for (; !rs->IsEOF(); rs->MoveNext()) {
                for (int c = 0; c < ColumnCount; ++c)
                    chars += rs->field(c).toString().size();
            }
            benchmark::DoNotOptimize(chars);
        });
        if (bare < 0 || held < 0)
            state.SkipWithError("the peak resident memory could not be measured");
    }
    state.counters["bare_walk_MB"] = bare / 1e6;
    state.counters["recordset_MB"] = held / 1e6;
    state.counters["bytes_per_cell_above"] = (held - bare) / (double(LedgerRows) * ColumnCount);
}
BENCHMARK(BM_PeakMemoryAboveBareWalk)->Unit(benchmark::kMillisecond)->Iterations(1);

void clearAdded(benchmark::State& state)
{
    state.PauseTiming();
    db_Execute("DELETE FROM Added");
    state.ResumeTiming();
}

void BM_PreparedInsert(benchmark::State& state)
{
    ledger();
    sqlite3* db = DbConnection().handle();
    const QByteArray sql = insertSql().replace("Transactions", "Added").toUtf8();
    for (auto _ : state) {
        clearAdded(state);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        for (int r = 0; r < AddedRows; ++r) {
            for (int c = 0; c < ColumnCount; ++c) {
                const DbValue v = valueFor(c, r);
                if (isText(c)) {
                    const QByteArray utf8 = v.toString().toUtf8();
                    sqlite3_bind_text(stmt, c + 1, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
                } else if (isCurrency(c)) {
                    sqlite3_bind_double(stmt, c + 1, v.toDouble());
                } else {
                    sqlite3_bind_int64(stmt, c + 1, v.toInt64());
                }
            }
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * AddedRows);
}
BENCHMARK(BM_PreparedInsert)->Unit(benchmark::kMillisecond);

// Kept, the rows added stay readable in the recordset, as a screen's do; not kept, each is
// written over by the next, as the catch-ups add theirs.
void BM_AddNewUpdate(benchmark::State& state, bool keep)
{
    ledger();
    for (auto _ : state) {
        clearAdded(state);
        Transaction tx;
        auto rs = db_OpenForAppend("Added");
        rs->SetKeepAddedRows(keep);
        for (int r = 0; r < AddedRows; ++r) {
            rs->AddNew();
            for (int c = 0; c < ColumnCount; ++c)
                rs->setField(c, valueFor(c, r));
            if (!rs->Update())
                state.SkipWithError(qPrintable(rs->lastError()));
        }
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * AddedRows);
}
BENCHMARK_CAPTURE(BM_AddNewUpdate, kept, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AddNewUpdate, not_kept, false)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
