// Leftover temporary files, splash waits and building equity.
#include "StartupFiles.h"
#include "BuildingEquity.h"
#include "Globals.h"
#include "ShellTestSupport.h"
#include "SplashWait.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetAppPathForTests(dir.path());
        InitGlobals(QStringList());
    }
    void TearDown() override { SetAppPathForTests(QString()); }
    QStringList files() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
        return names;
    }
    QTemporaryDir dir;
};

TEST_F(ProgramFolder, TemporaryFilesGoAndEverythingElseStays)
{
    for (const char* name : {"tmp_1.doc", "tmp_22.rtf", "tmpfile", "report.tmp", "keep.txt", "mytmp.doc",
                             "Moravex.ddf", "TMP_3.doc", "tmpl_lease.rtf", "tmp_2"})
        touch(AppPath + name);
    touch(AppPath + "tmp_7.doc");
    QFile::setPermissions(AppPath + "tmp_7.doc", QFile::ReadOwner);
    QDir().mkpath(AppPath + "Docs");
    touch(AppPath + "Docs/tmp_9.doc");
    touch(AppPath + "Docs/old.tmp");

    DeleteTempFiles();
    EXPECT_EQ(files(), QStringList({"Moravex.ddf", "TMP_3.doc", "keep.txt", "mytmp.doc", "tmpfile", "tmpl_lease.rtf"}));
    EXPECT_TRUE(QFile::exists(AppPath + "Docs/tmp_9.doc"));
    EXPECT_TRUE(QFile::exists(AppPath + "Docs/old.tmp"));
}

TEST_F(ProgramFolder, NoTemporaryFilesIsSilent)
{
    touch(AppPath + "keep.txt");
    DeleteTempFiles();
    EXPECT_EQ(files(), QStringList({"keep.txt"}));
}

TEST(SplashWait, EndsOnceTheClockPassesOneSecondAfterItsRoundedStart)
{
    // 100.4 rounds to 100, so the wait ends at the first reading above 101.
    std::vector<double> readings = {100.4, 100.6, 100.9, 101.0, 101.2, 105.0};
    size_t at = 0;
    SplashWait([&] { return readings.at(std::min(at++, readings.size() - 1)); });
    EXPECT_EQ(at, 5u);
}

TEST(SplashWait, HalvesRoundToEven)
{
    // 100.5 rounds to 100 (even), so 101.2 already ends it.
    std::vector<double> readings = {100.5, 100.8, 101.2, 200.0};
    size_t at = 0;
    SplashWait([&] { return readings.at(std::min(at++, readings.size() - 1)); });
    EXPECT_EQ(at, 3u);
}

TEST(SplashWait, AStartRoundedUpStillWaits)
{
    // 100.6 rounds to 101: readings below 101 are no midnight, the wait runs to above 102.
    std::vector<double> readings = {100.6, 100.7, 101.9, 102.0, 102.1, 300.0};
    size_t at = 0;
    SplashWait([&] { return readings.at(std::min(at++, readings.size() - 1)); });
    EXPECT_EQ(at, 5u);
}

TEST(SplashWait, MidnightEndsTheWait)
{
    std::vector<double> readings = {86399.7, 86399.9, 0.1, 0.5};
    size_t at = 0;
    SplashWait([&] { return readings.at(std::min(at++, readings.size() - 1)); });
    EXPECT_EQ(at, 3u);
}

TEST(SplashWait, AStoppedClockCannotHoldTheStartUp)
{
    QElapsedTimer timer;
    timer.start();
    SplashWait([] { return 500.0; });
    EXPECT_LT(timer.elapsed(), 5000);
}

class EquityTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.isOpen()) << db.error().toStdString(); }
    int building(const DbValue& marketValue)
    {
        return InsertRow("Building", "IdBuilding", {{"Address", "12 Elm"}, {"MktValue", marketValue}});
    }
    void mortgage(int idBuilding, const DbValue& balance)
    {
        ASSERT_NE(InsertRow("Mortgage", "IdMortgage", {{"IdBuilding", idBuilding}, {"CurrentPV", balance}}),
                  0);
    }
    TestDatabase db;
};

TEST_F(EquityTest, MarketValueLessEveryMortgageBalance)
{
    const int id = building(150000.0);
    mortgage(id, 80000.0);
    mortgage(id, 20000.0);
    mortgage(id, DbValue()); // a Null balance is skipped
    const int other = building(90000.0);
    mortgage(other, 5000.0);
    double value = 0;
    EXPECT_DOUBLE_EQ(CalcBuildingEquity(id, value), 50000.0);
    EXPECT_DOUBLE_EQ(value, 150000.0) << "the stored value is handed back";
}

TEST_F(EquityTest, ATypedValueWinsOverTheStoredOne)
{
    const int id = building(150000.0);
    mortgage(id, 80000.0);
    double value = 100000.0;
    EXPECT_DOUBLE_EQ(CalcBuildingEquity(id, value), 20000.0);
    EXPECT_DOUBLE_EQ(value, 100000.0);
}

TEST_F(EquityTest, WithoutAnyValueTheEquityIsTheNegativeBalance)
{
    const int id = building(DbValue());
    mortgage(id, 1234.56);
    double value = 0;
    EXPECT_DOUBLE_EQ(CalcBuildingEquity(id, value), -1234.56);
    EXPECT_DOUBLE_EQ(value, 0.0);
    double none = 0;
    EXPECT_DOUBLE_EQ(CalcBuildingEquity(987654, none), 0.0) << "a building that does not exist";
}

TEST_F(EquityTest, ManyCentsAddUpExactly)
{
    const int id = building(1000.0);
    for (int i = 0; i < 10; ++i)
        mortgage(id, 0.1);
    double value = 0;
    EXPECT_EQ(CalcBuildingEquity(id, value), 999.0);
}
} // namespace
