#include "Configuration.h"
#include "Clock.h"
#include "Database.h"
#include "Globals.h"
#include "NoticeRecorder.h"
#include "Status.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
class ConfigurationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = std::make_unique<TestDatabase>();
        ASSERT_TRUE(database->isOpen()) << database->error().toStdString();
        Clock::setNow(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    }
    void TearDown() override
    {
        Clock::reset();
        database.reset();
    }
    static DbValue field(const char* name)
    {
        return db_GetResult(QStringLiteral("SELECT %1 FROM Configuration").arg(QLatin1String(name)));
    }
    std::unique_ptr<TestDatabase> database;
};

// Minutes from 1/1/2000 to 1/1/2024: 8766 days.
constexpr int MinutesTo2024 = 8766 * 24 * 60;

// Also keeps the company name each notice found in the configuration record.
class Listener : public NoticeRecorder {
public:
    void NotifyUpdate(int dbType, int Action, int Id) override
    {
        NoticeRecorder::NotifyUpdate(dbType, Action, Id);
        companyWhenHeard.push_back(ConfigurationRecord.CompanyName);
    }
    std::vector<QString> companyWhenHeard;
};
} // namespace

TEST_F(ConfigurationTest, EmptyTableGetsOneRowWithEveryDefault)
{
    ASSERT_TRUE(db_Execute("DELETE FROM Configuration"));
    ASSERT_TRUE(db_EnsureConfiguration(0));
    EXPECT_EQ(db_RecordCount("Configuration"), 1);
    EXPECT_EQ(field("NextId").toInt(), MinutesTo2024);
    EXPECT_EQ(field("TaxIDFed").toString(), QStringLiteral("123-56-6789"));
    EXPECT_TRUE(field("DefaultCar").isNull());

    ResetConfigurationRecord();
    db_LoadConfiguration();
    const ConfigurationRecordType& c = ConfigurationRecord;
    EXPECT_EQ(c.CompanyName, QStringLiteral("Your Company Name"));
    EXPECT_EQ(c.City, QStringLiteral("Beverly Hills"));
    EXPECT_EQ(c.Mobile, QStringLiteral("312-555-1212"));
    EXPECT_EQ(c.Email, DefaultConfigurationEmail);
    EXPECT_EQ(c.DefaultState, QString());
    EXPECT_EQ(c.TermType, QStringLiteral("Month(s)"));
    EXPECT_EQ(c.Term, 12);
    EXPECT_EQ(c.ExpireOption, QStringLiteral("MTM"));
    EXPECT_EQ(c.Discount, Currency::fromUnits(50));
    EXPECT_EQ(c.OneTimeFee, Currency::fromUnits(50));
    EXPECT_EQ(c.DailyDays, 10);
    EXPECT_EQ(c.EvictDays, 15);
    EXPECT_EQ(c.NoticeDays, 30);
    EXPECT_EQ(c.KeepAlerts, 15);
    EXPECT_FALSE(c.ShowAllAccounts);
    EXPECT_FALSE(c.AssociateDocs);
    EXPECT_EQ(c.DocDirectory, AppPath + "Docs");
    EXPECT_EQ(c.FileDirectory, AppPath + "Files");
    EXPECT_EQ(c.CFAExp4, QStringLiteral("Pool"));
    EXPECT_EQ(c.NoteScoreTable, QStringLiteral("500:20|725:15|875:12.5|1000:11"));
    EXPECT_EQ(c.NoteCreditWeight, 1);
    EXPECT_EQ(c.NoteEquityWeight, 10);
    EXPECT_EQ(c.NoteOnTimeWeight, 10);
    EXPECT_FLOAT_EQ(c.CFADownPayment, 10.0f);
    EXPECT_FLOAT_EQ(c.CFAVacancyRate, 5.0f);
    EXPECT_FLOAT_EQ(c.CFAMgmtFee, 0.0f);
}

TEST_F(ConfigurationTest, UpgradeFromVersionFourKeepsCompanyAndCounterAndAddsNewDefaults)
{
    ASSERT_TRUE(
        db_Execute("UPDATE Configuration SET CompanyName = 'Acme Rentals', NextId = 777, CFAExp1 = NULL, "
                   "NoteScoreTable = NULL, DocDirectory = NULL"));
    ASSERT_TRUE(db_EnsureConfiguration(4));
    EXPECT_EQ(db_RecordCount("Configuration"), 1);
    EXPECT_EQ(field("CompanyName").toString(), QStringLiteral("Acme Rentals"));
    EXPECT_EQ(field("NextId").toInt(), 777);
    EXPECT_EQ(field("CFAExp1").toString(), QStringLiteral("Landscape"));
    EXPECT_EQ(field("NoteScoreTable").toString(), QStringLiteral("500:20|725:15|875:12.5|1000:11"));
    EXPECT_EQ(field("DocDirectory").toString(), AppPath + "Docs");
}

TEST_F(ConfigurationTest, UpgradeFromVersionSixWritesNothing)
{
    ASSERT_TRUE(db_Execute("UPDATE Configuration SET CFAExp1 = 'Snow', NextId = 5"));
    ASSERT_TRUE(db_EnsureConfiguration(6));
    EXPECT_EQ(field("CFAExp1").toString(), QStringLiteral("Snow"));
    EXPECT_EQ(field("NextId").toInt(), 5);

    // It still makes sure the row exists.
    ASSERT_TRUE(db_Execute("DELETE FROM Configuration"));
    ASSERT_TRUE(db_EnsureConfiguration(6));
    EXPECT_EQ(db_RecordCount("Configuration"), 1);
    EXPECT_TRUE(field("CompanyName").isNull());
}

