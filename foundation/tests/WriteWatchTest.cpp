#include "WriteWatch.h"
#include "CheckedChange.h"
#include "DbTestFixture.h"
#include "Transaction.h"

namespace {
class WriteWatch : public DbTest {};

std::vector<int64_t> rowidsWhere(const QString& condition)
{
    std::vector<int64_t> rowids;
    auto rs = db_OpenRecordset(QStringLiteral("SELECT rowid FROM Transactions WHERE ") + condition);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        rowids.push_back(rs->field(0).toInt64());
    return rowids;
}
} // namespace

TEST_F(WriteWatch, ToldEveryRowOfItsTablesWrittenOrRolledBack)
{
    exec({"INSERT INTO Transactions (IdTransaction) VALUES (1), (2), (3)",
          "INSERT INTO Tenant (IdTenant) VALUES (1)"});
    RowWriteWatch watch(DbConnection(), {"transactions"}, 10);
    exec({"INSERT INTO Transactions (IdTransaction) VALUES (4)",
          "UPDATE Transactions SET Amount = 1 WHERE "
          "IdTransaction = 2",
          "UPDATE Tenant SET LastName = 'Other table'"});
    {
        Transaction tx;
        exec({"INSERT INTO Transactions (IdTransaction) VALUES (5)"});
        const std::vector<int64_t> five = rowidsWhere("IdTransaction = 5");
        tx.rollback();
        exec({"INSERT INTO Transactions (IdTransaction) VALUES (6)"}); // may take the same rowid
        std::vector<int64_t> expected = rowidsWhere("IdTransaction IN (2, 4, 6)");
        expected.insert(expected.end(), five.begin(), five.end());
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        EXPECT_TRUE(watch.IsComplete());
        EXPECT_EQ(watch.Rowids(), expected);
    }

    // Emptying the table names every row, though SQLite would otherwise empty it at once.
    const std::vector<int64_t> all = rowidsWhere("1");
    watch.Restart();
    EXPECT_TRUE(watch.Rowids().empty());
    exec({"DELETE FROM Transactions"});
    EXPECT_EQ(watch.Rowids(), all);

    // The SQL console's own listener leaves the watch listening.
    watch.Restart();
    EXPECT_TRUE(
        ExecuteCheckedChange(DbConnection(), "INSERT INTO Transactions (IdTransaction) VALUES (7)").ok);
    exec({"INSERT INTO Transactions (IdTransaction) VALUES (8)"});
    EXPECT_EQ(watch.Rowids(), rowidsWhere("IdTransaction IN (7, 8)"));
}

TEST_F(WriteWatch, IncompletePastItsLimitOrOnceTheConnectionOpensAgain)
{
    RowWriteWatch watch(DbConnection(), {"Transactions"}, 3);
    for (int i = 0; i < 10; ++i) // the same rows written again count once
        exec({"INSERT OR REPLACE INTO Transactions (rowid, IdTransaction) VALUES (1, 1)"});
    EXPECT_TRUE(watch.IsComplete());
    exec({"INSERT INTO Transactions (IdTransaction) VALUES (2), (3), (4)"});
    EXPECT_FALSE(watch.IsComplete());
    watch.Restart();
    EXPECT_TRUE(watch.IsComplete());

    ASSERT_TRUE(db_Close());
    QString path = m_path;
    ASSERT_TRUE(db_Open(path));
    EXPECT_FALSE(watch.IsComplete());
    exec({"INSERT INTO Transactions (IdTransaction) VALUES (5)"});
    watch.Restart();
    exec({"INSERT INTO Transactions (IdTransaction) VALUES (6)"});
    EXPECT_TRUE(watch.IsComplete());
    EXPECT_EQ(watch.Rowids(), rowidsWhere("IdTransaction = 6"));
}
