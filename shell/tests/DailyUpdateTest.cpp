// The daily catch-up: its order, its busy guard, the one message about skipped records, and the
// day-change rule of the main window's timer; then the real engines on a fixture database.
#include "DailyUpdate.h"
#include "HollimarParts.h"
#include "RecordEditor.h"
#include "ReportServices.h"
#include "ScreenRegistry.h"
#include "ShellTestSupport.h"
#include "TestDatabase.h"
#include "frmHollimar.h"
#include "ScopedHook.h"

#include <gtest/gtest.h>

namespace {
TEST(DailyUpdate, RunsEventsThenMortgagesThenLeasesOnce)
{
    auto engines = std::make_shared<RecordingEngines>();
    ScopedHook installed(SetCatchUpEngines, engines);
    PromptScript prompts;
    EXPECT_TRUE(RunDailyUpdate());
    EXPECT_EQ(engines->calls, QStringList({"autoevents", "mortgages", "leases"}));
    EXPECT_TRUE(prompts.requests.isEmpty());
    EXPECT_FALSE(IsDailyUpdateRunning());
}

TEST(DailyUpdate, ACallFromInsideARunRunsNothing)
{
    auto engines = std::make_shared<RecordingEngines>();
    ScopedHook installed(SetCatchUpEngines, engines);
    bool inner = true;
    bool runningSeen = false;
    engines->duringAutoEvents = [&] {
        runningSeen = IsDailyUpdateRunning();
        inner = RunDailyUpdate();
    };
    // A yield between passes can deliver the timer's tick; it must not start a second run.
    int yields = 0;
    CatchUpHooks hooks;
    hooks.yield = [&] {
        ++yields;
        EXPECT_FALSE(RunDailyUpdate());
    };
    ScopedHook hook(SetCatchUpHooks, hooks);
    engines->autoEventPasses = 3;
    EXPECT_TRUE(RunDailyUpdate());
    EXPECT_TRUE(runningSeen);
    EXPECT_FALSE(inner);
    EXPECT_EQ(yields, 3);
    EXPECT_EQ(engines->calls, QStringList({"autoevents", "mortgages", "leases"}));
    EXPECT_FALSE(IsDailyUpdateRunning());
}

TEST(DailyUpdate, WithoutEnginesNothingRuns)
{
    ScopedHook none(SetCatchUpEngines, nullptr);
    EXPECT_FALSE(RunDailyUpdate());
}

struct SkippedCase {
    const char* name;
    QString events, mortgages, leases;
    QString expected; // "" when no message is shown
};

class DailyUpdateMessage : public ::testing::TestWithParam<SkippedCase> {};

TEST_P(DailyUpdateMessage, OneMessageListsWhatEachEngineSkipped)
{
    const SkippedCase& c = GetParam();
    auto engines = std::make_shared<RecordingEngines>();
    engines->autoEventsMessage = c.events;
    engines->mortgagesMessage = c.mortgages;
    engines->leasesMessage = c.leases;
    ScopedHook installed(SetCatchUpEngines, engines);
    PromptScript prompts;
    bool busyWhenAsked = true;
    prompts.onPrompt = [&](const PromptRequest&) { busyWhenAsked = IsDailyUpdateRunning(); };
    ASSERT_TRUE(RunDailyUpdate());
    if (c.expected.isEmpty()) {
        EXPECT_TRUE(prompts.requests.isEmpty());
        return;
    }
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].text, c.expected);
    EXPECT_EQ(prompts.requests[0].title, DailyUpdateTitle);
    EXPECT_FALSE(busyWhenAsked) << "the message waits until the run is over";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DailyUpdateMessage,
    ::testing::Values(SkippedCase{"nothing", "", "", "", ""},
                      SkippedCase{"blank texts count as nothing", "  ", "\n", "", ""},
                      SkippedCase{"mortgages only", "", "Loan 7: no rate", "", "Loan 7: no rate"},
                      SkippedCase{"all three in order", "Event A failed", "Loan 7: no rate",
                                  "Lease 9: no date",
                                  "Event A failed\n\nLoan 7: no rate\n\nLease 9: no date"}),
    [](const ::testing::TestParamInfo<SkippedCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(DailyUpdate, BusyPointerCoversTheRunOnly)
{
    auto engines = std::make_shared<RecordingEngines>();
    engines->leasesMessage = QStringLiteral("Lease 9: no date");
    ScopedHook installed(SetCatchUpEngines, engines);
    QStringList events;
    CatchUpHooks hooks;
    hooks.beginBusy = [&] { events << "busy"; };
    hooks.endBusy = [&] { events << "normal"; };
    hooks.yield = [] {};
    ScopedHook hook(SetCatchUpHooks, hooks);
    PromptScript prompts;
    prompts.onPrompt = [&](const PromptRequest&) { events << "message"; };
    RunDailyUpdate();
    EXPECT_EQ(events, QStringList({"busy", "normal", "message"}));
}

struct Tick {
    QDateTime at;
    bool busy;
    bool runs;
    int lastDay;
};

TEST(DayChangeRule, FirstTickNotesTheDayAndAChangeRunsOnce)
{
    const QDate d(2024, 3, 14);
    const std::vector<Tick> ticks = {
        {QDateTime(d, QTime(23, 59, 30)), false, false, 14},          // the first tick only notes
        {QDateTime(d, QTime(23, 59, 45)), false, false, 14},          // same day
        {QDateTime(d.addDays(1), QTime(0, 0, 30)), true, false, 14},  // busy: nothing, not even the day
        {QDateTime(d.addDays(1), QTime(0, 1, 30)), false, true, 15},  // the change, within a minute
        {QDateTime(d.addDays(1), QTime(0, 2, 30)), false, false, 15}, // once per change
        {QDateTime(QDate(2024, 4, 15), QTime(8, 0)), false, false,
         15}, // same day of the month: no change seen
        {QDateTime(QDate(2024, 4, 16), QTime(8, 0)), false, true, 16},
    };
    DayChangeRule rule;
    EXPECT_EQ(rule.LastDay(), 0);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(rule.Tick(ticks[i].at, ticks[i].busy), ticks[i].runs) << "tick " << i;
        EXPECT_EQ(rule.LastDay(), ticks[i].lastDay) << "tick " << i;
    }
}

