// Scheduled automatic events: when they are due, how a catch-up posts the missed periods one per
// pass, and how it ends when events cannot be run.
#include "AutoEvents.h"
#include "Batch.h"
#include "Clock.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "RecordTypes.h"

#include <QFile>
#include <QProcess>
#include <QThread>

namespace {

QDate d(int y, int m, int day)
{
    return QDate(y, m, day);
}

class ScheduledEvents : public LedgerTest {};

TEST_F(ScheduledEvents, NothingDueReturnsFalseAtOnce)
{
    Clock::setToday(d(2025, 4, 20));
    EXPECT_FALSE(RunScheduledAutoEvents()); // no events at all

    addEvent({{"Enabled", false}});
    addEvent({{"LastRun", "04/01/2025"}});                 // next on 05/01
    addEvent({{"EventType", 2}, {"TriggerID", m_tenant}}); // triggered, never scheduled
    EXPECT_EQ(QList<bool>({false}), passesOn(d(2025, 4, 20)));
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_TRUE(RunAutoEventCatchUp().isEmpty());
}

TEST_F(ScheduledEvents, TwoWeekEventIsDueFourteenDaysOn)
{
    const int id = addEvent({{"IntervalType", 2}, {"IntervalPeriod", 2}, {"LastRun", "03/01/2025"}});
    EXPECT_EQ(QList<bool>({false}), passesOn(d(2025, 3, 14)));
    EXPECT_EQ(QList<bool>({true, false}), passesOn(d(2025, 3, 15)));
    EXPECT_EQ(QList<Posted>({{"03/15/2025", "25", "Monthly management fee"}}), posted());
    EXPECT_EQ("03/15/2025", eventField(id, "LastRun").toString());
}

TEST_F(ScheduledEvents, MonthlyEventThreePeriodsBehindRunsOncePerPass)
{
    const int id = addEvent({{"LastRun", "01/15/2025"}});
    EXPECT_EQ(QList<bool>({true, true, true, false}), passesOn(d(2025, 4, 20)));
    EXPECT_EQ(QList<Posted>({{"02/15/2025", "25", "Monthly management fee"},
                             {"03/15/2025", "25", "Monthly management fee"},
                             {"04/15/2025", "25", "Monthly management fee"}}),
              posted());
    EXPECT_EQ("04/15/2025", eventField(id, "LastRun").toString());
}

TEST_F(ScheduledEvents, CatchUpYieldsAfterEveryPassThatRan)
{
    addEvent({{"LastRun", "01/15/2025"}});
    Clock::setToday(d(2025, 4, 20));
    int yields = 0;
    EXPECT_TRUE(RunAutoEventCatchUp([&] { ++yields; }).isEmpty());
    EXPECT_EQ(3, yields);
    EXPECT_EQ(3, posted().size());
    EXPECT_TRUE(RunAutoEventCatchUp().isEmpty()); // a second catch-up the same day finds nothing
    EXPECT_EQ(3, posted().size());
}

// The passes write in one batch: a yield between them that asks db_BatchMayYield runs with no
// transaction open, and what the passes wrote is committed once the catch-up returns.
TEST_F(ScheduledEvents, PassesShareOneBatchThatIsCommittedBeforeAYieldAndAtTheEnd)
{
    const int id = addEvent({{"LastRun", "01/15/2025"}});
    Clock::setToday(d(2025, 4, 20));
    int yields = 0;
    bool yieldedInsideATransaction = false;
    EXPECT_TRUE(RunAutoEventCatchUp([&] {
                    if (!db_BatchMayYield())
                        return;
                    ++yields;
                    yieldedInsideATransaction |= db_InTransaction();
                }).isEmpty());
    EXPECT_FALSE(yieldedInsideATransaction);
    EXPECT_LE(yields, 3);
    EXPECT_FALSE(db_InTransaction());
    EXPECT_EQ(3, posted().size());
    EXPECT_EQ("04/15/2025", eventField(id, "LastRun").toString());
}

TEST_F(ScheduledEvents, CatchUpStartedFromWithinItselfReturnsAtOnce)
{
    addEvent({{"LastRun", "01/15/2025"}});
    Clock::setToday(d(2025, 4, 20));
    int nestedPosted = -1;
    RunAutoEventCatchUp([&] {
        if (nestedPosted < 0) {
            RunAutoEventCatchUp();
            nestedPosted = posted().size();
        }
    });
    EXPECT_EQ(1, nestedPosted); // the nested call ran nothing
    EXPECT_EQ(3, posted().size());
}

// Interval kinds, each first run as the catch-up sees it.
struct IntervalCase {
    const char* name;
    int intervalType;
    int period;
    const char* lastRun;
    QDate today;
    QStringList runDates; // the runs of one catch-up, in order
};

class IntervalKinds : public LedgerTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(IntervalKinds, CatchUpRunsOnTheseDates)
{
    const IntervalCase& c = GetParam();
    const int id =
        addEvent({{"IntervalType", c.intervalType}, {"IntervalPeriod", c.period}, {"LastRun", c.lastRun}});
    Clock::setToday(c.today);
    EXPECT_TRUE(RunAutoEventCatchUp().isEmpty());
    QStringList dates;
    for (const Posted& row : posted())
        dates << row.date;
    EXPECT_EQ(c.runDates, dates);
    EXPECT_EQ(c.runDates.isEmpty() ? QString(c.lastRun) : c.runDates.back(),
              eventField(id, "LastRun").toString());
}

const IntervalCase intervalCases[] = {
    // Never fired: Day, Week, Month and Year events run at once, dated today.
    {"NewDayEvent", 1, 3, "", d(2025, 4, 20), {"04/20/2025"}},
    {"NewWeekEvent", 2, 1, "", d(2025, 4, 20), {"04/20/2025"}},
    {"NewMonthEvent", 3, 6, "", d(2025, 4, 20), {"04/20/2025"}},
    {"NewYearEvent", 5, 1, "", d(2025, 4, 20), {"04/20/2025"}},
    {"DayEveryTenDays", 1, 10, "03/25/2025", d(2025, 4, 20), {"04/04/2025", "04/14/2025"}},
    {"QuarterlyFromMonthEnd", 3, 3, "08/31/2024", d(2025, 6, 1), {"11/30/2024", "02/28/2025", "05/28/2025"}},
    {"YearlyFromLeapDay", 5, 1, "02/29/2024", d(2026, 3, 1), {"02/28/2025", "02/28/2026"}},
    {"YearlyNotYetDue", 5, 1, "04/21/2024", d(2025, 4, 20), {}},
    // Day of Month, never fired: this month's day, or the next month's when today is past it.
    {"DayTenOnTheFifth", 4, 10, "", d(2025, 4, 5), {}},
    {"DayTenOnTheTenth", 4, 10, "", d(2025, 4, 10), {"04/10/2025"}},
    {"DayTenOnTheTwentieth", 4, 10, "", d(2025, 4, 20), {}},
    {"DayTenNextMonth", 4, 10, "", d(2025, 5, 10), {"05/10/2025"}},
    {"DayFifteenInDecemberLate", 4, 15, "", d(2025, 12, 20), {}},
    // Day 29 to 31 in a shorter month stands for that month's last day.
    {"DayThirtyOneInApril", 4, 31, "", d(2025, 4, 30), {"04/30/2025"}},
    {"DayThirtyOneEarlyFebruary", 4, 31, "", d(2025, 2, 10), {}},
    {"DayThirtyOneEndOfFebruary", 4, 31, "", d(2025, 2, 28), {"02/28/2025"}},
    {"DayThirtyLeapFebruary", 4, 30, "", d(2024, 2, 29), {"02/29/2024"}},
    {"DayTwentyNineFebruary", 4, 29, "", d(2025, 2, 28), {"02/28/2025"}},
    // Fired before: one calendar month after the last run, whatever the day says now.
    {"DayThirtyOneThroughFebruary",
     4,
     31,
     "01/31/2025",
     d(2025, 5, 31),
     {"02/28/2025", "03/28/2025", "04/28/2025", "05/28/2025"}},
    {"DayThirtyOneThroughLeapFebruary", 4, 31, "01/31/2024", d(2024, 3, 29), {"02/29/2024", "03/29/2024"}},
    {"ChangedDayDoesNotMoveRuns", 4, 20, "03/10/2025", d(2025, 4, 15), {"04/10/2025"}},
};

INSTANTIATE_TEST_SUITE_P(Table, IntervalKinds, ::testing::ValuesIn(intervalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduledEvents, DayOfMonthFirstSeenLateRunsNextMonth)
{
    const int id = addEvent({{"IntervalType", 4}, {"IntervalPeriod", 10}});
    EXPECT_EQ(QList<bool>({false}), passesOn(d(2025, 4, 20)));
    EXPECT_EQ(QList<bool>({false}), passesOn(d(2025, 5, 9)));
    EXPECT_EQ(QList<bool>({true, false}), passesOn(d(2025, 5, 10)));
    EXPECT_EQ("05/10/2025", eventField(id, "LastRun").toString());
}

TEST_F(ScheduledEvents, DisabledEventNeverFiresAndKeepsItsLastRun)
{
    const int disabled = addEvent({{"Enabled", false}, {"LastRun", "01/15/2025"}});
    // A row written without Enabled takes the field's empty value, which counts as disabled.
    const int unset = insertRow("AutoEvent", "IdAutoEvent",
                                {{"Description", "No switch"},
                                 {"EventType", 1},
                                 {"IntervalType", 1},
                                 {"IntervalPeriod", 1},
                                 {"EventAction", 1},
                                 {"Amount", 5}});
    EXPECT_EQ(QList<bool>({false}), passesOn(d(2025, 4, 20)));
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_EQ("01/15/2025", eventField(disabled, "LastRun").toString());
    EXPECT_TRUE(eventField(unset, "LastRun").toString().isEmpty());

    // Enabled again, it posts every period it missed.
    ASSERT_TRUE(db_Execute("UPDATE AutoEvent SET Enabled = 1 WHERE IdAutoEvent = ?", {disabled}));
    EXPECT_EQ(QList<bool>({true, true, true, false}), passesOn(d(2025, 4, 20)));
}

TEST_F(ScheduledEvents, EachPassRunsEveryDueEventOnce)
{
    addEvent({{"Description", "Fee A"}, {"LastRun", "02/15/2025"}});
    addEvent(
        {{"Description", "Fee B"}, {"IntervalType", 1}, {"IntervalPeriod", 30}, {"LastRun", "03/01/2025"}});
    EXPECT_EQ(QList<bool>({true, true, false}), passesOn(d(2025, 4, 20)));
    EXPECT_EQ(
        QList<Posted>(
            {{"03/15/2025", "25", "Fee A"}, {"03/31/2025", "25", "Fee B"}, {"04/15/2025", "25", "Fee A"}}),
        posted());
}

// Events that cannot be run: each is left as it was, reported once, and the others still run.
struct RefusedCase {
    const char* name;
    Fields fields;
    const char* reason;
};

class RefusedEvents : public LedgerTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedEvents, AreReportedOnceAndTheCatchUpEnds)
{
    const RefusedCase& c = GetParam();
    const int before = addEvent({{"Description", "Before"}, {"LastRun", "02/15/2025"}});
    Fields fields = c.fields;
    fields["Description"] = "Broken";
    fields["LastRun"] = fields.value("LastRun", DbValue("03/01/2025"));
    const int broken = addEvent(fields);
    const int after = addEvent({{"Description", "After"}, {"LastRun", "02/20/2025"}});
    Clock::setToday(d(2025, 4, 20));
    int passes = 0;
    const SkippedRecords failed = RunAutoEventCatchUp([&] { ++passes; });
    ASSERT_EQ(1, failed.size());
    EXPECT_EQ(broken, failed[0].id);
    EXPECT_EQ("Broken", failed[0].label);
    EXPECT_EQ(c.reason, failed[0].reason);
    EXPECT_EQ(2, passes);
    EXPECT_EQ(QList<Posted>({{"03/15/2025", "25", "Before"},
                             {"03/20/2025", "25", "After"},
                             {"04/15/2025", "25", "Before"},
                             {"04/20/2025", "25", "After"}}),
              posted());
    EXPECT_EQ(fields["LastRun"].toString(), eventField(broken, "LastRun").toString());
    EXPECT_EQ("04/15/2025", eventField(before, "LastRun").toString());
    EXPECT_EQ("04/20/2025", eventField(after, "LastRun").toString());
}

const RefusedCase refusedCases[] = {
    {"ZeroPeriod", {{"IntervalPeriod", 0}}, "its interval period (0) is below 1"},
    {"NegativePeriod", {{"IntervalType", 1}, {"IntervalPeriod", -2}}, "its interval period (-2) is below 1"},
    {"NoPeriod", {{"IntervalPeriod", DbValue()}}, "it has no interval period"},
    {"ZeroPeriodNeverFired", {{"IntervalPeriod", 0}, {"LastRun", ""}}, "its interval period (0) is below 1"},
    {"UnknownKind",
     {{"IntervalType", 9}},
     "its interval kind (9) is none of Day, Week, Month, Day of Month and Year"},
    {"KindZero",
     {{"IntervalType", 0}},
     "its interval kind (0) is none of Day, Week, Month, Day of Month and Year"},
    {"NoKind",
     {{"IntervalType", DbValue()}},
     "its interval kind (empty) is none of Day, Week, Month, Day of Month and Year"},
    {"DayThirtyTwo", {{"IntervalType", 4}, {"IntervalPeriod", 32}}, "its day of the month (32) is above 31"},
    {"LastRunNoDate", {{"LastRun", "sometime"}}, "its last run date \"sometime\" is no date"},
};

INSTANTIATE_TEST_SUITE_P(Table, RefusedEvents, ::testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduledEvents, FailingFiringIsSkippedForTheRestOfTheCatchUp)
{
    addEvent({{"Description", "Before"}, {"LastRun", "02/15/2025"}});
    const int broken = addEvent({{"Description", "Refused fee"}, {"Amount", 13}, {"LastRun", "01/01/2025"}});
    addEvent({{"Description", "After"}, {"LastRun", "02/20/2025"}});
    refuseInsertsWhere("Transactions", "NEW.Amount = 13");
    Clock::setToday(d(2025, 4, 20));

    const SkippedRecords failed = RunAutoEventCatchUp();
    ASSERT_EQ(1, failed.size());
    EXPECT_EQ(broken, failed[0].id);
    EXPECT_TRUE(
        failed[0].reason.startsWith("its transaction was not stored: the database refused the change"))
        << failed[0].reason.toStdString();
    EXPECT_TRUE(failed[0].reason.contains("refused by the test"));
    EXPECT_EQ(4, posted().size());
    EXPECT_EQ("01/01/2025", eventField(broken, "LastRun").toString()); // still due next time

    // The next catch-up tries it again, and reports it again.
    EXPECT_EQ(1, RunAutoEventCatchUp().size());
}

TEST_F(ScheduledEvents, EventFailingPartWayKeepsTheRunsBeforeIt)
{
    const int id = addEvent({{"LastRun", "01/15/2025"}});
    refuseInsertsWhere("Transactions", "NEW.DateEffective = '03/15/2025'");
    Clock::setToday(d(2025, 4, 20));
    const SkippedRecords failed = RunAutoEventCatchUp();
    ASSERT_EQ(1, failed.size());
    EXPECT_EQ(id, failed[0].id);
    EXPECT_EQ(QList<Posted>({{"02/15/2025", "25", "Monthly management fee"}}), posted());
    EXPECT_EQ("02/15/2025", eventField(id, "LastRun").toString());
}

TEST_F(ScheduledEvents, FailedAlertTakesTheTransactionBackWithIt)
{
    const int id = addEvent({{"Description", "Alarm"}, {"Alert", true}, {"LastRun", "03/20/2025"}});
    refuseInsertsWhere("Alerts", "NEW.Description LIKE '%Alarm%'");
    Clock::setToday(d(2025, 4, 20));
    const SkippedRecords failed = RunAutoEventCatchUp();
    ASSERT_EQ(1, failed.size());
    EXPECT_TRUE(failed[0].reason.startsWith("its alert was not stored")) << failed[0].reason.toStdString();
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ("03/20/2025", eventField(id, "LastRun").toString());
}

TEST_F(ScheduledEvents, CatchUpEndsWhenSomethingKeepsSettingLastRunBack)
{
    const int id = addEvent({{"LastRun", "03/15/2025"}});
    Clock::setToday(d(2025, 4, 20));
    int passes = 0;
    const SkippedRecords failed = RunAutoEventCatchUp([&] {
        ++passes;
        db_Execute("UPDATE AutoEvent SET LastRun = '03/15/2025' WHERE IdAutoEvent = ?", {id});
    });
    EXPECT_EQ(1, passes);
    ASSERT_EQ(1, failed.size());
    EXPECT_EQ(id, failed[0].id);
    EXPECT_EQ("its last run date went back to 03/15/2025 after it had run for 04/15/2025", failed[0].reason);
    EXPECT_EQ(1, posted().size());
}

// A pass fires its events from the rows it read, through one appender and one lookup of each
// party: every field of the rows it posts is what firing each event alone posts.
TEST_F(ScheduledEvents, CatchUpPostsTheRowsThatFiringEachEventAlonePosts)
{
    const QList<int> ids = {
        addEvent({{"Description", "Fee A"}, {"LastRun", "02/15/2025"}, {"IdBuilding", 7003}}),
        addEvent({{"Description", "Fee B"},
                  {"LastRun", "03/01/2025"},
                  {"DebitType", 5},
                  {"DebitID", m_tenant},
                  {"Amount", Currency::parse("12.3456").value()},
                  {"TaxCategory", "Insurance"},
                  {"IdLease", 7001}}),
        addEvent({{"Description", "Fee C"}, {"LastRun", "03/10/2025"}, {"CreditID", 0}}),
    };
    const auto storedRows = [] {
        QStringList rows;
        const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Transactions ORDER BY rowid");
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
            QStringList values;
            for (int c = 0; c < rs->FieldCount(); ++c) {
                if (rs->fieldInfo(c).name != "IdTransaction")
                    values << rs->fieldInfo(c).name + "=" + rs->field(c).toString();
            }
            rows << values.join(", ");
        }
        return rows;
    };
    Clock::setToday(d(2025, 4, 20));
    ASSERT_TRUE(RunAutoEventCatchUp().isEmpty());
    const QStringList caughtUp = storedRows();
    ASSERT_EQ(4, caughtUp.size());

