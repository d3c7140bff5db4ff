#include "Categories.h"
#include "Database.h"
#include "RecordTypes.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
class CategoriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = std::make_unique<TestDatabase>();
        ASSERT_TRUE(database->isOpen()) << database->error().toStdString();
        ASSERT_TRUE(db_Execute("DELETE FROM TransCategory"));
    }
    void TearDown() override { database.reset(); }

    static std::vector<std::pair<QString, int>> rows()
    {
        std::vector<std::pair<QString, int>> out;
        RecordsetPtr rs = db_OpenRecordset("SELECT Category, IEN FROM TransCategory ORDER BY rowid");
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            out.emplace_back(rs->field(0).toString(), rs->field(1).toInt());
        return out;
    }
    static int ienOf(const char* category)
    {
        return db_GetResult("SELECT IEN FROM TransCategory WHERE Category = ?", {category}).toInt();
    }
    std::unique_ptr<TestDatabase> database;
};
} // namespace

TEST_F(CategoriesTest, EmptyTableGetsTheStandardOnesInOrder)
{
    AddDefaultCategories();
    const auto added = rows();
    ASSERT_EQ(added.size(), 26u);
    EXPECT_EQ(added, DefaultCategories());
    EXPECT_EQ(added.front(), std::make_pair(QStringLiteral("Rent Payment"), int(IEN::Income)));
    EXPECT_EQ(added[8], std::make_pair(QStringLiteral("Mortgage Payment"), int(IEN::Expenses)));
    EXPECT_EQ(added.back(), std::make_pair(QStringLiteral("Mortgage Escrow"), int(IEN::Unclassified)));
    int income = 0, expenses = 0, unclassified = 0;
    for (const auto& [name, ien] : added)
        (ien == IEN::Income ? income : ien == IEN::Expenses ? expenses : unclassified)++;
    EXPECT_EQ(income, 5);
    EXPECT_EQ(expenses, 18);
    EXPECT_EQ(unclassified, 3);
}

TEST_F(CategoriesTest, RestoreAddsOnlyTheMissingAndKeepsChangedClasses)
{
    AddDefaultCategories();
    ASSERT_TRUE(db_Execute("DELETE FROM TransCategory WHERE Category = 'Vending'"));
    ASSERT_TRUE(db_Execute("UPDATE TransCategory SET IEN = 2 WHERE Category = 'Taxes'"));
    AddDefaultCategories();
    EXPECT_EQ(db_RecordCount("TransCategory"), 26);
    EXPECT_EQ(ienOf("Vending"), int(IEN::Income));
    EXPECT_EQ(ienOf("Taxes"), int(IEN::Unclassified));
    AddDefaultCategories();
    EXPECT_EQ(db_RecordCount("TransCategory"), 26);
}

TEST_F(CategoriesTest, NamesCompareWithoutRegardToCase)
{
    ASSERT_TRUE(db_Execute("INSERT INTO TransCategory (Category, IEN) VALUES ('rent PAYMENT', 2)"));
    EXPECT_TRUE(AddCategory("Rent Payment", IEN::Income));
    EXPECT_EQ(db_RecordCount("TransCategory"), 1);
    EXPECT_TRUE(AddCategory("O'Hare Parking", IEN::Expenses));
    EXPECT_EQ(ienOf("O'Hare Parking"), int(IEN::Expenses));
}

TEST_F(CategoriesTest, AFailingInsertReturnsFalseAndTheRestoreGoesOn)
{
    ASSERT_TRUE(
        db_Execute("CREATE TRIGGER no_vending BEFORE INSERT ON TransCategory WHEN NEW.Category = 'Vending' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_FALSE(AddCategory("Vending", IEN::Income));
    AddDefaultCategories();
    EXPECT_EQ(db_RecordCount("TransCategory"), 25);
    EXPECT_EQ(ienOf("Laundry"), int(IEN::Income));
}
