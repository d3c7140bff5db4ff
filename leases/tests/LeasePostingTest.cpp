#include "LeasePosting.h"
#include "Clock.h"
#include "Database.h"
#include "LeaseTestBed.h"

namespace {

struct PostingCase {
    const char* name;
    Fields lease;
    QDate today;
    QList<Line> expected;
    QString dateUpdated; // afterwards
    QString status;      // afterwards
};

void PrintTo(const PostingCase& c, std::ostream* out)
{
    *out << c.name;
}

class Posting : public LeaseTest, public ::testing::WithParamInterface<PostingCase> {};

QList<Line> dailyFees(QDate from, const QDate& to, const QString& amount)
{
    QList<Line> out;
    for (; from <= to; from = from.addDays(1))
        out << lateFee(from.toString("MM/dd/yyyy"), amount);
    return out;
}

} // namespace

TEST_P(Posting, WritesTheChargesThatFallDue)
{
    const PostingCase& c = GetParam();
    const int idLease = addLease(c.lease);
    QString why;
    ASSERT_TRUE(postOn(c.today, idLease, false, false, &why)) << why.toStdString();
    EXPECT_EQ(c.expected, lines(idLease));
    EXPECT_EQ(c.dateUpdated, leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ(c.status, leaseField(idLease, "Status").toString());
}

INSTANTIATE_TEST_SUITE_P(
    Lease, Posting,
    ::testing::Values(
        PostingCase{"MonthlyRentOnItsDueDay",
                    {},
                    d(2025, 3, 2),
                    {rentLine("03/01/2025")},
                    "03/02/2025",
                    "Contracted"},
        PostingCase{"NothingBeforeTheDueDay", {}, d(2025, 2, 28), {}, "02/28/2025", "Contracted"},
        PostingCase{"OneTimeFeeOnDuePlusOneTimeDays",
                    {{"OneTimeFee", money("50")}},
                    d(2025, 3, 6),
                    {rentLine("03/01/2025"), lateFee("03/06/2025", "50")},
                    "03/06/2025",
                    "Contracted"},
        // The cursor moves on only when the day lies more than one day past it, so a fee due the
        // day after the rent finds the cursor still on that rent and is armed for that day again.
        PostingCase{"OneTimeFeeTheDayAfterTheDueDayIsNotArmedAgain",
                    {{"OneTimeFee", money("50")}, {"OneTimeDays", 1}},
                    d(2025, 4, 5),
                    {rentLine("03/01/2025"), lateFee("03/02/2025", "50"), rentLine("04/01/2025")},
                    "04/05/2025",
                    "Contracted"},
        PostingCase{"DailyFeeFromDuePlusDailyDaysPlusOne",
                    {{"DailyFee", money("2")}},
                    d(2025, 3, 14),
                    QList<Line>{rentLine("03/01/2025")} + dailyFees(d(2025, 3, 12), d(2025, 3, 14), "2"),
                    "03/14/2025",
                    "Contracted"},
        PostingCase{"YearlyRentOnceAYear",
                    {{"TermType", "Year(s)"}, {"Term", 3}},
                    d(2026, 3, 2),
                    {rentLine("03/01/2025"), rentLine("03/01/2026")},
                    "03/02/2026",
                    "Contracted"},
        PostingCase{"WeeklyRentEveryWeek",
                    {{"TermType", "Week(s)"}, {"Term", 52}},
                    d(2025, 3, 15),
                    {rentLine("03/01/2025"), rentLine("03/08/2025"), rentLine("03/15/2025")},
                    "03/15/2025",
                    "Contracted"},
        PostingCase{"WeekToWeek",
                    {{"TermType", "WTW"}, {"Status", "WTW"}, {"Term", 52}},
                    d(2025, 3, 15),
                    {rentLine("03/01/2025"), rentLine("03/08/2025"), rentLine("03/15/2025")},
                    "03/15/2025",
                    "WTW"},
        PostingCase{"MonthToMonth",
                    {{"TermType", "MTM"}, {"Status", "MTM"}},
                    d(2025, 5, 1),
                    {rentLine("03/01/2025"), rentLine("04/01/2025"), rentLine("05/01/2025")},
                    "05/01/2025",
                    "MTM"},
        PostingCase{
            "DueOnThe31stSteps31_28_28",
            {{"DateNextDue", "01/31/2025"}, {"DateUpdated", "01/30/2025"}},
            d(2025, 4, 28),
            {rentLine("01/31/2025"), rentLine("02/28/2025"), rentLine("03/28/2025"), rentLine("04/28/2025")},
            "04/28/2025",
            "Contracted"},
        PostingCase{"NewLeaseWalksFromAMonthBeforeItsStart",
                    {{"Status", "Pending"},
                     {"DateActive", "12/15/2024"},
                     {"DateRenewed", "12/15/2024"},
                     {"DateNextDue", "12/15/2024"},
                     {"DateUpdated", ""},
                     {"OneTimeFee", money("50")}},
                    d(2025, 3, 15),
                    {rentLine("12/15/2024"), lateFee("12/20/2024", "50"), rentLine("01/15/2025"),
                     lateFee("01/20/2025", "50"), rentLine("02/15/2025"), lateFee("02/20/2025", "50"),
                     rentLine("03/15/2025")},
                    "03/15/2025",
                    "Contracted"},
        PostingCase{"PendingLeasePostsNothing",
                    {{"Status", "Pending"},
                     {"DateActive", "04/01/2025"},
                     {"DateRenewed", "04/01/2025"},
                     {"DateNextDue", "04/01/2025"},
                     {"DateUpdated", ""}},
                    d(2025, 3, 20),
                    {},
                    "03/20/2025",
                    "Pending"},
        PostingCase{"NoticeChargedToItsVacatingDateThenExpired",
                    {{"Status", "Notice"}, {"DateVacating", "03/15/2025"}, {"DailyFee", money("2")}},
                    d(2025, 4, 5),
                    QList<Line>{rentLine("03/01/2025")} + dailyFees(d(2025, 3, 12), d(2025, 3, 15), "2"),
                    "04/05/2025",
                    "Expired"},
        PostingCase{"SubsidyWithSubsAndAnAmount",
                    {{"Subs", true}, {"SubsAmt", money("300")}},
                    d(2025, 3, 2),
                    {rentLine("03/01/2025"), subsidyLine("03/01/2025", "300")},
                    "03/02/2025",
                    "Contracted"},
        PostingCase{"NoSubsidyWithoutAnAmount",
                    {{"Subs", true}, {"SubsAmt", money("0")}},
                    d(2025, 3, 2),
                    {rentLine("03/01/2025")},
                    "03/02/2025",
                    "Contracted"},
        PostingCase{"NoSubsidyWithoutSubs",
                    {{"Subs", false}, {"SubsAmt", money("300")}},
                    d(2025, 3, 2),
                    {rentLine("03/01/2025")},
                    "03/02/2025",
                    "Contracted"},
        PostingCase{"NoDiscountWithoutRollForward",
                    {{"Discount", money("50")}, {"DateUpdated", "02/20/2025"}},
                    d(2025, 3, 2),
                    {rentLine("03/01/2025")},
                    "03/02/2025",
                    "Contracted"},
        PostingCase{
            "ZeroRentWritesNoLine", {{"Rent", money("0")}}, d(2025, 3, 2), {}, "03/02/2025", "Contracted"},
        PostingCase{"ExpiredLeasePostsNothing",
                    {{"Status", "Expired"}, {"DailyFee", money("2")}},
                    d(2025, 3, 20),
                    {},
                    "03/20/2025",
                    "Expired"},
        PostingCase{"ContractExpiresAtItsTermEnd",
                    {{"ExpireOption", "Expire"}, {"Term", 2}, {"DateRenewed", "01/15/2025"}},
                    d(2025, 4, 2),
                    {rentLine("03/01/2025")},
                    "04/02/2025",
                    "Expired"}),
    [](const ::testing::TestParamInfo<PostingCase>& info) { return std::string(info.param.name); });

TEST_F(LeaseTest, ASecondRunTheSameDayPostsNothingButRecomputesBalances)
{
    const int idLease = addLease({{"OneTimeFee", money("50")}});
    ASSERT_TRUE(postOn(d(2025, 3, 6), idLease));
    ASSERT_EQ(2, lines(idLease).size());
    EXPECT_EQ(money("1050"), leaseField(idLease, "RentDue").toCurrency());
    EXPECT_EQ("Due",
              leaseField(idLease, "RentStatus").toString()); // five days late: not yet past OneTimeDays

    // A payment elsewhere settled the rent line and moved the due date on.
    ASSERT_TRUE(
        db_Execute("UPDATE RentLog SET IdTransaction = 77 WHERE IdLease = ? AND Flags = 1", {idLease}));
    ASSERT_TRUE(db_Execute("UPDATE Lease SET DateNextDue = '04/01/2025' WHERE IdLease = ?", {idLease}));
    ASSERT_TRUE(postOn(d(2025, 3, 6), idLease));
    EXPECT_EQ(2, lines(idLease).size());
    EXPECT_EQ("03/06/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ(money("50"), leaseField(idLease, "RentDue").toCurrency());
    EXPECT_EQ("OK", leaseField(idLease, "RentStatus").toString());
}

TEST_F(LeaseTest, RollForwardPostsTheDiscountAndTheNextRent)
{
    const int idLease = addLease({{"DateNextDue", "04/01/2025"},
                                  {"DateUpdated", "03/20/2025"},
                                  {"Discount", money("50")},
                                  {"DailyFee", money("2")},
                                  {"OneTimeFee", money("50")}});
    ASSERT_TRUE(postOn(d(2025, 3, 20), idLease, true, false));
    const QList<Line> expected = {
        {"03/27/2025", 1, "Rent Discount", "-50", "Discount for rent due 04/01/2025", 0},
        rentLine("04/01/2025")};
    EXPECT_EQ(expected, lines(idLease));
    EXPECT_EQ("04/01/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ(money("950"), leaseField(idLease, "RentDue").toCurrency());

    // The following daily runs walk nothing until today passes the next due date.
    ASSERT_TRUE(postOn(d(2025, 3, 21), idLease));
    EXPECT_EQ(2, lines(idLease).size());
    EXPECT_EQ("04/01/2025", leaseField(idLease, "DateUpdated").toString());
}

TEST_F(LeaseTest, RollForwardWhenTheDueDateHasPassedWalksNothing)
{
    const int idLease = addLease({{"DateUpdated", "03/20/2025"}, {"Discount", money("50")}});
    ASSERT_TRUE(postOn(d(2025, 3, 20), idLease, true, false));
    EXPECT_TRUE(lines(idLease).isEmpty());
    EXPECT_EQ("03/20/2025", leaseField(idLease, "DateUpdated").toString());
}

TEST_F(LeaseTest, ReprocessPostsTheRentForTheDueDateAgain)
{
    const int idLease = addLease();
    ASSERT_TRUE(postOn(d(2025, 3, 2), idLease));
    ASSERT_TRUE(postOn(d(2025, 3, 2), idLease, false, true));
    EXPECT_EQ((QList<Line>{rentLine("03/01/2025"), rentLine("03/01/2025")}), lines(idLease));
    EXPECT_EQ("03/02/2025", leaseField(idLease, "DateUpdated").toString());
}

TEST_F(LeaseTest, ReprocessOnALeaseNeverPostedStartsAMonthBeforeItsStart)
{
    const int idLease = addLease({{"Status", "Pending"},
                                  {"DateActive", "03/01/2025"},
                                  {"DateRenewed", "03/01/2025"},
                                  {"DateNextDue", "04/01/2025"},
                                  {"DateUpdated", ""}});
    ASSERT_TRUE(postOn(d(2025, 2, 10), idLease, false, true));
    EXPECT_TRUE(lines(idLease).isEmpty());
    EXPECT_EQ("02/10/2025", leaseField(idLease, "DateUpdated").toString());
}

TEST_F(LeaseTest, ANewLeaseRunBeforeAnyDayToWalkKeepsItsStartingPoint)
{
    // Started next month: a month before the start is still ahead of today, so nothing is
    // walked, but the starting point is stored.
    const int idLease = addLease({{"Status", "Pending"},
                                  {"DateActive", "05/10/2025"},
                                  {"DateRenewed", "05/10/2025"},
                                  {"DateNextDue", "05/10/2025"},
                                  {"DateUpdated", ""}});
    ASSERT_TRUE(postOn(d(2025, 3, 20), idLease));
    EXPECT_EQ("04/10/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ("Pending", leaseField(idLease, "Status").toString());
}

namespace {
// Unpaid since the due date of 02/01; the rent of 02/01 was posted before the history starts.
Fields unpaidHistory()
{
    return {{"DateNextDue", "02/01/2025"},
            {"DateUpdated", "02/05/2025"},
            {"OneTimeFee", money("50")},
            {"DailyFee", money("2")}};
}
} // namespace

TEST_F(LeaseTest, ThirtyDayCatchUpReArmsTheOneTimeFeeForTheNextPeriod)
{
    const int idLease = addLease(unpaidHistory());
    ASSERT_TRUE(postOn(d(2025, 3, 7), idLease));
    QList<Line> expected = {lateFee("02/06/2025", "50")};
    expected += dailyFees(d(2025, 2, 12), d(2025, 2, 28), "2");
    expected += rentLine("03/01/2025");
    expected += lateFee("03/01/2025", "2");
    expected += dailyFees(d(2025, 3, 2), d(2025, 3, 5), "2");
    expected += lateFee("03/06/2025", "50");
    expected += dailyFees(d(2025, 3, 6), d(2025, 3, 7), "2");
    EXPECT_EQ(expected, lines(idLease));
    EXPECT_EQ("03/07/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ(money("1148"), leaseField(idLease, "RentDue").toCurrency()); // 1000 + 2 x 50 + 24 x 2
}

TEST_F(LeaseTest, ThirtyDailyRunsPostOneOneTimeFeePerUnpaidDueDate)
{
    const int idLease = addLease(unpaidHistory());
    for (QDate day = d(2025, 2, 6); day <= d(2025, 3, 7); day = day.addDays(1))
        ASSERT_TRUE(postOn(day, idLease));
    QList<Line> expected = {lateFee("02/06/2025", "50")};
    expected += dailyFees(d(2025, 2, 12), d(2025, 2, 28), "2");
    expected += rentLine("03/01/2025");
    expected += lateFee("03/01/2025", "2");
    expected += dailyFees(d(2025, 3, 2), d(2025, 3, 7), "2");
    EXPECT_EQ(expected, lines(idLease));
    EXPECT_EQ("03/07/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ(money("1098"), leaseField(idLease, "RentDue").toCurrency());
}

TEST_F(LeaseTest, ByIdDoesNothingForNoLease)
{
    EXPECT_TRUE(postOn(d(2025, 3, 2), 0));
    EXPECT_TRUE(postOn(d(2025, 3, 2), 999999));
    EXPECT_EQ(0, db_RecordCount("RentLog"));
}

TEST_F(LeaseTest, TheRecordsetStaysOnItsRow)
{
    const int first = addLease();
    const int second = addLease({{"DateNextDue", "03/02/2025"}});
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Lease ORDER BY IdLease");
    ASSERT_EQ(2, rs->RecordCount());
    Clock::setToday(d(2025, 3, 2));
    for (; !rs->IsEOF(); rs->MoveNext())
        ASSERT_TRUE(PostLeaseCharges(*rs, false, false));
    EXPECT_EQ(QList<Line>{rentLine("03/01/2025")}, lines(first));
    EXPECT_EQ(QList<Line>{rentLine("03/02/2025")}, lines(second));
    rs->MoveFirst();
    EXPECT_EQ("03/02/2025", rs->field("DateUpdated").toString());
    EXPECT_EQ(money("1000"), rs->field("RentDue").toCurrency());
}

// A lease that renews itself each month: every day of the walk after a term's end starts the
// next term, so the rent runs on and the renewal date follows the walk.
TEST_F(LeaseTest, ASelfRenewingLeaseRenewsAtEveryTermEndOfTheWalk)
{
    const int idLease = addLease({{"ExpireOption", "Renew"}, {"Term", 1}, {"DateRenewed", "01/01/2025"}});
    QString why;
    ASSERT_TRUE(postOn(d(2025, 5, 2), idLease, false, false, &why)) << why.toStdString();
    EXPECT_EQ((QList<Line>{rentLine("03/01/2025"), rentLine("04/01/2025"), rentLine("05/01/2025")}),
              lines(idLease));
    EXPECT_EQ("05/01/2025", leaseField(idLease, "DateRenewed").toString());
    EXPECT_EQ("Contracted", leaseField(idLease, "Status").toString());
}