    // The same runs one by one, in the catch-up's order: A, B and C in the first pass, A again.
    ASSERT_TRUE(db_Execute("DELETE FROM Transactions"));
    const QList<std::pair<int, QString>> runs = {
        {ids[0], "03/15/2025"}, {ids[1], "04/01/2025"}, {ids[2], "04/10/2025"}, {ids[0], "04/15/2025"}};
    for (const auto& [id, date] : runs)
        ASSERT_TRUE(ExecuteAutoEvent(id, date));
    EXPECT_EQ(caughtUp, storedRows());
}

TEST_F(ScheduledEvents, UnreadableEventTableEndsTheCatchUp)
{
    ASSERT_TRUE(db_Execute("DROP TABLE AutoEvent"));
    const SkippedRecords failed = RunAutoEventCatchUp();
    ASSERT_EQ(1, failed.size());
    EXPECT_EQ(0, failed[0].id);
    EXPECT_TRUE(failed[0].reason.startsWith("the automatic events could not be read"));
}

TEST_F(ScheduledEvents, FailureMessageNamesEveryEventOnce)
{
    EXPECT_TRUE(FailedAutoEventsMessage({}).isEmpty());
    const QString text =
        FailedAutoEventsMessage({{12, "Insurance premium", "its interval period (0) is below 1"},
                                 {13, "  ", "its last run date \"x\" is no date"}});
    EXPECT_EQ("These automatic events were not run and were left as they were:\n"
              "\n\"Insurance premium\": its interval period (0) is below 1."
              "\nAutomatic event 13: its last run date \"x\" is no date."
              "\n\nCorrect them on the automatic event screen; they are tried again at the next update.",
              text);
}

} // namespace

