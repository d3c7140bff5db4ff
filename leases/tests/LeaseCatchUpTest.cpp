#include "Clock.h"
#include "Database.h"
#include "LeasePosting.h"
#include "LeaseTestBed.h"
#include "Prompt.h"
#include "RecordTypes.h"
#include "PromptScript.h"

namespace {
struct BadLease {
    const char* name;
    Fields lease;
    QString reason;
};
} // namespace

TEST_F(LeaseTest, TheCatchUpSkipsLeasesItCannotWalkAndGoesOn)
{
    const BadLease bad[] = {
        {"unreadable due date",
         {{"DateNextDue", "13/45/2025"}},
         "its next due date \"13/45/2025\" is not a date"},
        {"empty due date", {{"DateNextDue", ""}}, "its next due date \"\" is not a date"},
        {"never posted, no start",
         {{"DateUpdated", ""}, {"DateActive", ""}},
         "its start date \"\" is not a date"},
        {"unreadable last update",
         {{"DateUpdated", "yesterday"}},
         "its last update date \"yesterday\" is not a date"},
        {"far too long ago",
         {{"DateUpdated", "01/01/1900"}},
         "the 45716 days from its last update (01/01/1900) to 03/02/2025 are more than one update can walk "
         "(at most 32,767)"},
        {"far in the future",
         {{"DateUpdated", "01/01/2200"}},
         "the -63857 days from its last update (01/01/2200) to 03/02/2025 are more than one update can walk "
         "(at most 32,767)"},
        {"no renewal date", {{"DateRenewed", ""}}, "its renewal date \"\" is not a date"},
        {"notice without a vacating date", {{"Status", "Notice"}}, "its vacating date \"\" is not a date"},
    };
    const int before = addLease();
    QList<int> badIds;
    for (const BadLease& b : bad)
        badIds << addLease(b.lease);
    const int after = addLease();

    Clock::setToday(d(2025, 3, 2));
    NoticeRecorder log;
    const SkippedRecords skipped = PostAllLeaseCharges();
    ASSERT_EQ(std::size(bad), static_cast<size_t>(skipped.size()));
    for (int i = 0; i < skipped.size(); ++i) {
        EXPECT_EQ(badIds[i], skipped[i].id) << bad[i].name;
        EXPECT_EQ(bad[i].reason, skipped[i].reason) << bad[i].name;
        EXPECT_TRUE(lines(badIds[i]).isEmpty()) << bad[i].name;
        EXPECT_EQ(bad[i].lease.value("DateUpdated", "02/27/2025").toString(),
                  leaseField(badIds[i], "DateUpdated").toString())
            << bad[i].name;
        EXPECT_EQ(money("0"), leaseField(badIds[i], "RentDue").toCurrency()) << bad[i].name;
    }
    EXPECT_EQ(QList<Line>{rentLine("03/01/2025")}, lines(before));
    EXPECT_EQ(QList<Line>{rentLine("03/01/2025")}, lines(after));
    EXPECT_EQ("03/02/2025", leaseField(after, "DateUpdated").toString());
    EXPECT_TRUE(log.notices.isEmpty()); // no state changed
}

TEST_F(LeaseTest, TheUserIsToldOnceWhichLeasesWereSkipped)
{
    const int broken = addLease({{"DateNextDue", "13/45/2025"}});
    const int unit = addUnit(money("700"));
    const int tenant = addTenant("Okonkwo");
    ASSERT_TRUE(db_Execute("UPDATE Unit SET Unit = '4A' WHERE IdUnit = ?", {unit}));
    const int second =
        addLease({{"IdUnit", unit}, {"IdTenant", tenant}, {"DateUpdated", ""}, {"DateActive", "x"}});
    Clock::setToday(d(2025, 3, 2));
    const SkippedRecords skipped = PostAllLeaseCharges();
    ASSERT_EQ(2, skipped.size());

    PromptScript prompts;
    const QList<PromptRequest>& shown = prompts.requests;
    ReportSkippedLeases(skipped);
    ReportSkippedLeases({});
    ASSERT_EQ(1, shown.size());
    EXPECT_EQ("Lease Update", shown[0].title);
    const QString text = shown[0].text;
    EXPECT_TRUE(text.contains("Lindqvist, Maren")) << text.toStdString();
    EXPECT_TRUE(text.contains("Okonkwo, Maren")) << text.toStdString();
    EXPECT_TRUE(text.contains("its next due date \"13/45/2025\" is not a date.")) << text.toStdString();
    EXPECT_TRUE(text.contains("its start date \"x\" is not a date.")) << text.toStdString();
    EXPECT_EQ(text, SkippedLeasesMessage(skipped));
    EXPECT_TRUE(SkippedLeasesMessage({}).isEmpty());
    EXPECT_TRUE(SkippedLeasesMessage({{broken, "", "x"}, {second, "", "y"}}).contains("Lindqvist"));
    EXPECT_TRUE(SkippedLeasesMessage({{999999, "", "gone"}}).contains("Lease 999999: gone."));
}