TEST_F(ConfigurationTest, OpensTheGlobalDatabaseWhenTheConnectionIsClosed)
{
    ASSERT_TRUE(db_Close());
    ASSERT_TRUE(db_EnsureConfiguration(DbConnection(), 6));
    EXPECT_TRUE(DbConnection().isOpen());
}

TEST_F(ConfigurationTest, AFailedWriteLeavesTheTableAsItWas)
{
    ASSERT_TRUE(db_Execute("DELETE FROM Configuration"));
    ASSERT_TRUE(db_Execute("ALTER TABLE Configuration DROP COLUMN CFAVacancyRate"));
    EXPECT_FALSE(db_EnsureConfiguration(0));
    EXPECT_EQ(db_RecordCount("Configuration"), 0);
}

TEST_F(ConfigurationTest, NullFieldKeepsItsMemberAndTheOthersLoad)
{
    ASSERT_TRUE(db_Execute("UPDATE Configuration SET KeepAlerts = NULL, CompanyName = 'Beta', Term = 6"));
    ResetConfigurationRecord();
    db_LoadConfiguration();
    EXPECT_EQ(ConfigurationRecord.KeepAlerts, 0);
    EXPECT_EQ(ConfigurationRecord.CompanyName, QStringLiteral("Beta"));
    EXPECT_EQ(ConfigurationRecord.Term, 6);

    ConfigurationRecord.KeepAlerts = 42;
    db_LoadConfiguration();
    EXPECT_EQ(ConfigurationRecord.KeepAlerts, 42);
}

TEST_F(ConfigurationTest, LoadNeverFailsAndKeepsTheCopyWithoutATableOrRow)
{
    db_LoadConfiguration();
    const QString company = ConfigurationRecord.CompanyName;
    ASSERT_FALSE(company.isEmpty());
    ASSERT_TRUE(db_Execute("DELETE FROM Configuration"));
    db_LoadConfiguration();
    EXPECT_EQ(ConfigurationRecord.CompanyName, company);
    ASSERT_TRUE(db_Execute("DROP TABLE Configuration"));
    db_LoadConfiguration();
    EXPECT_EQ(ConfigurationRecord.CompanyName, company);
}

TEST_F(ConfigurationTest, NoticeOfType24ReloadsBeforeAnyReceiverHearsIt)
{
    Listener first, second;
    ASSERT_TRUE(db_Execute("UPDATE Configuration SET CompanyName = 'New Name Ltd'"));
    BroadcastNotifyUpdate(24, 1, 0);
    EXPECT_EQ(first.companyWhenHeard, std::vector<QString>{"New Name Ltd"});
    EXPECT_EQ(second.companyWhenHeard, std::vector<QString>{"New Name Ltd"});
}

TEST_F(ConfigurationTest, NoticeInsideATransactionWaitsForTheOutermostCommit)
{
    Listener screen;
    {
        Transaction outer;
        ASSERT_TRUE(db_Execute("UPDATE Configuration SET CompanyName = 'Committed Co'"));
        {
            Transaction inner;
            BroadcastNotifyUpdate(24, 1, 0);
            ASSERT_TRUE(inner.commit());
        }
        EXPECT_TRUE(screen.notices.empty());
        ASSERT_TRUE(outer.commit());
    }
    EXPECT_EQ(screen.companyWhenHeard, std::vector<QString>{"Committed Co"});
    EXPECT_EQ(ConfigurationRecord.CompanyName, QStringLiteral("Committed Co"));
}

TEST_F(ConfigurationTest, NoticeIsDroppedWithARollback)
{
    const QString before = ConfigurationRecord.CompanyName;
    Listener screen;
    {
        Transaction tx;
        ASSERT_TRUE(db_Execute("UPDATE Configuration SET CompanyName = 'Never Co'"));
        BroadcastNotifyUpdate(24, 1, 0);
        {
            Transaction inner;
            BroadcastNotifyUpdate(29, 1, 0);
        } // the inner savepoint rolls back with its notice
        BroadcastNotifyUpdate(5, 1, 0);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(screen.notices, (QList<Notice>{{24, 1, 0}, {5, 1, 0}}));
    {
        Transaction tx;
        BroadcastNotifyUpdate(28, 1, 0);
    }
    EXPECT_EQ(screen.notices.size(), 2u);
    EXPECT_NE(ConfigurationRecord.CompanyName, before); // the committed one was reloaded
}

TEST_F(ConfigurationTest, StatusSettersWriteAndNotifyEvenWhenNoRowMatches)
{
    ASSERT_TRUE(db_Execute("INSERT INTO Unit (IdUnit, Status) VALUES (1, 'Leased')"));
    ASSERT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant, Status) VALUES (2, 'Current')"));
    Listener screen;
    EXPECT_TRUE(db_SetUnitStatus(1, "Avaliable"));
    EXPECT_TRUE(db_SetTenantStatus(2, "O'Brien's"));
    EXPECT_TRUE(db_SetUnitStatus(999, "Hold"));
    EXPECT_EQ(db_GetResult("SELECT Status FROM Unit WHERE IdUnit = 1").toString(),
              QStringLiteral("Avaliable"));
    EXPECT_EQ(db_GetResult("SELECT Status FROM Tenant WHERE IdTenant = 2").toString(),
              QStringLiteral("O'Brien's"));
    EXPECT_EQ(screen.notices, (QList<Notice>{{29, 1, 0}, {5, 1, 0}, {29, 1, 0}}));
}

TEST_F(ConfigurationTest, FailingStatusSetterSendsNothing)
{
    ASSERT_TRUE(db_Execute("DROP TABLE Tenant"));
    Listener screen;
    EXPECT_FALSE(db_SetTenantStatus(2, "Archived"));
    EXPECT_TRUE(screen.notices.empty());
}
