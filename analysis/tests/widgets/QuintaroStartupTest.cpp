// Quintaro's start-up road: hand-over when the database is missing, a database that cannot be
// opened, the configuration row and the list window, a second start.
#include "ShellTestSupport.h"

#include "Configuration.h"
#include "DbLocate.h"
#include "Globals.h"
#include "Preferences.h"
#include "Registry.h"
#include "ReportCatalog.h"
#include "ScreenRegistry.h"
#include "SingleInstance.h"
#include "TestDatabase.h"
#include "frmQuintaro.h"
#include "mQuintaro.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
class QuintaroStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKey(RegKey::Root);
        ResetPreferences();
        ClearScreens();
        RegSetString(RegKey::Preferences, "ShowSplash", "False");
    }
    void TearDown() override
    {
        ResetQuintaroForTests();
        ClearScreens();
        db_Close();
        SetAppPathForTests(QString());
    }
    static void registerDatabase(const QString& folder) { RegSetString(RegKey::Databases, "Default", folder); }

    PromptScript prompts;
    ProcessRecorder processes;
};
} // namespace

TEST_F(QuintaroStartup, AMissingDatabaseHandsOverNamingQuintaro)
{
    QTemporaryDir dir;
    SetAppPathForTests(dir.path());
    InitGlobals(QStringList());
    QFile tool(AppPath + "cordexin");
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.close();
    EXPECT_EQ(StartResult::HandedOver, Main({}));
    ASSERT_EQ(1, processes.started.size());
    EXPECT_EQ(AppPath + "cordexin", processes.started[0].program);
    EXPECT_TRUE(processes.started[0].arguments.value(1).startsWith("/appstart="));
    EXPECT_EQ(nullptr, QuintaroWindow());
    EXPECT_FALSE(DbConnection().isOpen());
}

TEST_F(QuintaroStartup, ADatabaseThatCannotBeOpenedIsReportedAndTheProgramEnds)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    QFile file(db.file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_EQ(StartResult::OpenFailed, Main({}));
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_TRUE(prompts.requests[0].text.contains(db.file()));
    EXPECT_EQ(nullptr, QuintaroWindow());
}

TEST_F(QuintaroStartup, TheListWindowOpensOnTheConfiguredCompanyAndASecondStartEnds)
{
    TestDatabase db;
    db_Execute("DELETE FROM Configuration");
    db_Close();
    ResetConfigurationRecord();
    registerDatabase(db.folder());
    ASSERT_EQ(StartResult::Running, Main({}));
    EXPECT_EQ(1, db_RecordCount("Configuration"));
    ASSERT_NE(nullptr, QuintaroWindow());
    EXPECT_TRUE(QuintaroWindow()->isVisible());
    EXPECT_EQ("Quintaro - " + ConfigurationRecord.CompanyName, QuintaroWindow()->windowTitle());
    ASSERT_GE(ReportCount, 1);
    EXPECT_TRUE(HasScreen("frmConfig"));
    EXPECT_TRUE(HasScreen("frmPreferences"));

    QuintaroWindow()->showMinimized();
    SingleInstance second("quintaro", AppPath);
    EXPECT_FALSE(second.Claim());
    QElapsedTimer timer;
    timer.start();
    while (QuintaroWindow()->isMinimized() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(QuintaroWindow()->isMinimized());
}

TEST_F(QuintaroStartup, TheSplashShowsWhenWantedAndGoesWithTheStartUp)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    RegSetString(RegKey::Preferences, "ShowSplash", "True");
    QElapsedTimer timer;
    timer.start();
    ASSERT_EQ(StartResult::Running, Main({}));
    EXPECT_GE(timer.elapsed(), 900) << "two waits of at least half a second";
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == "frmSplash" && w->isVisible());
}

TEST_F(QuintaroStartup, ClosingTheListClosesTheEditorsWithoutTheirQuestions)
{
    TestDatabase db;
    db_Close();
    registerDatabase(db.folder());
    ASSERT_EQ(StartResult::Running, Main({}));
    QPointer<QWidget> editor = OpenAnalysisEditor(71, 0);
    ASSERT_TRUE(editor);
    editor->findChild<QLineEdit*>("txtField_24")->setText("5");
    QuintaroWindow()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(prompts.requests.isEmpty());
}
