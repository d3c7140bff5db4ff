#include "Clock.h"
#include "Database.h"
#include "TestDatabase.h"
#include "clsMortgage.h"

#include <gtest/gtest.h>

namespace {

class MortgageRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::setToday(QDate(2026, 3, 15));
        ASSERT_TRUE(tdb.isOpen()) << tdb.error().toStdString();
    }
    void TearDown() override { Clock::reset(); }

    static DbValue stored(int id, const char* field)
    {
        return db_GetResult(
            QStringLiteral("SELECT %1 FROM Mortgage WHERE IdMortgage = ?").arg(QLatin1String(field)), {id});
    }
    static RecordsetPtr row(int id)
    {
        return db_OpenRecordset(QStringLiteral("SELECT * FROM Mortgage WHERE IdMortgage = ?"), {id});
    }

    TestDatabase tdb;
};

} // namespace

TEST_F(MortgageRecord, MissingRow)
{
    clsMortgage m;
    m.setOrigPV(5000);
    EXPECT_FALSE(m.LoadMtg(4711));
    EXPECT_DOUBLE_EQ(m.OrigPV(), 5000);
    EXPECT_EQ(m.Description(), "New Mortgage");

    ASSERT_TRUE(m.SaveMtg(4711)) << m.lastError().toStdString();
    EXPECT_EQ(db_CountWhere("Mortgage", "IdMortgage = ?", {4711}), 1);
    clsMortgage back;
    ASSERT_TRUE(back.LoadMtg(4711));
    EXPECT_DOUBLE_EQ(back.OrigPV(), 5000);
    // Saving again rewrites the same row.
    m.setDescription("Second lien");
    ASSERT_TRUE(m.SaveMtg(4711));
    EXPECT_EQ(db_CountWhere("Mortgage", "IdMortgage = ?", {4711}), 1);
    EXPECT_EQ(stored(4711, "Description").toString(), "Second lien");
}

TEST_F(MortgageRecord, TermsRoundTripByIdAndByRecordset)
{
    clsMortgage m;
    m.setDescription("Elm Street");
    m.setOrigPV(182500.25);
    m.setOrigPer(240);
    m.setOrigRate(6.5);
    m.setFirstDue("7/15/2025");
    m.setIntOnly(false);
    m.setBalloon(true);
    m.setBalloonPer(84);
    m.setPPM(true);
    m.setPPMPct(3);
    m.setPPMTrigger(25);
    m.setPPMPer(36);
    m.setARM(true);
    m.setARMLockedPer(24);
    m.setARMAdjPer(6);
    m.setARMLifeCap(5);
    m.setARMPerCap(1);
    ASSERT_TRUE(m.ReCalc());
    m.SetXPri(0, 25);
    m.SetXPri(5, 1000);
    m.SetRate(30, 0.07);
    m.setCurrentPeriod(4);

    RecordsetPtr add = db_OpenForAppend("Mortgage");
    ASSERT_TRUE(add && add->AddNew());
    add->setField("IdMortgage", 77);
    ASSERT_TRUE(m.SaveRS(*add)) << m.lastError().toStdString();
    ASSERT_TRUE(add->Update()) << add->lastError().toStdString();

    EXPECT_DOUBLE_EQ(stored(77, "OrigRate").toDouble(), 0.065); // a fraction, not percent
    EXPECT_DOUBLE_EQ(stored(77, "PPMTrigger").toDouble(), 0.25);

    auto check = [&](const clsMortgage& b) {
        EXPECT_EQ(b.Description(), "Elm Street");
        EXPECT_DOUBLE_EQ(b.OrigPV(), 182500.25);
        EXPECT_DOUBLE_EQ(b.OrigPer(), 240);
        EXPECT_DOUBLE_EQ(b.OrigRate(), 6.5);
        EXPECT_DOUBLE_EQ(b.OrigPmt(), m.OrigPmt());
        EXPECT_EQ(b.FirstDue(), "7/15/2025 ");
        EXPECT_TRUE(b.Balloon());
        EXPECT_EQ(b.BalloonPer(), 84);
        EXPECT_DOUBLE_EQ(b.BalloonPmt(), m.BalloonPmt());
        EXPECT_TRUE(b.PPM());
        EXPECT_DOUBLE_EQ(b.PPMPct(), 3);
        EXPECT_DOUBLE_EQ(b.PPMTrigger(), 25);
        EXPECT_EQ(b.PPMPer(), 36);
        EXPECT_TRUE(b.ARM());
        EXPECT_EQ(b.ARMLockedPer(), 24);
        EXPECT_EQ(b.ARMAdjPer(), 6);
        EXPECT_DOUBLE_EQ(b.ARMLifeCap(), 5);
        EXPECT_DOUBLE_EQ(b.ARMPerCap(), 1);
        EXPECT_EQ(b.CurrentPeriod(), 4);
        EXPECT_EQ(b.xCount(), m.xCount());
        EXPECT_DOUBLE_EQ(b.GetXPRI(0), 25);
        EXPECT_DOUBLE_EQ(b.GetXPRI(5), 1000);
        EXPECT_DOUBLE_EQ(b.xRate(29), 0.065);
        EXPECT_DOUBLE_EQ(b.xRate(30), 0.07);
        EXPECT_DOUBLE_EQ(b.xRate(84), 0.07);
    };
    clsMortgage byId;
    ASSERT_TRUE(byId.LoadMtg(77)) << byId.lastError().toStdString();
    check(byId);
    clsMortgage byRs;
    RecordsetPtr rs = row(77);
    ASSERT_TRUE(rs);
    EXPECT_TRUE(byRs.LoadRS(*rs));
    check(byRs);
    // Loading rebuilds nothing; a ReCalc gives the same schedule as the original.
    EXPECT_EQ(byRs.Periods(), 360);
    ASSERT_TRUE(byRs.ReCalc());
    m.ReCalc();
    EXPECT_EQ(byRs.Periods(), m.Periods());
    EXPECT_DOUBLE_EQ(byRs.Schedule().last().EndPV, m.Schedule().last().EndPV);
}

