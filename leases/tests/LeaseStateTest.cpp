#include "LeaseState.h"
#include "Clock.h"
#include "Database.h"
#include "LeaseTestBed.h"

namespace {

struct Transition {
    const char* name;
    Fields lease;
    QDate day;
    bool force;
    QString state;       // afterwards
    QString dateRenewed; // afterwards
    QString unit;        // afterwards; the unit starts "Avaliable"
    QString tenant;      // afterwards; the tenant starts "Approved"
    bool notices;        // (29, 1, 0) then (5, 1, 0)
};

void PrintTo(const Transition& t, std::ostream* out)
{
    *out << t.name;
}

class StateMachine : public LeaseTest, public ::testing::WithParamInterface<Transition> {};

// A contract of 12 months renewed on 01/15/2024.
Fields contract(const QString& expireOption)
{
    return {{"DateRenewed", "01/15/2024"}, {"ExpireOption", expireOption}};
}

const QString Untouched = "Avaliable";
const QString TenantUntouched = "Approved";

} // namespace

TEST_P(StateMachine, SettlesTheStateForTheDay)
{
    const Transition& t = GetParam();
    const int idLease = addLease(t.lease);
    const RecordsetPtr rs = openLease(idLease);
    NoticeLog log;
    QString why;
    ASSERT_TRUE(UpdateLeaseState(*rs, t.day, t.force, &why)) << why.toStdString();
    EXPECT_EQ(t.state, rs->field("Status").toString());
    EXPECT_EQ(t.dateRenewed, rs->field("DateRenewed").toString());
    EXPECT_EQ(t.unit, unitStatus());
    EXPECT_EQ(t.tenant, tenantStatus());
    const QList<Notice> expected = t.notices ? QList<Notice>{{29, 1, 0}, {5, 1, 0}} : QList<Notice>{};
    EXPECT_EQ(expected, log.notices);
    // The lease row itself is the caller's to update.
    EXPECT_EQ(t.lease.value("Status", "Contracted").toString(), leaseField(idLease, "Status").toString());
}