// The events of a pass share a transaction, each in a savepoint of its own: one the database
// refuses takes back only its own rows, and the transaction notices of the pass come once, after
// the commit.
TEST_F(ScheduledEvents, AnEventRefusedInsideThePassRollsBackAloneAndTheNoticesComeAfterTheCommit)
{
    const int first = addEvent({{"LastRun", "03/15/2025"}, {"Amount", 11}});
    const int refused = addEvent({{"LastRun", "03/15/2025"}, {"Amount", 12}, {"Alert", true}});
    const int last = addEvent({{"LastRun", "03/15/2025"}, {"Amount", 13}});
    refuseInsertsWhere("Alerts", "1");
    Clock::setToday(d(2025, 4, 20));
    NoticeRecorder heard;
    bool heardInsideATransaction = false;
    heard.onNotice = [&](const Notice&) { heardInsideATransaction |= db_InTransaction(); };

    const SkippedRecords failed = RunAutoEventCatchUp();
    ASSERT_EQ(1, failed.size());
    EXPECT_EQ(refused, failed[0].id);
    EXPECT_EQ(QList<Posted>({{"04/15/2025", "11", "Monthly management fee"},
                             {"04/15/2025", "13", "Monthly management fee"}}),
              posted());
    EXPECT_EQ("03/15/2025", eventField(refused, "LastRun").toString());
    EXPECT_EQ("04/15/2025", eventField(first, "LastRun").toString());
    EXPECT_EQ("04/15/2025", eventField(last, "LastRun").toString());
    EXPECT_EQ(1, heard.types().count(dbType::Transaction));
    EXPECT_FALSE(heardInsideATransaction);

    // The refused event alone runs again, and its rollback tells nobody anything.
    heard.notices.clear();
    EXPECT_EQ(1, RunAutoEventCatchUp().size());
    EXPECT_TRUE(heard.notices.isEmpty());
}

