// Opening the row a save rewrites or adds, with both rules for an id whose row has gone.
#include "DbTestFixture.h"
#include "RowSave.h"

namespace {
class RowSave : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec({"UPDATE Configuration SET NextId = 500", "INSERT INTO Tenant (IdTenant, LastName) VALUES (7, 'Old')"});
    }
    // Opens the row for the id, writes the name and saves; the row's id, 0 when it could not open.
    static int save(int id, MissingRow rule, const char* name, bool* added = nullptr)
    {
        RowForSave row = db_OpenRowForSave("Tenant", "IdTenant", id, rule);
        EXPECT_TRUE(row.rs) << row.reason().toStdString();
        if (!row.rs)
            return 0;
        if (added)
            *added = row.added;
        EXPECT_TRUE(row.rs->setField("LastName", name));
        EXPECT_TRUE(row.rs->Update()) << row.rs->lastError().toStdString();
        return row.id;
    }
};

TEST_F(RowSave, RewritesAStoredRowAndAddsUnderANewIdOrTheRule)
{
    struct Case {
        const char* name;
        int id;
        MissingRow rule;
        int expectedId;
        bool added;
    };
    const Case cases[] = {
        {"stored row", 7, MissingRow::NewId, 7, false},
        {"no id", 0, MissingRow::KeepId, 500, true},
        {"gone, id kept", 42, MissingRow::KeepId, 42, true},
        {"gone, new id", 43, MissingRow::NewId, 501, true},
    };
    for (const Case& c : cases) {
        bool added = !c.added;
        EXPECT_EQ(save(c.id, c.rule, c.name, &added), c.expectedId) << c.name;
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(column("SELECT LastName FROM Tenant WHERE IdTenant = ?", {c.expectedId}), QStringList{c.name});
    }
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant ORDER BY IdTenant"), QStringList({"7", "42", "500", "501"}));
}

TEST_F(RowSave, WithoutAKeyTheTablesOneRowIsRewrittenOrBegun)
{
    exec({"DELETE FROM Building"});
    for (const char* address : {"1 First St", "2 Second St"}) {
        RowForSave row = db_OpenRowForSave("Building", QString(), 0, MissingRow::KeepId);
        ASSERT_TRUE(row.rs) << row.reason().toStdString();
        EXPECT_EQ(row.added, QString(address) == "1 First St");
        ASSERT_TRUE(row.rs->setField("Address", address));
        ASSERT_TRUE(row.rs->Update());
    }
    EXPECT_EQ(column("SELECT Address FROM Building"), QStringList{"2 Second St"});
}

TEST_F(RowSave, FailuresSayWhy)
{
    const RowForSave missingTable = db_OpenRowForSave("NoSuchTable", "IdNone", 5, MissingRow::KeepId);
    EXPECT_FALSE(missingTable.rs);
    EXPECT_TRUE(missingTable.reason().startsWith("the database refused the change (")) << missingTable.reason().toStdString();

    exec({"DELETE FROM Configuration"});
    const RowForSave noCounter = db_OpenRowForSave("Tenant", "IdTenant", 0, MissingRow::KeepId);
    EXPECT_FALSE(noCounter.rs);
    EXPECT_TRUE(noCounter.noId);
    EXPECT_TRUE(noCounter.reason().startsWith("no record id could be drawn")) << noCounter.reason().toStdString();
    EXPECT_EQ(column("SELECT IdTenant FROM Tenant"), QStringList{"7"});
}
} // namespace
