// What one firing writes (its transaction, its alert, its LastRun), and which triggered events a
// posted transaction fires.
#include "AutoEvents.h"
#include "Clock.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "Transaction.h"

namespace {

class EventFiring : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Clock::setToday(QDate(2025, 4, 20));
    }
};

struct ActionCase {
    const char* name;
    int eventAction;
    bool alert;
    int transactions;
    int alertLines;
};

class EventActions : public EventFiring, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(EventActions, WriteWhatTheEventAsksAndAlwaysLastRun)
{
    const ActionCase& c = GetParam();
    const int id = addEvent({{"EventAction", c.eventAction}, {"Alert", c.alert}, {"LastRun", "03/20/2025"}});
    NoticeRecorder log;
    QString why;
    ASSERT_TRUE(ExecuteAutoEvent(id, "04/20/2025", &why)) << why.toStdString();
    EXPECT_EQ(c.transactions, posted().size());
    EXPECT_EQ(c.alertLines, alerts().size());
    EXPECT_EQ("04/20/2025", eventField(id, "LastRun").toString());
    // Only a posted transaction is announced; an event's own change is not.
    EXPECT_EQ(c.transactions ? QList<Notice>({{10, 1, 0}}) : QList<Notice>(), log.notices);
}

const ActionCase actionCases[] = {
    {"TransactionOnly", 1, false, 1, 0},
    {"TransactionAndAlert", 1, true, 1, 1},
    {"AlertOnly", 0, true, 0, 1},
    {"Nothing", 0, false, 0, 0},
    {"UnknownActionPostsNothing", 7, false, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Table, EventActions, ::testing::ValuesIn(actionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventFiring, PostedTransactionIsThePlainTemplateRow)
{
    const int lease = 7001, tenant = 7002, building = 7003, unit = 7004, mortgage = 7005, workOrder = 7006;
    const int id = addEvent({{"Description", "Insurance premium"},
                             {"DebitType", 5},
                             {"DebitID", m_tenant},
                             {"CreditType", 1},
                             {"CreditID", m_manager},
                             {"Amount", Currency::parse("1234.5678").value()},
                             {"TaxCategory", "Insurance"},
                             {"IEN", 1},
                             {"IdLease", lease},
                             {"IdTenant", tenant},
                             {"IdBuilding", building},
                             {"IdUnit", unit},
                             {"IdMortgage", mortgage},
                             {"IdWorkOrder", workOrder}});
    ASSERT_TRUE(ExecuteAutoEvent(id, "04/20/2025"));
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Transactions");
    ASSERT_TRUE(rs) << db_LastError().toStdString();
    ASSERT_EQ(1, rs->RecordCount());
    EXPECT_GT(rs->field("IdTransaction").toInt(), id);
    const QList<std::pair<const char*, QString>> expected = {
        {"DateEffective", "04/20/2025"},
        {"Amount", "1234.5678"},
        {"Description", "Insurance premium"},
        {"CheckNum", "AutoEvent"},
        {"TaxCategory", "Insurance"},
        {"IEN", "1"},
        {"DebitType", "5"},
        {"DebitId", QString::number(m_tenant)},
        {"DebitDesc", "Quill, Amara J"},
        {"CreditType", "1"},
        {"CreditId", QString::number(m_manager)},
        {"CreditDesc", "Ostrava Property Care"},
        {"DebitPrevBal", "0"},
        {"DebitNewBal", "0"},
        {"CreditPrevBal", "0"},
        {"CreditNewBal", "0"},
        {"DebitExported", "False"},
        {"CreditExported", "False"},
        {"IdLease", "7001"},
        {"IdTenant", "7002"},
        {"IdBuilding", "7003"},
        {"IdUnit", "7004"},
        {"IdMortgage", "7005"},
        {"IdWorkOrder", "7006"},
    };
    for (const auto& [field, value] : expected)
        EXPECT_EQ(value, rs->field(field).toString()) << field;
    // A plain transaction: the fields only the payment screens write are left empty.
    for (const char* field : {"Class", "Flags", "IdMileage", "IdLedger"})
        EXPECT_TRUE(rs->field(field).isNull()) << field;
    EXPECT_FALSE(rs->field("Reconciled").toBool());
}

TEST_F(EventFiring, PartyDescriptionsAreCutToThirtyAndEmptyWithoutAParty)
{
    ASSERT_TRUE(db_Execute("UPDATE Account SET ShowAs = ? WHERE IdAccount = ?",
                           {"Northern Counties Mutual Insurance Company", m_owner}));
    const int id = addEvent({{"CreditID", 0}});
    ASSERT_TRUE(ExecuteAutoEvent(id));
    const RecordsetPtr rs = db_OpenRecordset("SELECT DebitDesc, CreditDesc, CreditId FROM Transactions");
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ("Northern Counties Mutual Insur", rs->field("DebitDesc").toString());
    EXPECT_EQ("", rs->field("CreditDesc").toString());
    EXPECT_EQ(0, rs->field("CreditId").toInt());
}

TEST_F(EventFiring, AlertTextCarriesTheRunDate)
{
    const int id = addEvent({{"EventAction", 0}, {"Alert", true}, {"Description", "Check the boiler"}});
    ASSERT_TRUE(ExecuteAutoEvent(id, "4/2/2025"));
    EXPECT_EQ(QList<AlertLine>({{"04/02/2025", "Auto Event Launched: Check the boiler [04/02/2025]"}}),
              alerts());
    EXPECT_EQ("04/02/2025", eventField(id, "LastRun").toString());
}

TEST_F(EventFiring, EmptyRunDateMeansToday)
{
    const int id = addEvent({{"Alert", true}});
    ASSERT_TRUE(ExecuteAutoEvent(id, ""));
    EXPECT_EQ("04/20/2025", eventField(id, "LastRun").toString());
    EXPECT_EQ("04/20/2025", posted().value(0).date);
    EXPECT_EQ("04/20/2025", alerts().value(0).date);
}

TEST_F(EventFiring, LongDescriptionIsCutToOneHundredInTheAlert)
{
    const QString description =
        QString("Quarterly sewer and water levy for the east wing ").repeated(3).left(120);
    ASSERT_EQ(120, description.size());
    const int id = addEvent({{"Alert", true}, {"Description", description}});
    ASSERT_TRUE(ExecuteAutoEvent(id, "04/20/2025"));
    const QString text = alerts().value(0).text;
    EXPECT_EQ(100, text.size());
    EXPECT_EQ(("Auto Event Launched: " + description).left(100), text); // the date part is lost
    EXPECT_EQ(description, posted().value(0).description);              // the transaction keeps it all
}

TEST_F(EventFiring, ApostropheIsStoredIntact)
{
    const QString description = "O'Neill's gutter clean; DROP TABLE Alerts; --'";
    const int id = addEvent({{"Alert", true}, {"Description", description}, {"TaxCategory", "Repairs'"}});
    ASSERT_TRUE(ExecuteAutoEvent(id, "04/20/2025"));
    EXPECT_EQ(QList<AlertLine>({{"04/20/2025", "Auto Event Launched: " + description + " [04/20/2025]"}}),
              alerts());
    EXPECT_EQ(description, posted().value(0).description);
    EXPECT_EQ("Repairs'", db_GetResult("SELECT TaxCategory FROM Transactions").toString());
}

TEST_F(EventFiring, RefusedRunLeavesEverythingAsItWas)
{
    const int id = addEvent({{"Alert", true}, {"LastRun", "03/20/2025"}});
    QString why;
    EXPECT_FALSE(ExecuteAutoEvent(id, "04/31/2025", &why));
    EXPECT_EQ("the run date \"04/31/2025\" is no date", why);
    EXPECT_FALSE(ExecuteAutoEvent(id + 1000, "04/20/2025", &why));
    EXPECT_EQ(QString("no automatic event has the id %1").arg(id + 1000), why);
    EXPECT_TRUE(posted().isEmpty());
    EXPECT_TRUE(alerts().isEmpty());
    EXPECT_EQ("03/20/2025", eventField(id, "LastRun").toString());
}

TEST_F(EventFiring, AddAlertBindsCutsAndDates)
{
    EXPECT_TRUE(AddAlert("")); // nothing to write
    EXPECT_TRUE(AddAlert("Roof inspection due"));
    EXPECT_TRUE(AddAlert(QString(150, 'x'), "01/02/2025"));
    // A character that needs two code units is not split at the cut.
    EXPECT_TRUE(AddAlert(QString(99, 'y') + QString::fromUtf8("\xF0\x9F\x8F\xA0") + "z"));
    const QList<AlertLine> lines = alerts();
    ASSERT_EQ(3, lines.size());
    EXPECT_EQ(AlertLine({"04/20/2025", "Roof inspection due"}), lines[0]);
    EXPECT_EQ(AlertLine({"01/02/2025", QString(100, 'x')}), lines[1]);
    EXPECT_EQ(QString(99, 'y'), lines[2].text);
}

// Triggered events.
class TriggeredEvents : public EventFiring {};

TEST_F(TriggeredEvents, MatchPartyTypeIdAndCategoryIgnoringCaseAndBlanks)
{
    const int id = addTriggeredEvent({{"TriggerTaxCategory", " Rent Payment "}});
    EXPECT_TRUE(RunTriggeredAutoEvents(1, m_tenant, "Rent Payment").isEmpty()); // an account, not the tenant
    EXPECT_TRUE(RunTriggeredAutoEvents(5, m_tenant + 1, "Rent Payment").isEmpty());
    EXPECT_TRUE(RunTriggeredAutoEvents(5, m_tenant, "Rent Deposit").isEmpty());
    EXPECT_TRUE(posted().isEmpty());

    EXPECT_TRUE(RunTriggeredAutoEvents(5, m_tenant, "  rent payment\t").isEmpty());
    EXPECT_EQ(QList<Posted>({{"04/20/2025", "10", "Rent receipt fee"}}), posted());
    EXPECT_EQ("04/20/2025", eventField(id, "LastRun").toString());

    RunTriggeredAutoEvents(5, m_tenant, "RENT PAYMENT"); // fires again on each posting
    EXPECT_EQ(2, posted().size());
}

TEST_F(TriggeredEvents, OnlyEnabledTriggeredEventsOfTheParty)
{
    addTriggeredEvent({{"Description", "Off"}, {"Enabled", false}});
    addTriggeredEvent({{"Description", "Owner's"}, {"TriggerType", 1}, {"TriggerID", m_owner}});
    addEvent({{"Description", "Scheduled"}, {"LastRun", "01/01/2025"}}); // never fired by a posting
    addTriggeredEvent({{"Description", "On"}});
    RunTriggeredAutoEvents(5, m_tenant, "Rent Payment");
    EXPECT_EQ(QList<Posted>({{"04/20/2025", "10", "On"}}), posted());
    RunTriggeredAutoEvents(1, m_owner, "rent payment");
    EXPECT_EQ(2, posted().size());
    EXPECT_EQ("Owner's", posted().value(1).description);
}

TEST_F(TriggeredEvents, FreeTextPartyFiresNothing)
{
    // An event whose party was never chosen watches nobody, not every party typed as free text.
    addTriggeredEvent({{"TriggerID", 0}});
    RunTriggeredAutoEvents(5, 0, "Rent Payment");
    EXPECT_TRUE(posted().isEmpty());
}

TEST_F(TriggeredEvents, FailingEventIsReportedAndTheOthersStillRun)
{
    const int broken = addTriggeredEvent({{"Description", "Refused"}, {"Amount", 13}});
    addTriggeredEvent({{"Description", "Fine"}});
    refuseInsertsWhere("Transactions", "NEW.Amount = 13");
    const SkippedRecords failed = RunTriggeredAutoEvents(5, m_tenant, "Rent Payment");
    ASSERT_EQ(1, failed.size());
    EXPECT_EQ(broken, failed[0].id);
    EXPECT_EQ(QList<Posted>({{"04/20/2025", "10", "Fine"}}), posted());
    EXPECT_TRUE(eventField(broken, "LastRun").toString().isEmpty());
}

TEST_F(TriggeredEvents, InsideAPaymentSaveTheyStandOrFallWithIt)
{
    addTriggeredEvent();
    NoticeRecorder log;
    {
        Transaction save;
        RunTriggeredAutoEvents(5, m_tenant, "Rent Payment");
        EXPECT_TRUE(log.notices.isEmpty()); // held until the save commits
        ASSERT_TRUE(save.commit());
    }
    EXPECT_EQ(QList<Notice>({{10, 1, 0}}), log.notices);
    EXPECT_EQ(1, posted().size());
    {
        Transaction save;
        RunTriggeredAutoEvents(5, m_tenant, "Rent Payment");
    } // the save failed: its events are taken back with it
    EXPECT_EQ(1, posted().size());
    EXPECT_EQ(1, log.notices.size());
}

} // namespace