INSTANTIATE_TEST_SUITE_P(
    Lease, StateMachine,
    ::testing::Values(
        Transition{"PendingBeforeItsStartStaysPending",
                   {{"Status", "Pending"}, {"DateActive", "03/02/2025"}},
                   d(2025, 3, 1),
                   false,
                   "Pending",
                   "01/01/2025",
                   Untouched,
                   TenantUntouched,
                   false},
        Transition{"PendingStartsContracted",
                   {{"Status", "Pending"}, {"DateActive", "03/02/2025"}},
                   d(2025, 3, 2),
                   false,
                   "Contracted",
                   "01/01/2025",
                   "Leased",
                   "Current",
                   true},
        Transition{"PendingStartsMonthToMonth",
                   {{"Status", "Pending"}, {"TermType", "MTM"}},
                   d(2025, 3, 2),
                   false,
                   "MTM",
                   "01/01/2025",
                   "Leased",
                   "Current",
                   true},
        Transition{"PendingStartsWeekToWeek",
                   {{"Status", "Pending"}, {"TermType", "WTW"}, {"Term", 52}},
                   d(2025, 3, 2),
                   false,
                   "WTW",
                   "01/01/2025",
                   "Leased",
                   "Current",
                   true},
        Transition{"PendingStartsAndExpiresAtOnceAfterItsTerm",
                   {{"Status", "Pending"}, {"Term", 1}, {"ExpireOption", "Expire"}},
                   d(2025, 3, 2),
                   false,
                   "Expired",
                   "01/01/2025",
                   "Avaliable",
                   "Archived",
                   true},
        Transition{"OnTheTermEndStillContracted", contract("MTM"), d(2025, 1, 15), false, "Contracted",
                   "01/15/2024", Untouched, TenantUntouched, false},
        Transition{"AfterTheTermEndMonthToMonth", contract("MTM"), d(2025, 1, 16), false, "MTM", "01/15/2024",
                   "Leased", "Current", true},
        Transition{"AfterTheTermEndWeekToWeek", contract("WTW"), d(2025, 1, 16), false, "WTW", "01/15/2024",
                   "Leased", "Current", true},
        Transition{"AfterTheTermEndExpired", contract("Expire"), d(2025, 1, 16), false, "Expired",
                   "01/15/2024", "Avaliable", "Archived", true},
        Transition{"AfterTheTermEndRenewed", contract("Renew"), d(2025, 1, 16), false, "Contracted",
                   "01/15/2025", Untouched, TenantUntouched, false},
        Transition{"AfterTheTermEndAnyOtherOptionChangesNothing", contract("Hold"), d(2025, 1, 16), false,
                   "Contracted", "01/15/2024", Untouched, TenantUntouched, false},
        Transition{"MonthToMonthBackToContractedWithinANewTerm",
                   {{"Status", "MTM"}, {"DateRenewed", "01/01/2025"}},
                   d(2025, 3, 1),
                   false,
                   "Contracted",
                   "01/01/2025",
                   "Leased",
                   "Current",
                   true},
        Transition{"MonthToMonthLeaseExpiresAfterItsTerm",
                   {{"Status", "MTM"}, {"TermType", "MTM"}, {"Term", 2}, {"ExpireOption", "Expire"}},
                   d(2025, 3, 2),
                   false,
                   "Expired",
                   "01/01/2025",
                   "Avaliable",
                   "Archived",
                   true},
        Transition{"WeeklyTermEndsAfterItsWeeks",
                   {{"TermType", "Week(s)"}, {"Term", 4}, {"ExpireOption", "Expire"}},
                   d(2025, 1, 30),
                   false,
                   "Expired",
                   "01/01/2025",
                   "Avaliable",
                   "Archived",
                   true},
        Transition{"WeeklyTermOnItsLastDay",
                   {{"TermType", "Week(s)"}, {"Term", 4}, {"ExpireOption", "Expire"}},
                   d(2025, 1, 29),
                   false,
                   "Contracted",
                   "01/01/2025",
                   Untouched,
                   TenantUntouched,
                   false},
        Transition{"NoticeOnItsVacatingDate",
                   {{"Status", "Notice"}, {"DateVacating", "06/30/2025"}},
                   d(2025, 6, 30),
                   false,
                   "Notice",
                   "01/01/2025",
                   Untouched,
                   TenantUntouched,
                   false},
        Transition{"NoticeExpiresTheDayAfter",
                   {{"Status", "Notice"}, {"DateVacating", "06/30/2025"}},
                   d(2025, 7, 1),
                   false,
                   "Expired",
                   "01/01/2025",
                   "Avaliable",
                   "Archived",
                   true},
        Transition{
            "NoticeIgnoresTheTermEnd",
            {{"Status", "Notice"}, {"DateVacating", "06/30/2025"}, {"Term", 1}, {"ExpireOption", "Expire"}},
            d(2025, 6, 1),
            false,
            "Notice",
            "01/01/2025",
            Untouched,
            TenantUntouched,
            false},
        Transition{"ExpiredStaysExpired",
                   {{"Status", "Expired"}, {"DateActive", ""}, {"DateRenewed", ""}},
                   d(2030, 1, 1),
                   false,
                   "Expired",
                   "",
                   Untouched,
                   TenantUntouched,
                   false},
        Transition{"BrokenStaysBroken",
                   {{"Status", "Broken"}},
                   d(2024, 1, 1),
                   false,
                   "Broken",
                   "01/01/2025",
                   Untouched,
                   TenantUntouched,
                   false},
        Transition{"ForceWritesTheStatusesOfAnUnchangedLease",
                   {},
                   d(2025, 3, 1),
                   true,
                   "Contracted",
                   "01/01/2025",
                   "Leased",
                   "Current",
                   true},
        Transition{"ForceOnANewPendingLeaseBeforeItStarts",
                   {{"Status", "Pending"}, {"DateActive", "04/01/2025"}},
                   d(2025, 3, 1),
                   true,
                   "Pending",
                   "01/01/2025",
                   "Leased",
                   "Current",
                   true},
        Transition{"ForceOnABrokenLease",
                   {{"Status", "Broken"}},
                   d(2025, 3, 1),
                   true,
                   "Broken",
                   "01/01/2025",
                   "Avaliable",
                   "Archived",
                   true}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

TEST_F(LeaseTest, AStateChangeInsideATransactionNotifiesAfterTheCommit)
{
    const int idLease = addLease({{"Status", "Pending"}});
    const RecordsetPtr rs = openLease(idLease);
    NoticeLog log;
    {
        Transaction tx;
        ASSERT_TRUE(UpdateLeaseState(*rs, d(2025, 3, 1), false));
        EXPECT_TRUE(log.notices.isEmpty());
        tx.rollback();
    }
    EXPECT_TRUE(log.notices.isEmpty());
    EXPECT_EQ("Avaliable", unitStatus());
}

TEST_F(LeaseTest, ADateTheRulesNeedMissingLeavesTheLeaseAsItWas)
{
    struct Case {
        Fields lease;
        const char* reason;
    };
    const Case cases[] = {
        {{{"Status", "Pending"}, {"DateActive", ""}}, "its start date \"\" is not a date"},
        {{{"DateRenewed", "02/30/2025"}}, "its renewal date \"02/30/2025\" is not a date"},
        {{{"Status", "Pending"}, {"DateRenewed", DbValue()}}, "its renewal date \"\" is not a date"},
        {{{"Term", DbValue()}}, "its term is empty"},
        {{{"Status", "Notice"}, {"DateVacating", "soon"}}, "its vacating date \"soon\" is not a date"},
    };
    for (const Case& c : cases) {
        const int idLease = addLease(c.lease);
        const RecordsetPtr rs = openLease(idLease);
        const QString before = rs->field("Status").toString();
        NoticeLog log;
        QString why;
        EXPECT_FALSE(UpdateLeaseState(*rs, d(2025, 3, 2), true, &why));
        EXPECT_EQ(QString(c.reason), why);
        EXPECT_EQ(before, rs->field("Status").toString());
        EXPECT_TRUE(log.notices.isEmpty());
        EXPECT_EQ("Avaliable", unitStatus());
    }
}

namespace {
struct Grade {
    int daysLate;
    int evictDays;
    QString status;
    QString grade;
};
} // namespace

TEST_F(LeaseTest, RentStatusGradesTheDaysSinceTheDueDate)
{
    // NoticeDays 30 and OneTimeDays 5 throughout.
    const Grade grades[] = {
        {-1, 15, "Contracted", "OK"},       {0, 15, "Contracted", "Due"},
        {3, 15, "Contracted", "Due"},       {5, 15, "Contracted", "Due"},
        {6, 15, "Contracted", "Late"},      {15, 15, "Contracted", "Late"},
        {16, 15, "Contracted", "Eviction"}, {31, 15, "Contracted", "Eviction"},
        {31, 45, "MTM", "Warning"},         {46, 45, "Notice", "Eviction"},
        {-30, 15, "Pending", "OK"},         {40, 15, "Expired", "n/a"},
        {-5, 15, "Broken", "n/a"},
    };
    Clock::setToday(d(2025, 3, 10));
    for (const Grade& g : grades) {
        const int idLease =
            addLease({{"Status", g.status},
                      {"EvictDays", g.evictDays},
                      {"DateNextDue", d(2025, 3, 10).addDays(-g.daysLate).toString("MM/dd/yyyy")},
                      {"RentStatus", "?"}});
        const RecordsetPtr rs = openLease(idLease);
        UpdateRentStatus(*rs);
        EXPECT_EQ(g.grade, rs->field("RentStatus").toString())
            << g.daysLate << " days, " << g.status.toStdString();
    }
}

TEST_F(LeaseTest, RentStatusStaysWhenTheDueDateCannotBeRead)
{
    Clock::setToday(d(2025, 3, 10));
    for (const DbValue& due : {DbValue(""), DbValue(), DbValue("13/01/2025"), DbValue("01/01/1900")}) {
        const int idLease = addLease({{"DateNextDue", due}, {"RentStatus", "Late"}});
        const RecordsetPtr rs = openLease(idLease);
        UpdateRentStatus(*rs);
        EXPECT_EQ("Late", rs->field("RentStatus").toString()) << due.toString().toStdString();
    }
    // An ended lease needs no due date to show "n/a".
    const int ended = addLease({{"Status", "Expired"}, {"DateNextDue", ""}, {"RentStatus", "Late"}});
    const RecordsetPtr rs = openLease(ended);
    UpdateRentStatus(*rs);
    EXPECT_EQ("n/a", rs->field("RentStatus").toString());
}

TEST_F(LeaseTest, AdvanceLeaseDueDateStepsFromTheStoredDueDate)
{
    const int idLease =
        addLease({{"DateNextDue", "01/31/2025"}, {"Option", true}, {"OptionCredit", money("25")}});
    Clock::setToday(d(2025, 2, 3));
    NoticeLog log;
    ASSERT_TRUE(AdvanceLeaseDueDate(idLease, true, false));
    EXPECT_EQ("02/28/2025", leaseField(idLease, "DateNextDue").toString());
    ASSERT_TRUE(AdvanceLeaseDueDate(idLease, true, false));
    EXPECT_EQ("03/28/2025", leaseField(idLease, "DateNextDue").toString());
    const Line credit{"02/03/2025", 4, "Option Credit", "25", "Option Credit", 0};
    EXPECT_EQ((QList<Line>{credit, credit}), lines(idLease));
    EXPECT_TRUE(log.notices.isEmpty());

    ASSERT_TRUE(AdvanceLeaseDueDate(idLease, false, true));
    EXPECT_EQ("04/28/2025", leaseField(idLease, "DateNextDue").toString());
    EXPECT_EQ(2, lines(idLease).size());
    EXPECT_EQ((QList<Notice>{{2, 1, idLease}}), log.notices);
}

TEST_F(LeaseTest, AdvanceLeaseDueDateByInterval)
{
    struct Case {
        QString termType, due, next;
    };
    const Case cases[] = {{"Week(s)", "03/01/2025", "03/08/2025"},
                          {"WTW", "12/29/2025", "01/05/2026"},
                          {"Year(s)", "02/29/2024", "02/28/2025"},
                          {"MTM", "01/31/2024", "02/29/2024"}};
    for (const Case& c : cases) {
        const int idLease = addLease({{"TermType", c.termType}, {"DateNextDue", c.due}});
        ASSERT_TRUE(AdvanceLeaseDueDate(idLease, true, false));
        EXPECT_EQ(c.next, leaseField(idLease, "DateNextDue").toString()) << c.termType.toStdString();
        EXPECT_TRUE(lines(idLease).isEmpty()); // no option, no credit
    }
}

TEST_F(LeaseTest, AdvanceLeaseDueDateOnNoLeaseOrNoDate)
{
    NoticeLog log;
    EXPECT_TRUE(AdvanceLeaseDueDate(999999, true, true));
    EXPECT_EQ(0, db_RecordCount("RentLog"));
    EXPECT_EQ((QList<Notice>{{2, 1, 999999}}), log.notices);

    const int idLease = addLease({{"DateNextDue", ""}, {"Option", true}, {"OptionCredit", money("25")}});
    QString why;
    EXPECT_FALSE(AdvanceLeaseDueDate(idLease, true, false, &why));
    EXPECT_EQ("its next due date \"\" is not a date", why);
    EXPECT_EQ("", leaseField(idLease, "DateNextDue").toString());
    EXPECT_EQ(0, db_RecordCount("RentLog"));
}
