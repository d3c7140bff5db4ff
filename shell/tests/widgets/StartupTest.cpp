// Hollimar's start-up road: hand-over when the database is missing or old, a database that
// cannot be opened, the configuration row, the catch-up and the main window, a second start.
#include "../ShellTestSupport.h"

#include "Configuration.h"
#include "Connection.h"
#include "DbLocate.h"
#include "Globals.h"
#include "Preferences.h"
#include "Registry.h"
#include "ReportCatalog.h"
#include "ScreenRegistry.h"
#include "SingleInstance.h"
#include "TestDatabase.h"
#include "frmHollimar.h"
#include "mHollimar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        ResetPreferences();
        ClearScreens();
        // No splash waits in tests unless a test asks for them.
        RegSetString(RegKey::Preferences, "ShowSplash", "False");
        engines = std::make_shared<RecordingEngines>();
        installed = std::make_unique<ScopedHook<std::shared_ptr<CatchUpEngines>>>(SetCatchUpEngines, engines);
    }
    void TearDown() override
    {
        ResetHollimarForTests();
        installed.reset();
        db_Close();
        SetAppPathForTests(QString());
    }
    void registerDatabase(const QString& folder) { RegSetString(RegKey::Databases, "Default", folder); }
    void placeDatabaseTool() const
    {
        QFile tool(AppPath + "cordexin");
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    }
    bool splashShown() const
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmSplash" && w->isVisible())
                return true;
        }
        return false;
    }

    std::shared_ptr<RecordingEngines> engines;
    std::unique_ptr<ScopedHook<std::shared_ptr<CatchUpEngines>>> installed;
    PromptScript prompts;
    ProcessRecorder processes;
};

TEST_F(StartupTest, AMissingDatabaseHandsOverToTheDatabaseToolThenTheNewOneOpens)
{
    QTemporaryDir dir;
    SetAppPathForTests(dir.path());
    InitGlobals(QStringList());
    placeDatabaseTool();
    EXPECT_EQ(Main({}), StartResult::HandedOver);
    ASSERT_EQ(processes.started.size(), 1);
    EXPECT_EQ(processes.started[0].program, AppPath + "cordexin");
    EXPECT_EQ(processes.started[0].arguments.first(), QStringLiteral("/nowarning"));
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_FALSE(DbConnection().isOpen());
    EXPECT_TRUE(engines->calls.isEmpty());

    // The tool made the database and starts the program again: now it opens directly.
    TestDatabase db;
    ASSERT_TRUE(db.isOpen());
    db_Close();
    registerDatabase(db.folder());
    processes.started.clear();
    EXPECT_EQ(Main({}), StartResult::Running);
    EXPECT_TRUE(processes.started.isEmpty());
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_EQ(MainWindow()->CurrentView(), 4);
    EXPECT_TRUE(DbConnection().isOpen());
    EXPECT_EQ(engines->calls, QStringList({"autoevents", "mortgages", "leases"}));
    ASSERT_GE(ReportCount, 1) << "the report catalogue was loaded";
    EXPECT_EQ(ReportCatalog.first().FileName, QStringLiteral("SysReport"));
    ResetHollimarForTests();
}

TEST_F(StartupTest, AnOldDatabaseHandsOverToo)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    {
        // A database made before schema versions were stamped inside it: its Version file says.
        Connection old;
        ASSERT_TRUE(old.open(db.folder() + "Moravex.mdb", Connection::OpenExisting | Connection::NoInUseLock));
        ASSERT_TRUE(old.execute("PRAGMA user_version = 0"));
    }
    QFile version(db.folder() + "Version");
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("8\r\n");
    version.close();
    placeDatabaseTool();
    EXPECT_EQ(Main({}), StartResult::HandedOver);
    EXPECT_EQ(processes.started.size(), 1);
    EXPECT_EQ(MainWindow(), nullptr);
}

TEST_F(StartupTest, WithoutTheDatabaseToolTheUserIsTold)
{
    QTemporaryDir dir;
    SetAppPathForTests(dir.path());
    EXPECT_EQ(Main({}), StartResult::NoDatabaseTool);
    EXPECT_TRUE(processes.started.isEmpty());
    EXPECT_EQ(prompts.requests.size(), 2);
}

TEST_F(StartupTest, ADatabaseThatCannotBeOpenedIsReportedWithItsPath)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    QFile file(db.file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(Main({}), StartResult::OpenFailed);
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_TRUE(prompts.requests[0].text.contains(db.file())) << prompts.requests[0].text.toStdString();
    EXPECT_EQ(prompts.requests[0].kind, PromptKind::Critical);
    EXPECT_EQ(MainWindow(), nullptr);
    EXPECT_TRUE(engines->calls.isEmpty()) << "nothing runs on a closed connection";
}

TEST_F(StartupTest, AnEmptyConfigurationGetsItsDefaultRowFirst)
{
    TestDatabase db;
    db_Execute("DELETE FROM Configuration");
    db_Close();
    ResetConfigurationRecord();
    registerDatabase(db.folder());
    EXPECT_EQ(Main({}), StartResult::Running);
    EXPECT_EQ(db_RecordCount("Configuration"), 1);
    EXPECT_FALSE(ConfigurationRecord.CompanyName.isEmpty());
    EXPECT_EQ(MainWindow()->windowTitle(), QStringLiteral("Moravex - ") + ConfigurationRecord.CompanyName);
}

TEST_F(StartupTest, LeftoverTemporaryFilesGoAtStartUp)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    QFile leftover(AppPath + "tmp_4.doc");
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    EXPECT_EQ(Main({}), StartResult::Running);
    EXPECT_FALSE(QFile::exists(AppPath + "tmp_4.doc"));
}

TEST_F(StartupTest, TheSplashShowsOnlyWhenWanted)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    bool splashDuringCatchUp = true;
    engines->duringAutoEvents = [&] { splashDuringCatchUp = splashShown(); };
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(Main({}), StartResult::Running);
    EXPECT_FALSE(splashDuringCatchUp);
    EXPECT_LT(timer.elapsed(), 1000) << "no splash, no waits";
    ResetHollimarForTests();
    db_Close();

    RegSetString(RegKey::Preferences, "ShowSplash", "True");
    timer.restart();
    EXPECT_EQ(Main({}), StartResult::Running);
    EXPECT_TRUE(splashDuringCatchUp);
    EXPECT_GE(timer.elapsed(), 900) << "two waits of at least half a second";
    EXPECT_FALSE(splashShown()) << "gone once the main window shows";
}

TEST_F(StartupTest, ASecondStartBringsTheRunningWindowForwardAndEnds)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    ASSERT_EQ(Main({}), StartResult::Running);
    MainWindow()->showMinimized();
    engines->calls.clear();

    // Another process of the same program folder.
    SingleInstance second("hollimar", AppPath);
    EXPECT_FALSE(second.Claim());
    QElapsedTimer timer;
    timer.start();
    while (MainWindow()->isMinimized() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(MainWindow()->isMinimized());
    EXPECT_TRUE(engines->calls.isEmpty());
}
} // namespace
