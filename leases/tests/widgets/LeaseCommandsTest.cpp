// The lease screen's commands as a landlord chooses them from the Actions menu: each asks its
// question, writes its status and vacating date in one transaction, and posts as the engine does.
#include "LeaseScreenFixture.h"
#include "frmLease.h"

#include "LeasePosting.h"

#include <QPlainTextEdit>

namespace {

frmLease* open(int id)
{
    auto* screen = new frmLease;
    screen->Setup(id);
    return screen;
}

using LeaseCommandsTest = LeaseScreenTest;

TEST_F(LeaseCommandsTest, GiveNoticeAsksThenSetsTheVacatingDateFromTheNoticeDays)
{
    const int id = addLease({{"Status", "MTM"}, {"TermType", "MTM"}});
    frmLease* screen = open(id);
    m_prompts.answers = {PromptAnswer::No};
    action(screen, "mnuGiveNotice")->trigger();
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Give Notice?", m_prompts.requests[0].title);
    EXPECT_EQ("Giving notice to this lease will change some options avaliable\r\n"
              "and allow you to set a vacating date for the tenant.\r\n\r\n"
              "Do you want to continue?",
              m_prompts.requests[0].text);
    EXPECT_EQ(PromptButtons::YesNo, m_prompts.requests[0].buttons);
    EXPECT_EQ("MTM", field(id, "Status")) << "No changes nothing";

    // The screen's own edits are saved with the notice.
    QTest::keyClicks(child<QPlainTextEdit>(screen, "mtxt_0"), "Moving abroad");
    m_prompts.clear();
    m_prompts.answers = {PromptAnswer::Yes};
    NoticeRecorder heard;
    action(screen, "mnuGiveNotice")->trigger();
    EXPECT_EQ(1, m_prompts.requests.size()) << m_prompts.texts().join("|").toStdString();
    EXPECT_EQ("Notice", field(id, "Status"));
    EXPECT_EQ("04/14/2026", field(id, "DateVacating"));
    EXPECT_EQ("Moving abroad", field(id, "Notes"));
    EXPECT_TRUE(heard.notices.contains(Notice{2, 1, id}));
    EXPECT_EQ("Notice", text(screen, "txtStatus"));
    EXPECT_TRUE(action(screen, "mnuCancelNotice")->isEnabled());
    EXPECT_FALSE(action(screen, "mnuGiveNotice")->isEnabled());
    EXPECT_FALSE(action(screen, "mnuBreakLease")->isEnabled());
    EXPECT_TRUE(date(screen, "dpDateVacating")->isEnabled());
    EXPECT_EQ(QDate(2026, 4, 14), date(screen, "dpDateVacating")->CurrentDate());
    EXPECT_FALSE(screen->IsDirty());

    // Cancel Notice on a lease whose start has passed puts it back in its running state.
    m_prompts.clear();
    m_prompts.answers = {PromptAnswer::Yes};
    action(screen, "mnuCancelNotice")->trigger();
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Cancel Notice?", m_prompts.requests[0].title);
    EXPECT_EQ("MTM", field(id, "Status"));
    EXPECT_EQ("", field(id, "DateVacating"));
}

TEST_F(LeaseCommandsTest, GiveNoticeWithoutNoticeDaysVacatesToday)
{
    const int id = addLease();
    frmLease* screen = open(id);
    type(screen, "txtNoticeDays", "");
    m_prompts.answers = {PromptAnswer::Yes};
    action(screen, "mnuGiveNotice")->trigger();
    EXPECT_EQ("03/15/2026", field(id, "DateVacating"));
}

TEST_F(LeaseCommandsTest, BreakLeaseEndsThePendingLeaseAndFreesTheUnit)
{
    const int id = addLease({{"Status", "Pending"}, {"DateActive", "04/01/2026"}});
    frmLease* screen = open(id);
    m_prompts.answers = {PromptAnswer::Yes};
    action(screen, "mnuBreakLease")->trigger();
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Break Lease?", m_prompts.requests[0].title);
    EXPECT_TRUE(m_prompts.requests[0].text.endsWith("vacating without giving notice.\r\n\r\nDo you want to continue?"));
    EXPECT_EQ("Broken", field(id, "Status"));
    EXPECT_EQ("03-15-2026", field(id, "DateVacating"));
    EXPECT_EQ("Avaliable", unitStatus());
    EXPECT_EQ("Archived", tenantStatus());
    EXPECT_EQ(QStringList(), rentLog(id)) << "breaking posts no charge";
    EXPECT_TRUE(action(screen, "mnuRenewLease")->isEnabled());

    // Renewing from today runs the lease again at once.
    date(screen, "dpDateRenewed")->SetCurrentDate(QDate(2026, 3, 15));
    date(screen, "dpDateActive")->SetCurrentDate(QDate(2026, 3, 1));
    m_prompts.clear();
    m_prompts.answers = {PromptAnswer::Yes};
    action(screen, "mnuRenewLease")->trigger();
    ASSERT_EQ(1, m_prompts.requests.size());
    EXPECT_EQ("Renew Lease?", m_prompts.requests[0].title);
    EXPECT_EQ("Contracted", field(id, "Status"));
    EXPECT_EQ("", field(id, "DateVacating"));
    EXPECT_EQ("Leased", unitStatus());
    EXPECT_EQ("Current", tenantStatus());
}

TEST_F(LeaseCommandsTest, ACommandStopsAtAFailedCheckAndAFailedWriteLeavesTheLease)
{
    const int id = addLease();
    frmLease* screen = open(id);
    type(screen, "txtRent", "");
    ASSERT_TRUE(db_Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Lease BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    m_prompts.answers = {PromptAnswer::Yes};
    action(screen, "mnuBreakLease")->trigger();
    ASSERT_EQ(2, m_prompts.requests.size());
    EXPECT_TRUE(m_prompts.requests[1].text.contains("refused")) << m_prompts.texts().join("|").toStdString();
    EXPECT_EQ("Contracted", field(id, "Status"));
    EXPECT_EQ("", field(id, "DateVacating"));
    EXPECT_EQ("Avaliable", unitStatus()) << "the unit's status went back with the lease";
    EXPECT_TRUE(screen->IsDirty()) << "the edits are still there to save";
}

TEST_F(LeaseCommandsTest, ReprocessAndRollForwardPostAsTheEngineDoes)
{
    struct Case {
        const char* command;
        const char* title;
        bool rollForward, reprocess;
        const char* nextDue; // late for the reprocess, paid ahead for the roll forward
    };
    const Case cases[] = {{"mnuReprocess", "Confirm Reprocess", false, true, "03/01/2026"},
                          {"mnuRollForward", "Confirm Roll Forward", true, false, "04/01/2026"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Fields terms = {{"DateNextDue", c.nextDue}, {"OneTimeFee", 50}, {"DateUpdated", "03/15/2026"}, {"Discount", 25},
                              {"DiscountDays", 5}};
        const int byScreen = addLease(terms);
        const int byEngine = addLease(terms);
        frmLease* screen = open(byScreen);
        m_prompts.clear();
        m_prompts.answers = {PromptAnswer::No};
        action(screen, c.command)->trigger();
        EXPECT_EQ(QStringList(), rentLog(byScreen)) << "No posts nothing";
        m_prompts.answers = {PromptAnswer::Yes};
        action(screen, c.command)->trigger();
        ASSERT_EQ(2, m_prompts.requests.size());
        EXPECT_EQ(c.title, m_prompts.requests[1].title);
        EXPECT_TRUE(m_prompts.requests[1].text.endsWith("\r\n\r\nAre you sure you want to continue?"));
        ASSERT_TRUE(PostLeaseChargesById(byEngine, c.rollForward, c.reprocess));
        EXPECT_FALSE(rentLog(byEngine).isEmpty());
        EXPECT_EQ(rentLog(byEngine), rentLog(byScreen));
        EXPECT_EQ(field(byEngine, "DateNextDue"), field(byScreen, "DateNextDue"));
        EXPECT_EQ(field(byEngine, "RentDue"), field(byScreen, "RentDue"));
        EXPECT_EQ(QString::number(field(byScreen, "RentDue").toDouble(), 'f', 2),
                  text(screen, "txtRentDue").remove(','));
        screen->close();
    }
}

} // namespace