TEST_F(MortgageRecord, StoredFormsOfDueDateAndLists)
{
    clsMortgage m; // first due "3/01/2026 "
    m.SetXPri(12, 1500);
    ASSERT_TRUE(m.SaveMtg(5));
    EXPECT_EQ(stored(5, "FirstDue").toString(), "3/01/2026 ");
    QStringList extras;
    for (int i = 1; i <= 360; ++i)
        extras << (i == 12 ? "1500" : "0");
    EXPECT_EQ(stored(5, "xPri").toString(), extras.join(','));
    EXPECT_EQ(stored(5, "xRate").toString(), QStringList(360, "0.05").join(','));
    clsMortgage back;
    back.setFirstDue("1/01/2020");
    ASSERT_TRUE(back.LoadMtg(5));
    EXPECT_EQ(back.FirstDue(), "3/01/2026 ");
}

TEST_F(MortgageRecord, ShortRateListGrowsAtReCalc)
{
    clsMortgage m;
    ASSERT_TRUE(m.SaveMtg(6));
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET xRate = '0.05,0.05,0.07', ARM = 1 WHERE IdMortgage = 6"));
    clsMortgage back;
    ASSERT_TRUE(back.LoadMtg(6));
    EXPECT_EQ(back.xCount(), 3);
    ASSERT_TRUE(back.ReCalc());
    EXPECT_EQ(back.xCount(), 360);
    EXPECT_DOUBLE_EQ(back.xRate(2), 0.05);
    EXPECT_DOUBLE_EQ(back.xRate(3), 0.07);
    EXPECT_DOUBLE_EQ(back.xRate(360), 0.07);
    EXPECT_DOUBLE_EQ(back.GetRate(200), 7);

    // A blank list: every rate from OrigRate again.
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET xRate = '', OrigRate = 0.045 WHERE IdMortgage = 6"));
    clsMortgage blank;
    blank.setARM(true);
    blank.SetRate(5, 0.2);
    ASSERT_TRUE(blank.LoadMtg(6));
    EXPECT_EQ(blank.xCount(), 0);
    ASSERT_TRUE(blank.ReCalc());
    EXPECT_DOUBLE_EQ(blank.xRate(5), 0.045);
    EXPECT_DOUBLE_EQ(blank.xRate(360), 0.045);
}

TEST_F(MortgageRecord, NullListsAndPeriodKeepTheMembers)
{
    clsMortgage m;
    m.setOrigRate(7);
    ASSERT_TRUE(m.SaveMtg(8));
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET xRate = NULL, xPri = NULL, xPriAll = NULL, CurrentPeriod = "
                           "NULL WHERE IdMortgage = 8"));
    for (bool byId : {true, false}) {
        clsMortgage fresh;
        fresh.SetXPri(0, 12);
        fresh.setCurrentPeriod(9);
        if (byId) {
            ASSERT_TRUE(fresh.LoadMtg(8));
        } else {
            RecordsetPtr rs = row(8);
            ASSERT_TRUE(fresh.LoadRS(*rs));
        }
        EXPECT_DOUBLE_EQ(fresh.OrigRate(), 7);
        EXPECT_EQ(fresh.xCount(), 360);
        EXPECT_DOUBLE_EQ(fresh.xRate(100), 0.05); // the fresh object's rates
        EXPECT_DOUBLE_EQ(fresh.GetXPRI(0), 12);
        EXPECT_EQ(fresh.CurrentPeriod(), 9);
    }
}

