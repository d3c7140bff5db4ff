#include "TestDatabase.h"
#include "Configuration.h"
#include "Database.h"
#include "DbLocate.h"
#include "Globals.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
TEST(TestDatabaseFixture, OpensACompleteDatabaseInItsOwnFolderAndCleansUp)
{
    QString folder;
    {
        TestDatabase tdb;
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
        folder = tdb.programFolder();
        EXPECT_EQ(AppPath, folder);
        EXPECT_EQ(DbFile, folder + "db/Moravex.mdb");
        EXPECT_EQ(db_ReadVersion(), 9);
        EXPECT_EQ(ConfigurationRecord.CompanyName, "Your Company Name");
        EXPECT_EQ(ConfigurationRecord.DocDirectory, folder + "Docs");
        EXPECT_EQ(db_RecordCount("TransCategory"), 26);
        const int id = db_NextId();
        EXPECT_GT(id, 0);
        ASSERT_TRUE(db_Execute("INSERT INTO Unit (IdUnit, Unit) VALUES (?, ?)", {id, "1A"}));
        ASSERT_TRUE(tdb.reopen());
        EXPECT_EQ(db_GetResult("SELECT Unit FROM Unit WHERE IdUnit = ?", {id}).toString(), "1A");
    }
    EXPECT_FALSE(DbConnection().isOpen());
    EXPECT_TRUE(DbFile.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder));
    // A second fixture starts from an empty database again.
    TestDatabase again;
    ASSERT_TRUE(again.isOpen()) << again.error().toStdString();
    EXPECT_EQ(db_RecordCount("Unit"), 0);
}

// What a benchmark's child does with the folder its parent passes it.
TEST(TestDatabaseFixture, OpensAnotherFixturesDatabaseAndLeavesItsFolder)
{
    TestDatabase maker;
    ASSERT_TRUE(maker.isOpen()) << maker.error().toStdString();
    const QString folder = maker.programFolder();
    const int id = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Unit (IdUnit, Unit) VALUES (?, ?)", {id, "2B"}));
    db_Close();
    {
        TestDatabase shared(folder);
        ASSERT_TRUE(shared.isOpen()) << shared.error().toStdString();
        EXPECT_EQ(shared.file(), folder + "db/Moravex.mdb");
        EXPECT_EQ(ConfigurationRecord.DocDirectory, folder + "Docs");
        EXPECT_EQ(db_GetResult("SELECT Unit FROM Unit WHERE IdUnit = ?", {id}).toString(), "2B");
    }
    EXPECT_TRUE(QFileInfo::exists(folder + "db/Moravex.mdb"));
    // A folder with no database in it is a clear error, not an empty database made on the spot.
    TestDatabase missing(folder + "nowhere/");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.error().isEmpty());
}
} // namespace
