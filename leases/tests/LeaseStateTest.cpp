#include "LeaseState.h"
#include "Clock.h"
#include "Database.h"
#include "LeaseTestBed.h"

namespace {

// What a transition leaves behind. The unit starts "Avaliable" and the tenant "Approved".
struct Outcome {
    QString state;
    QString dateRenewed;
    QString unit;
    QString tenant;
    bool notices; // (29, 1, 0) then (5, 1, 0)
};

// The state stays or changes without the statuses being written.
Outcome quiet(const QString& state, const QString& renewed = "01/01/2025")
{
    return {state, renewed, "Avaliable", "Approved", false};
}
// A running state written with the unit leased and the tenant current.
Outcome running(const QString& state, const QString& renewed = "01/01/2025")
{
    return {state, renewed, "Leased", "Current", true};
}
// An ended state written with the unit free and the tenant archived.
Outcome ended(const QString& state = "Expired", const QString& renewed = "01/01/2025")
{
    return {state, renewed, "Avaliable", "Archived", true};
}

struct Transition {
    const char* name;
    Fields lease;
    QDate day;
    bool force;
    Outcome after;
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
const Fields Pending = {{"Status", "Pending"}, {"DateActive", "03/02/2025"}};
const Fields UnderNotice = {{"Status", "Notice"}, {"DateVacating", "06/30/2025"}};
const Fields FourWeeks = {{"TermType", "Week(s)"}, {"Term", 4}, {"ExpireOption", "Expire"}};

Fields with(Fields fields, const Fields& more)
{
    for (auto it = more.begin(); it != more.end(); ++it)
        fields[it.key()] = it.value();
    return fields;
}

} // namespace

TEST_P(StateMachine, SettlesTheStateForTheDay)
{
    const Transition& t = GetParam();
    const int idLease = addLease(t.lease);
    const RecordsetPtr rs = openLease(idLease);
    NoticeRecorder log;
    QString why;
    ASSERT_TRUE(UpdateLeaseState(*rs, t.day, t.force, &why)) << why.toStdString();
    EXPECT_EQ(t.after.state, rs->field("Status").toString());
    EXPECT_EQ(t.after.dateRenewed, rs->field("DateRenewed").toString());
    EXPECT_EQ(t.after.unit, unitStatus());
    EXPECT_EQ(t.after.tenant, tenantStatus());
    const QList<Notice> expected = t.after.notices ? QList<Notice>{{29, 1, 0}, {5, 1, 0}} : QList<Notice>{};
    EXPECT_EQ(expected, log.notices);
    // The lease row itself is the caller's to update.
    EXPECT_EQ(t.lease.value("Status", "Contracted").toString(), leaseField(idLease, "Status").toString());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Lease, StateMachine,
    ::testing::Values(
        Transition{"PendingBeforeItsStartStaysPending", Pending, d(2025, 3, 1), false, quiet("Pending")},
        Transition{"PendingStartsContracted", Pending, d(2025, 3, 2), false, running("Contracted")},
        Transition{"PendingStartsMonthToMonth", with(Pending, {{"TermType", "MTM"}}), d(2025, 3, 2), false,
                   running("MTM")},
        Transition{"PendingStartsWeekToWeek", with(Pending, {{"TermType", "WTW"}, {"Term", 52}}), d(2025, 3, 2),
                   false, running("WTW")},
        Transition{"PendingStartsAndExpiresAtOnceAfterItsTerm",
                   with(Pending, {{"DateActive", "01/01/2025"}, {"Term", 1}, {"ExpireOption", "Expire"}}),
                   d(2025, 3, 2), false, ended()},
        Transition{"OnTheTermEndStillContracted", contract("MTM"), d(2025, 1, 15), false,
                   quiet("Contracted", "01/15/2024")},
        Transition{"AfterTheTermEndMonthToMonth", contract("MTM"), d(2025, 1, 16), false,
                   running("MTM", "01/15/2024")},
        Transition{"AfterTheTermEndWeekToWeek", contract("WTW"), d(2025, 1, 16), false,
                   running("WTW", "01/15/2024")},
        Transition{"AfterTheTermEndExpired", contract("Expire"), d(2025, 1, 16), false,
                   ended("Expired", "01/15/2024")},
        Transition{"AfterTheTermEndRenewed", contract("Renew"), d(2025, 1, 16), false,
                   quiet("Contracted", "01/15/2025")},
        Transition{"AfterTheTermEndAnyOtherOptionChangesNothing", contract("Hold"), d(2025, 1, 16), false,
                   quiet("Contracted", "01/15/2024")},
        Transition{"MonthToMonthBackToContractedWithinANewTerm", {{"Status", "MTM"}}, d(2025, 3, 1), false,
                   running("Contracted")},
        Transition{"MonthToMonthLeaseExpiresAfterItsTerm",
                   {{"Status", "MTM"}, {"TermType", "MTM"}, {"Term", 2}, {"ExpireOption", "Expire"}},
                   d(2025, 3, 2), false, ended()},
        Transition{"WeeklyTermEndsAfterItsWeeks", FourWeeks, d(2025, 1, 30), false, ended()},
        Transition{"WeeklyTermOnItsLastDay", FourWeeks, d(2025, 1, 29), false, quiet("Contracted")},
        Transition{"NoticeOnItsVacatingDate", UnderNotice, d(2025, 6, 30), false, quiet("Notice")},
        Transition{"NoticeExpiresTheDayAfter", UnderNotice, d(2025, 7, 1), false, ended()},
        Transition{"NoticeIgnoresTheTermEnd", with(UnderNotice, {{"Term", 1}, {"ExpireOption", "Expire"}}),
                   d(2025, 6, 1), false, quiet("Notice")},
        Transition{"ExpiredStaysExpired", {{"Status", "Expired"}, {"DateActive", ""}, {"DateRenewed", ""}},
                   d(2030, 1, 1), false, quiet("Expired", "")},
        Transition{"BrokenStaysBroken", {{"Status", "Broken"}}, d(2024, 1, 1), false, quiet("Broken")},
        Transition{"ForceWritesTheStatusesOfAnUnchangedLease", {}, d(2025, 3, 1), true, running("Contracted")},
        Transition{"ForceOnANewPendingLeaseBeforeItStarts", Pending, d(2025, 3, 1), true, running("Pending")},
        Transition{"ForceOnABrokenLease", {{"Status", "Broken"}}, d(2025, 3, 1), true, ended("Broken")}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(LeaseTest, NoticesOfAStateChangeWaitForTheCommitOrAreDropped)
{
    const int idLease = addLease({{"Status", "Pending"}});
    const RecordsetPtr rs = openLease(idLease);
    NoticeRecorder log;
    {
        Transaction tx;
        ASSERT_TRUE(UpdateLeaseState(*rs, d(2025, 3, 1), false));
        EXPECT_TRUE(log.notices.isEmpty());
        tx.rollback();
    }
    EXPECT_TRUE(log.notices.isEmpty());
    EXPECT_EQ("Avaliable", unitStatus());

    {
        Transaction tx;
        ASSERT_TRUE(UpdateLeaseState(*rs, d(2025, 3, 1), true));
        EXPECT_TRUE(log.notices.isEmpty());
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ((QList<Notice>{{29, 1, 0}, {5, 1, 0}}), log.notices);
    EXPECT_EQ("Leased", unitStatus());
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
        NoticeRecorder log;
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
    NoticeRecorder log;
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
    NoticeRecorder log;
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