TEST_F(MortgageRecord, DerivedFieldsOfTheCurrentPeriod)
{
    clsMortgage m;
    m.setCurrentPeriod(13);
    ASSERT_TRUE(m.SaveMtg(9));
    // Both savers store what is owed before the current period's payment.
    EXPECT_NEAR(stored(9, "CurrentPV").toDouble(), m.Schedule()[12].BeginPV, 0.00005);
    EXPECT_EQ(stored(9, "RemainingT").toInt(), 348);
    EXPECT_EQ(stored(9, "NextDue").toString(), "3/1/2027  ");
    EXPECT_DOUBLE_EQ(stored(9, "CurrentI").toDouble(), 0.05);
    EXPECT_NEAR(stored(9, "CurrentPmt").toDouble(), 536.8216, 0.00005);

    RecordsetPtr rs = row(9);
    ASSERT_TRUE(m.SaveRS(*rs));
    ASSERT_TRUE(rs->Update());
    EXPECT_NEAR(stored(9, "CurrentPV").toDouble(), m.Schedule()[11].EndPV, 0.00005);
    EXPECT_EQ(stored(9, "RemainingT").toInt(), 348);
    EXPECT_EQ(stored(9, "NextDue").toString(), "3/1/2027  ");

    // A current period outside the schedule writes no current figures.
    ASSERT_TRUE(db_Execute("UPDATE Mortgage SET CurrentPeriod = 0 WHERE IdMortgage = 9"));
    clsMortgage zero;
    rs = row(9);
    zero.LoadRS(*rs);
    ASSERT_TRUE(zero.ReCalc());
    EXPECT_EQ(zero.CurrentPeriod(), 0);
    EXPECT_EQ(zero.NextDue(), QDate(1899, 12, 30));
    ASSERT_TRUE(zero.SaveRS(*rs));
    ASSERT_TRUE(rs->Update());
    EXPECT_EQ(stored(9, "NextDue").toString(), "");
    EXPECT_DOUBLE_EQ(stored(9, "CurrentPV").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(9, "CurrentPmt").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stored(9, "CurrentI").toDouble(), 0);
    EXPECT_EQ(stored(9, "RemainingT").toInt(), 0);
}

TEST_F(MortgageRecord, NarrowRecordsetLoadsWhatItHas)
{
    clsMortgage m;
    m.setOrigPV(42000);
    m.SetXPri(0, 300);
    ASSERT_TRUE(m.SaveMtg(10));
    RecordsetPtr rs = db_OpenRecordset(
        "SELECT IdMortgage, Description, OrigPV, OrigRate FROM Mortgage WHERE IdMortgage = 10");
    ASSERT_TRUE(rs);
    clsMortgage narrow;
    narrow.SetXPri(0, 55);
    narrow.setOrigPer(120);
    EXPECT_TRUE(narrow.LoadRS(*rs));
    EXPECT_DOUBLE_EQ(narrow.OrigPV(), 42000);
    EXPECT_DOUBLE_EQ(narrow.GetXPRI(0), 55);
    EXPECT_DOUBLE_EQ(narrow.OrigPer(), 120);
}

TEST_F(MortgageRecord, LoadByIdStopsAtAFieldItCannotRead)
{
    clsMortgage m;
    ASSERT_TRUE(m.SaveMtg(11));
    ASSERT_TRUE(db_Execute(
        "UPDATE Mortgage SET OrigPV = 2500, OrigRate = NULL, BalloonPer = 99 WHERE IdMortgage = 11"));
    clsMortgage back;
    EXPECT_FALSE(back.LoadMtg(11));
    EXPECT_TRUE(back.lastError().contains("OrigRate"));
    EXPECT_DOUBLE_EQ(back.OrigPV(), 2500); // read before the failure
    EXPECT_EQ(back.BalloonPer(), 60);      // not reached
    // On a recordset the Null is skipped.
    RecordsetPtr rs = row(11);
    clsMortgage lenient;
    EXPECT_TRUE(lenient.LoadRS(*rs));
    EXPECT_DOUBLE_EQ(lenient.OrigRate(), 5);
    EXPECT_EQ(lenient.BalloonPer(), 99);
}
