#include "Broadcast.h"
#include "ScopedHook.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace {
using Notice = std::tuple<int, int, int>;

// Everything the receivers hear, in order, tagged with who heard it.
struct Journal {
    std::vector<std::string> entries;
};

class TestScreen : public UpdateReceiver {
public:
    TestScreen(Journal& journal, std::string name, bool throws = false)
        : journal(journal), name(std::move(name)), throws(throws)
    {
        RegisterReceiver(this);
    }
    void NotifyUpdate(int dbType, int Action, int Id) override
    {
        journal.entries.push_back(name + ":" + std::to_string(dbType) + "," + std::to_string(Action) + "," +
                                  std::to_string(Id));
        heard.emplace_back(dbType, Action, Id);
        if (onNotice)
            onNotice();
        if (throws)
            throw std::runtime_error("query failed");
        afterThrow = true;
    }
    Journal& journal;
    std::string name;
    bool throws;
    bool afterThrow = false;
    std::function<void()> onNotice;
    std::vector<Notice> heard;
};

class BroadcastTest : public ::testing::Test {
protected:
    ScopedHook<ConfigurationReloader> noReloader{SetConfigurationReloader, nullptr};
    ScopedHook<NoticeDeferrer> noDeferrer{SetNoticeDeferrer, nullptr};
    Journal journal;
};
} // namespace

TEST_F(BroadcastTest, ReachesEveryReceiverInOpeningOrderPastOneThatThrows)
{
    TestScreen main(journal, "main");
    TestScreen failing(journal, "failing", true);
    TestScreen editor(journal, "editor");

    BroadcastNotifyUpdate(3, 3, 4711);

    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"main:3,3,4711", "failing:3,3,4711", "editor:3,3,4711"}));
    EXPECT_FALSE(failing.afterThrow); // the rest of the failing handler is abandoned
    EXPECT_TRUE(editor.afterThrow);
}

TEST_F(BroadcastTest, NonStandardExceptionDoesNotReachTheSender)
{
    TestScreen first(journal, "first");
    first.onNotice = [] { throw 42; };
    TestScreen second(journal, "second");
    EXPECT_NO_THROW(BroadcastNotifyUpdate(10, 1, 0));
    EXPECT_EQ(second.heard, (std::vector<Notice>{{10, 1, 0}}));
}

TEST_F(BroadcastTest, UnregisteredAndDestroyedReceiversHearNothing)
{
    TestScreen a(journal, "a");
    auto b = std::make_unique<TestScreen>(journal, "b");
    TestScreen c(journal, "c");
    UnregisterReceiver(&a);
    b.reset();
    EXPECT_EQ(ReceiverCount(), 1);
    BroadcastNotifyUpdate(5, 1, 0);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"c:5,1,0"}));
}

TEST_F(BroadcastTest, RegisteringTwiceKeepsTheFirstPlace)
{
    TestScreen a(journal, "a");
    TestScreen b(journal, "b");
    RegisterReceiver(&a);
    BroadcastNotifyUpdate(1, 1, 0);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:1,1,0", "b:1,1,0"}));
}

TEST_F(BroadcastTest, ReceiverClosingALaterOneDuringTheNoticeIsSafe)
{
    TestScreen a(journal, "a");
    auto b = std::make_unique<TestScreen>(journal, "b");
    TestScreen c(journal, "c");
    a.onNotice = [&] { b.reset(); };
    BroadcastNotifyUpdate(29, 1, 0);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:29,1,0", "c:29,1,0"}));
}

TEST_F(BroadcastTest, InnerBroadcastCompletesBeforeTheOuterGoesOn)
{
    TestScreen a(journal, "a");
    TestScreen b(journal, "b");
    bool once = false;
    a.onNotice = [&] {
        if (!once) {
            once = true;
            BroadcastNotifyUpdate(30, 1, 0);
        }
    };
    BroadcastNotifyUpdate(2, 1, 9);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:2,1,9", "a:30,1,0", "b:30,1,0", "b:2,1,9"}));
}

TEST_F(BroadcastTest, ConfigurationReloadsBeforeAnyReceiverHearsType24)
{
    SetConfigurationReloader([&] { journal.entries.push_back("reload"); });
    TestScreen a(journal, "a");
    TestScreen b(journal, "b");
    BroadcastNotifyUpdate(24, 1, 0);
    BroadcastNotifyUpdate(23, 1, 0); // other types do not reload
    EXPECT_EQ(journal.entries,
              (std::vector<std::string>{"reload", "a:24,1,0", "b:24,1,0", "a:23,1,0", "b:23,1,0"}));
}

TEST_F(BroadcastTest, ConfigurationReloadsWithNoReceiverAndAFailingReloadStillNotifies)
{
    int reloads = 0;
    SetConfigurationReloader([&] { ++reloads; });
    BroadcastNotifyUpdate(24, 1, 0);
    EXPECT_EQ(reloads, 1);

    SetConfigurationReloader([] { throw std::runtime_error("no Configuration table"); });
    TestScreen a(journal, "a");
    EXPECT_NO_THROW(BroadcastNotifyUpdate(24, 1, 0));
    EXPECT_EQ(a.heard, (std::vector<Notice>{{24, 1, 0}}));
}

TEST_F(BroadcastTest, HeldNoticesAreDeliveredOnlyWhenTheHolderSendsThem)
{
    std::vector<Notice> held;
    bool holding = true;
    SetNoticeDeferrer([&](int t, int a, int i) {
        if (holding)
            held.emplace_back(t, a, i);
        return holding;
    });
    int reloads = 0;
    SetConfigurationReloader([&] { ++reloads; });
    TestScreen a(journal, "a");

    BroadcastNotifyUpdate(29, 2, 0);
    BroadcastNotifyUpdate(24, 1, 0);
    EXPECT_TRUE(a.heard.empty());
    EXPECT_EQ(reloads, 0); // the configuration is reloaded when the held notice goes out

    holding = false;
    for (auto [t, act, i] : held)
        DeliverNotifyUpdate(t, act, i);
    BroadcastNotifyUpdate(5, 1, 0);
    EXPECT_EQ(a.heard, (std::vector<Notice>{{29, 2, 0}, {24, 1, 0}, {5, 1, 0}}));
    EXPECT_EQ(reloads, 1);
}
