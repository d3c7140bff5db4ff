// The upgrade wizard driven as a user drives it, opened by the hand-over of another program for a
// database of an older version.
#include "Connection.h"
#include "CordexinStartup.h"
#include "DatabaseUpgrade.h"
#include "OldDatabase.h"
#include "WizardFixture.h"
#include "frmWizUpgrade.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

namespace {
class UpgradeWizardTest : public WizardFixture {
protected:
    void SetUp() override
    {
        WizardFixture::SetUp();
        folder = AppPath + "data/";
        ASSERT_TRUE(QDir().mkpath(folder));
        RegSetString(RegKey::Databases, "Default", folder);
    }
    void TearDown() override
    {
        SetUpgradeStepHook({});
        QFile::remove(LastUpgradeSafetyArchive());
        WizardFixture::TearDown();
    }
    frmWizUpgrade* start(int version)
    {
        EXPECT_TRUE(OldDatabase::Make(version, folder));
        // The arguments with which another program hands an old database over to us.
        window = StartCordexin(DatabaseToolArguments());
        return qobject_cast<frmWizUpgrade*>(window.data());
    }
    QString caller() const { return AppPath + QFileInfo(QCoreApplication::applicationFilePath()).fileName(); }
    QByteArray filesHash() const
    {
        return QCryptographicHash::hash(contents(folder + "Moravex.mdb") + contents(folder + "Version"),
                                        QCryptographicHash::Sha256);
    }

    QString folder;
};
} // namespace

TEST_F(UpgradeWizardTest, UpgradesAnOldDatabaseAndRestartsTheCaller)
{
    frmWizUpgrade* w = start(5);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lblTopMessage()->text(), "Database Upgrade Required");
    EXPECT_EQ(w->VisiblePage(), 0);
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_EQ(nextTag(w), "RUNUPGRADE_1");
    grab(w, "i36_upgrade_page0");

    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 1);
    EXPECT_EQ(next(w)->text(), "&Start");
    EXPECT_FALSE(w->pgbMakeDB()->isVisible());
    EXPECT_FALSE(w->lblCreateStatus()->isVisible());
    grab(w, "i36_upgrade_page1");
    // Previous goes back to the explanation, whose Next leads here again.
    click(previous(w));
    ASSERT_EQ(w->VisiblePage(), 0);
    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 1);

    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 1);
    EXPECT_TRUE(w->pgbMakeDB()->isVisible());
    EXPECT_EQ(w->pgbMakeDB()->value(), 100);
    EXPECT_EQ(w->lblCreateStatus()->text(), "Database upgraded successfully.");
    EXPECT_FALSE(previous(w)->isEnabled());
    EXPECT_EQ(nextTag(w), "FINISH_SUCCESS");
    grab(w, "i36_upgrade_run");
    EXPECT_EQ(contents(folder + "Version"), "9\r\n");
    // The log holds this run, and it is closed.
    EXPECT_EQ(LogFileNo, 0);
    EXPECT_TRUE(contents(AppPath + "Cordexin.log").startsWith("{ } UpgradeDB started"));
    EXPECT_TRUE(processes.programs().isEmpty());

    click(next(w));
    ASSERT_EQ(w->VisiblePage(), 2);
    EXPECT_TRUE(w->lblFinish()->text().startsWith("The Moravex database upgrade was successful."));
    EXPECT_EQ(nextTag(w), "EXIT");
    grab(w, "i36_upgrade_finish");
    click(next(w));
    EXPECT_TRUE(windowClosed());
    EXPECT_EQ(processes.programs(), QStringList({caller()}));
    EXPECT_EQ(processes.started.value(0).arguments, QStringList());
}

TEST_F(UpgradeWizardTest, AFailedUpgradeLeavesTheDatabaseAndStartsNothing)
{
    frmWizUpgrade* w = start(4);
    ASSERT_NE(w, nullptr);
    const QByteArray before = filesHash();
    SetUpgradeStepHook([](int step) { return step != UpgradeStep::DeleteTables; });
    click(next(w));
    click(next(w));
    EXPECT_EQ(w->lblCreateStatus()->text(), "Database upgrade failed.");
    EXPECT_EQ(nextTag(w), "FINISH_FAILURE");
    EXPECT_EQ(filesHash(), before);
    click(next(w));
    EXPECT_TRUE(w->lblFinish()->text().startsWith("Database upgrade failure."));
    EXPECT_EQ(nextTag(w), "FAILED");
    grab(w, "i36_upgrade_failure");
    click(next(w));
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(processes.programs().isEmpty());
}

TEST_F(UpgradeWizardTest, TheUpgradeSwitchRunsTheUpgradeOnACurrentDatabase)
{
    ASSERT_TRUE(OldDatabase::Make(8, folder));
    {
        QFile version(folder + "Version");
        ASSERT_TRUE(version.open(QIODevice::WriteOnly));
        version.write("9\r\n");
    }
    window = StartCordexin({"/upgradedb"});
    auto* w = qobject_cast<frmWizUpgrade*>(window.data());
    ASSERT_NE(w, nullptr);
    click(next(w));
    click(next(w));
    EXPECT_EQ(nextTag(w), "FINISH_SUCCESS");
    EXPECT_EQ(contents(folder + "Version"), "9\r\n");
}