TEST(DayChangeRule, AStartJustBeforeMidnightOnlyNotesTheNewDayAtItsFirstTick)
{
    DayChangeRule rule;
    EXPECT_FALSE(rule.Tick(QDateTime(QDate(2024, 3, 15), QTime(0, 0, 30)), false));
    EXPECT_EQ(rule.LastDay(), 15);
}

// The real engines on a real database: the catch-up walks a scheduled event forward one period
// per pass, and with no mortgages and no leases only the events run.
class PostingEnginesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.isOpen()) << db.error().toStdString();
        Clock::setToday(QDate(2024, 6, 10));
    }
    void TearDown() override { Clock::reset(); }
    TestDatabase db;
};

TEST_F(PostingEnginesTest, AnEventThreePeriodsBehindRunsThreeTimes)
{
    const int owner =
        InsertRow("Account", "IdAccount", {{"ShowAs", "Owner"}, {"AccountType", "Building Owner"}});
    const int manager =
        InsertRow("Account", "IdAccount", {{"ShowAs", "Manager"}, {"AccountType", "Building Manager"}});
    const int event = InsertRow("AutoEvent", "IdAutoEvent",
                                {{"Description", "Fee"},
                                 {"Enabled", true},
                                 {"EventType", 1},
                                 {"IntervalType", 3},
                                 {"IntervalPeriod", 1},
                                 {"LastRun", "03/10/2024"},
                                 {"EventAction", 1},
                                 {"Alert", false},
                                 {"DebitType", 1},
                                 {"DebitID", owner},
                                 {"CreditType", 1},
                                 {"CreditID", manager},
                                 {"Amount", 25.0},
                                 {"TaxCategory", "Management Fee"}});
    ASSERT_NE(event, 0);
    ScopedHook installed(SetCatchUpEngines, MakePostingEngines());
    PromptScript prompts;
    CatchUpHooks hooks;
    hooks.yield = [] {};
    ScopedHook hook(SetCatchUpHooks, hooks);
    EXPECT_TRUE(RunDailyUpdate());
    EXPECT_TRUE(prompts.requests.isEmpty()) << prompts.texts().join("|").toStdString();
    EXPECT_EQ(db_GetResult("SELECT LastRun FROM AutoEvent WHERE IdAutoEvent = ?", {event}).toString(),
              QStringLiteral("06/10/2024"));
    RecordsetPtr rs =
        db_OpenRecordset("SELECT DateEffective FROM Transactions ORDER BY DateValue(DateEffective)");
    ASSERT_TRUE(rs);
    QStringList dates;
    for (; !rs->IsEOF(); rs->MoveNext())
        dates << rs->field(0).toString();
    EXPECT_EQ(dates, QStringList({"04/10/2024", "05/10/2024", "06/10/2024"}));
}
} // namespace

namespace {
TEST(HollimarParts, TheProgramConnectsItsEnginesAndScreens)
{
    ScopedHook hook(SetCatchUpEngines, nullptr);
    ConnectHollimarParts();
    EXPECT_NE(CatchUpEnginesInUse(), nullptr);
    for (const char* screen : {"frmConfig", "frmPreferences", "frmDBExplorer", "frmBackup", "frmPort", "frmReports"})
        EXPECT_TRUE(HasScreen(screen)) << screen;
    EXPECT_TRUE(bool(Reports().runReport)) << "the print commands run reports in the viewer";
    EXPECT_TRUE(bool(Reports().runReportFor)) << "the record screens run reports for their record";
    EXPECT_TRUE(bool(RecordEditor::ReportHooks().buildReportMenu)) << "every record editor gets its report menus";
    SetReportServices(ReportServices());
    RecordEditor::SetReportHooks({});
    ClearScreens();
    frmHollimar::SetBackupDueTest({});
}
} // namespace