TEST_F(LeaseTest, ARunTheDatabaseRefusesLeavesTheLeaseAsItWas)
{
    // The database refuses a subsidy line of 666, after the lease has started and its rent line
    // has been written.
    ASSERT_TRUE(db_Execute("CREATE TRIGGER RefuseSubsidy BEFORE INSERT ON RentLog WHEN NEW.Amount = 666 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const int idLease = addLease({{"Status", "Pending"},
                                  {"DateActive", "03/01/2025"},
                                  {"DateRenewed", "03/01/2025"},
                                  {"Subs", true},
                                  {"SubsAmt", money("666")},
                                  {"RentStatus", "OK"}});
    const int good = addLease({{"DateNextDue", "03/02/2025"}});
    Clock::setToday(d(2025, 3, 5));
    NoticeRecorder log;
    const SkippedRecords skipped = PostAllLeaseCharges();
    ASSERT_EQ(1, skipped.size());
    EXPECT_EQ(idLease, skipped[0].id);
    EXPECT_TRUE(skipped[0].reason.contains("refused")) << skipped[0].reason.toStdString();

    EXPECT_TRUE(lines(idLease).isEmpty());
    EXPECT_EQ("Pending", leaseField(idLease, "Status").toString());
    EXPECT_EQ("02/27/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ("OK", leaseField(idLease, "RentStatus").toString());
    EXPECT_EQ("Avaliable", unitStatus()); // the start's unit status was rolled back
    EXPECT_EQ("Approved", tenantStatus());
    EXPECT_TRUE(log.notices.isEmpty()); // and its notices dropped

    EXPECT_EQ(QList<Line>{rentLine("03/02/2025")}, lines(good));

    // The same through a recordset the caller keeps: its row in memory is as it was, so moving
    // on does not write the abandoned changes.
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Lease ORDER BY IdLease");
    QString why;
    EXPECT_FALSE(PostLeaseCharges(*rs, false, false, &why));
    EXPECT_EQ("Pending", rs->field("Status").toString());
    EXPECT_EQ("02/27/2025", rs->field("DateUpdated").toString());
    rs->MoveNext();
    EXPECT_EQ("02/27/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ("Pending", leaseField(idLease, "Status").toString());
}

TEST_F(LeaseTest, AnEndedLeaseWithoutDatesIsStillBroughtUpToDate)
{
    const int idLease =
        addLease({{"Status", "Expired"}, {"DateNextDue", ""}, {"DateRenewed", ""}, {"RentStatus", "Late"}});
    Clock::setToday(d(2025, 3, 5));
    EXPECT_TRUE(PostAllLeaseCharges().isEmpty());
    EXPECT_EQ("03/05/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ("n/a", leaseField(idLease, "RentStatus").toString());
}

TEST_F(LeaseTest, ALeaseThatStartsInsideTheWalkNeedsItsDueDate)
{
    const int idLease = addLease({{"Status", "Pending"}, {"DateActive", "03/03/2025"}, {"DateNextDue", ""}});
    QString why;
    EXPECT_FALSE(postOn(d(2025, 3, 5), idLease, false, false, &why));
    EXPECT_EQ("its next due date \"\" is not a date", why);
    EXPECT_EQ("02/27/2025", leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ("Pending", leaseField(idLease, "Status").toString());
    EXPECT_EQ("Avaliable", unitStatus());
    // Roll Forward and Reprocess need it from the start.
    EXPECT_FALSE(postOn(d(2025, 3, 5), idLease, true, false, &why));
    EXPECT_FALSE(postOn(d(2025, 3, 5), idLease, false, true, &why));
}

TEST_F(LeaseTest, TheLongestWalkEnds)
{
    // 32,767 days of a weekly lease whose due date lies far behind: the run ends, and posts a rent
    // line for every week of the walk.
    const QDate today = d(2025, 3, 5);
    const QDate last = today.addDays(-32767);
    const int idLease = addLease({{"TermType", "Week(s)"},
                                  {"Term", 10000},
                                  {"DateRenewed", last.toString("MM/dd/yyyy")},
                                  {"DateUpdated", last.toString("MM/dd/yyyy")},
                                  {"DateNextDue", "01/01/1800"},
                                  {"Rent", money("1")}});
    QString why;
    ASSERT_TRUE(postOn(today, idLease, false, false, &why)) << why.toStdString();
    EXPECT_EQ(today.toString("MM/dd/yyyy"), leaseField(idLease, "DateUpdated").toString());
    EXPECT_EQ(db_CountWhere("RentLog", "IdLease = ?", {idLease}), 32767 / 7);
}

// Leases of one catch-up share a transaction, each in a savepoint of its own: a lease the
// database refuses part-way leaves no line and no status behind, the others are kept, and the
// notices come once, after the commit, and only from the leases kept.
TEST_F(LeaseTest, ALeaseRefusedPartWayInsideTheBatchRollsBackAlone)
{
    const auto pendingLease = [&](const QString& tenant) {
        const int unit = addUnit(money("1000"));
        return addLease({{"IdUnit", unit}, {"IdTenant", addTenant(tenant)}, {"Status", "Pending"},
                         {"DateActive", "02/28/2025"}});
    };
    const int first = pendingLease("Abara");
    const int refused = pendingLease("Bello");
    ASSERT_TRUE(db_Execute(QStringLiteral("CREATE TRIGGER refuse_lines BEFORE INSERT ON RentLog WHEN "
                                          "NEW.IdLease = %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                               .arg(refused)));
    Clock::setToday(d(2025, 3, 2));
    NoticeRecorder heard;
    bool heardInsideATransaction = false;
    heard.onNotice = [&](const Notice&) { heardInsideATransaction |= db_InTransaction(); };

    const SkippedRecords skipped = PostAllLeaseCharges();
    ASSERT_EQ(1, skipped.size());
    EXPECT_EQ(refused, skipped[0].id);
    EXPECT_TRUE(skipped[0].reason.contains("refused")) << skipped[0].reason.toStdString();
    EXPECT_TRUE(lines(refused).isEmpty());
    EXPECT_EQ("Pending", leaseField(refused, "Status").toString());
    EXPECT_EQ("02/27/2025", leaseField(refused, "DateUpdated").toString());
    EXPECT_EQ(QList<Line>{rentLine("03/01/2025")}, lines(first));
    EXPECT_EQ("Contracted", leaseField(first, "Status").toString());

    const QList<Notice> once = {{dbType::Unit, 1, 0}, {dbType::Tenant, 1, 0}};
    EXPECT_EQ(once, heard.notices);
    EXPECT_FALSE(heardInsideATransaction);

    // With the kept lease already up to date, the refused one alone changes state: no notice at all.
    heard.notices.clear();
    EXPECT_EQ(1, PostAllLeaseCharges().size());
    EXPECT_TRUE(heard.notices.isEmpty());
}

// One rent log appender serves the whole catch-up: a lease refused after one of its lines was
// written leaves the appender fit for the leases after it, which get every line, each under an
// id of its own.
TEST_F(LeaseTest, TheLeasesAfterARefusedOneGetAllTheirLines)
{
    ASSERT_TRUE(db_Execute("CREATE TRIGGER RefuseSubsidy BEFORE INSERT ON RentLog WHEN NEW.Amount = 666 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const Fields withFees = {{"OneTimeFee", money("50")}, {"DailyFee", money("5")}, {"DailyDays", 2}};
    const int before = addLease(withFees);
    const int refused = addLease({{"Subs", true}, {"SubsAmt", money("666")}});
    const int after = addLease(withFees);
    Clock::setToday(d(2025, 3, 8));
    const SkippedRecords skipped = PostAllLeaseCharges();
    ASSERT_EQ(1, skipped.size());
    EXPECT_EQ(refused, skipped[0].id);
    EXPECT_TRUE(lines(refused).isEmpty());

    const QList<Line> expected = {rentLine("03/01/2025"), lateFee("03/04/2025", "5"), lateFee("03/05/2025", "5"),
                                  lateFee("03/06/2025", "50"), lateFee("03/06/2025", "5"),
                                  lateFee("03/07/2025", "5"), lateFee("03/08/2025", "5")};
    EXPECT_EQ(expected, lines(before));
    EXPECT_EQ(expected, lines(after));
    EXPECT_EQ(db_RecordCount("RentLog"),
              db_GetResult("SELECT count(DISTINCT IdRentLog) AS Result FROM RentLog").toInt());
    EXPECT_EQ(2 * expected.size(), static_cast<size_t>(db_RecordCount("RentLog")));
}