// Two programs on one database run the day's catch-up at the same moment: each period of each
// event is fired once between them, with one transaction and one alert.
TEST_F(ScheduledEvents, TwoProgramsCatchingUpAtOnceFireEachPeriodOnce)
{
    constexpr int Events = 60;
    constexpr int Periods = 15; // 02/15/2024 to 04/15/2025
    for (int i = 0; i < Events; ++i)
        addEvent({{"Description", QStringLiteral("Fee %1").arg(i)}, {"LastRun", "01/15/2024"}, {"Alert", true}});
    const QString start = m_db->folder() + "start";
    QList<QProcess*> programs;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        p->start(QStringLiteral(CATCHUP_WORKER), {m_db->file(), "2025-04-20", start});
        ASSERT_TRUE(p->waitForStarted());
        programs << p;
    }
    QThread::msleep(300); // both have opened the database and wait for the start
    QFile(start).open(QIODevice::WriteOnly);
    for (QProcess* p : programs) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(0, p->exitCode()) << p->readAllStandardError().toStdString();
        delete p;
    }
    EXPECT_EQ(Events * Periods, db_RecordCount("Transactions"));
    EXPECT_EQ(Events * Periods, db_RecordCount("Alerts"));
    EXPECT_EQ(0, db_GetResult("SELECT Count(*) FROM (SELECT 1 FROM Transactions "
                              "GROUP BY Description, DateEffective HAVING Count(*) > 1)")
                     .toInt())
        << "a period was fired twice";
    EXPECT_EQ(Events, db_CountWhere("AutoEvent", "LastRun = '04/15/2025'"));
}
