// Rent, subsidy and deposit payments stored headless on a small lease with the clock set: the
// transaction, its payment line, the links and releases, the due date moved on for each rent line
// paid, the triggered events and the notices, and a payment that fails part-way leaving every row
// as it was.
#include "LeaseTestBed.h"
#include "LogSums.h"

#include "Clock.h"
#include "Database.h"
#include "Deletion.h"
#include "LeasePosting.h"
#include "Preferences.h"
#include "PromptScript.h"
#include "RecordTypes.h"
#include "RentCharges.h"
#include "RentLog.h"
#include "RentPayment.h"

#include <random>

namespace {

class RentPaymentTest : public LeaseTest {
protected:
    void SetUp() override
    {
        LeaseTest::SetUp();
        Clock::setToday(d(2025, 4, 5));
        m_idBuilding = insertRow("Building", "IdBuilding", {{"Address", "12 Elm St"}});
        m_idUnit = addUnit(money("1000"), m_idBuilding);
        m_idAccount = insertRow("Account", "IdAccount", {{"AccountType", "Bank"}, {"Company", "Oak Savings"}});
        m_idLease = addLease({{"Option", true}, {"OptionCredit", money("25")}});
    }

    int charge(const QString& date, int lineClass, const QString& category, const char* amount, int flags,
               int idTransaction = 0)
    {
        int id = 0;
        EXPECT_TRUE(SaveRentLog(m_idLease, idTransaction, date, lineClass, category, money(amount),
                                category + " " + date, flags, id));
        return id;
    }
    // The three charges of the payment tests: two rent lines and a late fee.
    void threeCharges()
    {
        m_rent1 = charge("03/01/2025", 1, "Rent", "1000", 1);
        m_fee = charge("03/06/2025", 1, "Late Fee", "50.25", 0);
        m_rent2 = charge("04/01/2025", 1, "Rent", "1000", 1);
    }
    PaymentDetails details(const QString& type = "Rent Payment") const
    {
        PaymentDetails details;
        details.DateEffective = d(2025, 4, 5);
        details.CheckNum = "1041";
        details.Description = "  Rent Payment for Lindqvist  ";
        details.PaymentType = type;
        details.FromType = dbType::Tenant;
        details.FromId = m_idTenant;
        details.FromDesc = "Lindqvist, Maren";
        details.ToId = m_idAccount;
        details.ToDesc = "Oak Savings";
        return details;
    }
    int linkOf(int idRentLog) const
    {
        return db_GetResult("SELECT IdTransaction FROM RentLog WHERE IdRentLog = ?", {idRentLog}).toInt();
    }
    DbValue transField(int id, const QString& field) const
    {
        return db_GetResult("SELECT " + field + " FROM Transactions WHERE IdTransaction = ?", {id});
    }
    // Every row of the tables a payment touches, as text, to compare before and after.
    static QStringList snapshot()
    {
        QStringList rows;
        for (const char* table : {"Transactions", "RentLog", "Lease", "AutoEvent", "Alerts", "Configuration"}) {
            const RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            for (; rs && !rs->IsEOF(); rs->MoveNext()) {
                QStringList fields;
                for (int i = 0; i < rs->FieldCount(); ++i)
                    fields << rs->field(i).toString();
                rows << QString::fromLatin1(table) + ": " + fields.join('|');
            }
        }
        return rows;
    }
    int addTriggeredEvent(int triggerType, int triggerId, const QString& category)
    {
        return insertRow("AutoEvent", "IdAutoEvent",
                         {{"Description", "Rent received"}, {"Enabled", true}, {"EventType", 2},
                          {"TriggerType", triggerType}, {"TriggerID", triggerId},
                          {"TriggerTaxCategory", category}, {"EventAction", 1}, {"Alert", true},
                          {"DebitType", 1}, {"DebitID", m_idAccount}, {"CreditType", 1}, {"CreditID", 0},
                          {"Amount", money("12.5")}, {"TaxCategory", "Management Fee"}, {"IEN", 1}});
    }

    // A stored payment reopened with its charges and, with showPending, the pending ones too.
    RentPayment reopen(int id, int lineClass = 1, bool showPending = false)
    {
        RentPayment stored(id);
        stored.TakeStoredRow(m_idLease, lineClass);
        EXPECT_TRUE(stored.LoadCharges(showPending));
        return stored;
    }
    // The position in the payment's list of the charge with this id; 0 when it is not listed.
    static int positionOf(const RentPayment& payment, int idRentLog)
    {
        for (int p = 1; p <= payment.Charges().size(); ++p)
            if (payment.Charges()[p - 1].IdRentLog == idRentLog)
                return p;
        return 0;
    }
    void expectStoredBalancesAre(const char* rentDue)
    {
        EXPECT_EQ(BalancesText(LogSums(m_idLease)), BalancesText(StoredBalances(m_idLease)));
        EXPECT_EQ(money(rentDue), leaseField(m_idLease, "RentDue").toCurrency());
    }

    int m_idBuilding = 0;
    int m_idAccount = 0;
    int m_idLease = 0;
    int m_rent1 = 0, m_fee = 0, m_rent2 = 0;
};

TEST_F(RentPaymentTest, ThreeChargesTwoOfThemRentPaidTogether)
{
    threeCharges();
    RentPayment payment(0, m_idLease, 1, false);
    ASSERT_TRUE(payment.LoadCharges());
    ASSERT_EQ(3, payment.Charges().size());
    for (const PaymentCharge& c : payment.Charges())
        EXPECT_TRUE(c.Selected);
    EXPECT_EQ(money("2050.25"), payment.Total());

    NoticeRecorder heard;
    QString why;
    ASSERT_TRUE(payment.Submit(details(), &why)) << why.toStdString();
    const int id = payment.IdTransaction();
    ASSERT_NE(0, id);
    EXPECT_EQ(1, db_RecordCount("Transactions"));
    EXPECT_EQ(money("2050.25"), transField(id, "Amount").toCurrency());
    EXPECT_EQ("Rent Payment", transField(id, "TaxCategory").toString());
    EXPECT_EQ(1, transField(id, "Class").toInt());
    EXPECT_EQ(0, transField(id, "IEN").toInt());
    EXPECT_EQ(0, transField(id, "Flags").toInt());
    EXPECT_EQ("04/05/2025", transField(id, "DateEffective").toString());
    EXPECT_EQ("  Rent Payment for Lindqvist  ", transField(id, "Description").toString());
    EXPECT_EQ(m_idTenant, transField(id, "DebitId").toInt());
    EXPECT_EQ(5, transField(id, "DebitType").toInt());
    EXPECT_EQ(m_idAccount, transField(id, "CreditId").toInt());
    EXPECT_EQ(m_idTenant, transField(id, "IdTenant").toInt());
    EXPECT_EQ(m_idUnit, transField(id, "IdUnit").toInt());
    EXPECT_EQ(m_idBuilding, transField(id, "IdBuilding").toInt());
    EXPECT_EQ(m_idLease, transField(id, "IdLease").toInt());

    for (int c : {m_rent1, m_fee, m_rent2})
        EXPECT_EQ(id, linkOf(c));
    const QList<Line> all = lines(m_idLease);
    ASSERT_EQ(6, all.size());
    EXPECT_EQ((Line{"04/05/2025", 1, "Rent Payment", "-2050.25", "Rent Payment", 2}), all[3]);
    EXPECT_EQ(id, linkOf(payment.PaymentLine()));
    // Two rent lines paid: two intervals on, with the lease's option credit for each.
    EXPECT_EQ("05/01/2025", leaseField(m_idLease, "DateNextDue").toString());
    EXPECT_EQ((Line{"04/05/2025", 4, "Option Credit", "25", "Option Credit", 0}), all[4]);
    EXPECT_EQ(all[4], all[5]);
    EXPECT_EQ(m_idAccount, leaseField(m_idLease, "RentAccount").toInt());
    EXPECT_EQ((QList<Notice>{{10, 1, 0}, {2, 1, m_idLease}, {30, 1, 0}}), heard.notices);
}

TEST_F(RentPaymentTest, AnUntickedChargeStaysUnpaidAndLowersTheTotal)
{
    threeCharges();
    RentPayment payment(0, m_idLease, 1, false);
    ASSERT_TRUE(payment.LoadCharges());
    payment.SetSelected(2, false);
    EXPECT_EQ(money("2000"), payment.Total());
    ASSERT_TRUE(payment.Submit(details()));
    EXPECT_EQ(0, linkOf(m_fee));
    EXPECT_EQ(money("2000"), transField(payment.IdTransaction(), "Amount").toCurrency());
}

TEST_F(RentPaymentTest, CheckAndSelectByKind)
{
    threeCharges();
    RentPayment rent(0, m_idLease, 1, false);
    ASSERT_TRUE(rent.LoadCharges());
    rent.CheckCharges(true, true); // Check Rent
    EXPECT_EQ(money("2000"), rent.Total());
    rent.CheckCharges(false, true); // Check Other
    EXPECT_EQ(money("50.25"), rent.Total());
    rent.CheckCharges(false, false);
    EXPECT_EQ(Currency(), rent.Total());

    // No charge of a subsidy payment is a rent line: Check Rent clears them all.
    charge("03/01/2025", 2, "Rent Subsidy", "300", 0);
    RentPayment subsidy(0, m_idLease, 2, false);
    ASSERT_TRUE(subsidy.LoadCharges());
    ASSERT_EQ(1, subsidy.Charges().size());
    subsidy.CheckCharges(true, true);
    EXPECT_FALSE(subsidy.Charges()[0].Selected);
}

TEST_F(RentPaymentTest, ADepositPaymentBroughtUpToDate)
{
    charge("01/01/2025", 3, "Deposit", "500", 0);
    ASSERT_TRUE(db_Execute("UPDATE Lease SET RentAccount = 77 WHERE IdLease = ?", {m_idLease}));
    RentPayment payment(0, m_idLease, 3, true);
    ASSERT_TRUE(payment.LoadCharges());
    QString why;
    ASSERT_TRUE(payment.Submit(details("Deposit Payment"), &why)) << why.toStdString();
    EXPECT_EQ(2, transField(payment.IdTransaction(), "IEN").toInt());
    EXPECT_EQ("Deposit Payment", transField(payment.IdTransaction(), "TaxCategory").toString());
    EXPECT_EQ(77, leaseField(m_idLease, "RentAccount").toInt()) << "a deposit does not name the rent account";
    EXPECT_EQ("03/01/2025", leaseField(m_idLease, "DateNextDue").toString());
    // Brought up to date: the balances count the payment line.
    EXPECT_EQ(money("500"), leaseField(m_idLease, "DepositPaid").toCurrency());
    EXPECT_EQ(money("500"), leaseField(m_idLease, "DepositBalance").toCurrency());
    EXPECT_EQ(Currency(), leaseField(m_idLease, "DepositDue").toCurrency());
}

TEST_F(RentPaymentTest, APaymentFiresTheTriggeredEventsOfItsParties)
{
    threeCharges();
    const int event = addTriggeredEvent(5, m_idTenant, " rent payment ");
    addTriggeredEvent(1, m_idTenant, "Rent Payment"); // the tenant's id as an account: not this party
    RentPayment payment(0, m_idLease, 1, false);
    ASSERT_TRUE(payment.LoadCharges());
    NoticeRecorder heard;
    ASSERT_TRUE(payment.Submit(details()));
    EXPECT_EQ(2, db_RecordCount("Transactions"));
    EXPECT_EQ(money("12.5"), db_GetResult("SELECT Amount FROM Transactions WHERE CheckNum = 'AutoEvent'").toCurrency());
    EXPECT_EQ("04/05/2025",
              db_GetResult("SELECT LastRun FROM AutoEvent WHERE IdAutoEvent = ?", {event}).toString());
    EXPECT_EQ(1, db_RecordCount("Alerts"));
    EXPECT_EQ((QList<Notice>{{10, 1, 0}, {10, 1, 0}, {2, 1, m_idLease}, {30, 1, 0}}), heard.notices);
}

// Where the database refuses a write after the transaction row: the payment line, the links, the
// due date, the rent account.
TEST_F(RentPaymentTest, AFailureAfterTheTransactionWriteLeavesEveryRowAsItWas)
{
    const char* triggers[] = {"BEFORE INSERT ON RentLog WHEN NEW.Flags = 2",
                              "BEFORE UPDATE OF IdTransaction ON RentLog",
                              "BEFORE UPDATE OF DateNextDue ON Lease", "BEFORE UPDATE OF RentAccount ON Lease"};
    threeCharges();
    addTriggeredEvent(5, m_idTenant, "Rent Payment");
    for (const char* when : triggers) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(db_Execute(QStringLiteral("CREATE TRIGGER injected %1 BEGIN SELECT RAISE(ABORT, "
                                              "'injected failure'); END")
                                   .arg(when)))
            << db_LastError().toStdString();
        const QStringList before = snapshot();
        RentPayment payment(0, m_idLease, 1, true);
        ASSERT_TRUE(payment.LoadCharges());
        NoticeRecorder heard;
        QString why;
        EXPECT_FALSE(payment.Submit(details(), &why));
        EXPECT_TRUE(why.contains("injected failure")) << why.toStdString();
        EXPECT_EQ(before, snapshot());
        EXPECT_TRUE(heard.notices.isEmpty());
        EXPECT_EQ(0, payment.IdTransaction());
        EXPECT_FALSE(db_InTransaction());
        ASSERT_TRUE(db_Execute("DROP TRIGGER injected"));
    }
}

// A line deleted while the lease's balances cannot be stored is still gone: the screens hear of it
// and the reason is given. Several lines go together with their balances or not at all.
TEST_F(RentPaymentTest, ALineDeletedWhoseBalancesCannotBeStoredIsStillAnnounced)
{
    const bool confirmDelete = ConfirmDelete;
    ConfirmDelete = false;
    threeCharges();
    ASSERT_TRUE(db_Execute("CREATE TRIGGER injected BEFORE UPDATE OF RentDue ON Lease BEGIN SELECT RAISE(ABORT, "
                           "'injected failure'); END"));
    {
        NoticeRecorder heard;
        QString why;
        EXPECT_FALSE(DeleteRentLogLines(m_idLease, {m_fee, m_rent2}, &why));
        EXPECT_TRUE(why.contains("injected failure")) << why.toStdString();
        EXPECT_EQ(3, db_CountWhere("RentLog", "IdLease = ?", {m_idLease}));
        EXPECT_TRUE(heard.notices.isEmpty());
    }
    NoticeRecorder heard;
    QString why;
    EXPECT_TRUE(DeleteRentLogLine(m_idLease, m_fee, &why));
    EXPECT_TRUE(why.contains("injected failure")) << why.toStdString();
    EXPECT_EQ(0, db_CountWhere("RentLog", "IdRentLog = ?", {m_fee}));
    EXPECT_EQ((QList<Notice>{{30, 1, 0}}), heard.notices);
    ConfirmDelete = confirmDelete;
}

TEST_F(RentPaymentTest, AStoredPaymentReopenedLinksAndReleases)
{
    threeCharges();
    RentPayment first(0, m_idLease, 1, false);
    ASSERT_TRUE(first.LoadCharges());
    first.SetSelected(3, false); // April's rent stays pending
    ASSERT_TRUE(first.Submit(details()));
    const int id = first.IdTransaction();
    const QString dueAfterFirst = leaseField(m_idLease, "DateNextDue").toString();

    RentPayment stored(id);
    stored.TakeStoredRow(m_idLease, 1);
    ASSERT_TRUE(stored.LoadCharges(false));
    ASSERT_EQ(2, stored.Charges().size()) << "its own charges, not its payment line";
    EXPECT_EQ(first.PaymentLine(), stored.PaymentLine());
    ASSERT_TRUE(stored.LoadCharges(true));
    ASSERT_EQ(3, stored.Charges().size());
    EXPECT_FALSE(stored.Charges()[2].Selected);
    stored.SetSelected(3, true);  // now pays April's rent
    stored.SetSelected(2, false); // and no longer the late fee
    ASSERT_TRUE(stored.Submit(details()));
    EXPECT_EQ(id, linkOf(m_rent2));
    EXPECT_EQ(0, linkOf(m_fee));
    EXPECT_EQ("04/01/2025", dueAfterFirst);
    EXPECT_EQ("05/01/2025", leaseField(m_idLease, "DateNextDue").toString())
        << "April's rent taken on moves the due date on; the late fee released moves none";
    EXPECT_EQ(money("2000"), transField(id, "Amount").toCurrency());
    EXPECT_EQ(1, db_RecordCount("Transactions"));
    const RecordsetPtr line = db_OpenRecordset("SELECT * FROM RentLog WHERE IdRentLog = ?", {stored.PaymentLine()});
    EXPECT_EQ(money("-2000"), line->field("Amount").toCurrency());
    EXPECT_EQ("Rent Payment for Lindqvist", line->field("Description").toString());
}

TEST_F(RentPaymentTest, AStoredPaymentWithoutItsLineGetsOne)
{
    charge("01/01/2025", 3, "Deposit", "500", 0);
    RentPayment first(0, m_idLease, 3, false);
    ASSERT_TRUE(first.LoadCharges());
    first.CheckCharges(false, false); // stored with nothing ticked: no payment line
    ASSERT_TRUE(first.Submit(details("Deposit Payment")));
    EXPECT_EQ(0, first.PaymentLine());

    RentPayment stored(first.IdTransaction());
    stored.TakeStoredRow(m_idLease, 3);
    ASSERT_TRUE(stored.LoadCharges(true));
    ASSERT_EQ(1, stored.Charges().size());
    stored.SetSelected(1, true);
    ASSERT_TRUE(stored.Submit(details("Deposit Payment")));
    ASSERT_NE(0, stored.PaymentLine());
    ASSERT_TRUE(PostLeaseChargesById(m_idLease, false, false));
    EXPECT_EQ(money("500"), leaseField(m_idLease, "DepositPaid").toCurrency());
    EXPECT_EQ(Currency(), leaseField(m_idLease, "DepositDue").toCurrency());
}

TEST_F(RentPaymentTest, ASubsidyPaidByAnAgencyKeepsTheLeasesTenant)
{
    charge("03/01/2025", 2, "Rent Subsidy", "300", 0);
    const std::optional<LeasePaymentStart> start = RentPayment::ReadLeaseStart(m_idLease, 2);
    ASSERT_TRUE(start);
    EXPECT_EQ("Rent Subsidy Payment for Lindqvist, 12 Elm St 2B", start->Description);
    EXPECT_EQ(1, start->FromType) << "a Null SubsidyType is an account";
    EXPECT_FALSE(start->FromId);

    RentPayment payment(0, m_idLease, 2, false);
    ASSERT_TRUE(payment.LoadCharges());
    PaymentDetails agency = details("Rent Subsidy Payment");
    agency.FromType = dbType::Account;
    agency.FromId = m_idAccount;
    ASSERT_TRUE(payment.Submit(agency));
    EXPECT_EQ(m_idAccount, transField(payment.IdTransaction(), "DebitId").toInt());
    EXPECT_EQ(m_idTenant, transField(payment.IdTransaction(), "IdTenant").toInt());
}

TEST_F(RentPaymentTest, AChargePaidElsewhereMeanwhileStopsThePayment)
{
    threeCharges();
    RentPayment payment(0, m_idLease, 1, false);
    ASSERT_TRUE(payment.LoadCharges());
    ASSERT_TRUE(db_Execute("UPDATE RentLog SET IdTransaction = 999 WHERE IdRentLog = ?", {m_fee}));
    const QStringList before = snapshot();
    QString why;
    EXPECT_FALSE(payment.Submit(details(), &why));
    EXPECT_TRUE(why.contains("paid by another payment")) << why.toStdString();
    EXPECT_EQ(before, snapshot());
}

TEST_F(RentPaymentTest, PaymentTypesByClass)
{
    const auto texts = [](int c) {
        QStringList list;
        for (const PaymentType& t : RentPayment::LoadPaymentTypes(c))
            list << t.text + "=" + QString::number(t.data);
        return list;
    };
    EXPECT_EQ(QStringList({"Rent Payment=1", "Partial Rent Payment=1"}), texts(1));
    EXPECT_EQ(QStringList({"Rent Subsidy Payment=2"}), texts(2));
    EXPECT_EQ(QStringList({"Deposit Payment=3"}), texts(3));
    EXPECT_EQ(texts(1), texts(0));
}

// No posting run between the writes: each one stores the sums of the log it leaves.
TEST_F(RentPaymentTest, EveryPaymentSplitChargeAndReleaseStoresTheBalancesItsLogSums)
{
    threeCharges();
    const int deposit = charge("01/01/2025", 3, "Deposit", "500", 0);
    ASSERT_TRUE(StoreLeaseBalances(m_idLease));
    expectStoredBalancesAre("2050.25");
    EXPECT_EQ(money("500"), leaseField(m_idLease, "DepositDue").toCurrency());

    // April's rent split to be paid in part: 600 now, 400 deferred.
    std::optional<RentSplit> split = RentSplit::Load(m_rent2);
    split->AutoCalc = true;
    ASSERT_TRUE(split->SaveSplit({d(2025, 4, 1), "Rent", money("600"), "Rent due 04/01/2025", true},
                                 {d(2025, 4, 1), "Deferred Rent", Currency(), "Deferred rent", false}));
    expectStoredBalancesAre("2050.25");
    const int deferred = db_GetResult("SELECT IdRentLog FROM RentLog WHERE Category = 'Deferred Rent'").toInt();

    // A full payment of March with its fee.
    RentPayment full(0, m_idLease, 1, false);
    ASSERT_TRUE(full.LoadCharges());
    full.CheckCharges(false, false);
    full.SetSelected(positionOf(full, m_rent1), true);
    full.SetSelected(positionOf(full, m_fee), true);
    QString why;
    ASSERT_TRUE(full.Submit(details(), &why)) << why.toStdString();
    expectStoredBalancesAre("1000");

    // The partial payment of April: its first part, the deferred rest left open.
    RentPayment partial(0, m_idLease, 1, false);
    ASSERT_TRUE(partial.LoadCharges());
    partial.SetSelected(positionOf(partial, deferred), false);
    ASSERT_TRUE(partial.Submit(details("Partial Rent Payment"), &why)) << why.toStdString();
    expectStoredBalancesAre("400");

    // The deposit paid.
    RentPayment depositPayment(0, m_idLease, 3, false);
    ASSERT_TRUE(depositPayment.LoadCharges());
    ASSERT_TRUE(depositPayment.Submit(details("Deposit Payment"), &why)) << why.toStdString();
    expectStoredBalancesAre("400");
    EXPECT_EQ(depositPayment.IdTransaction(), linkOf(deposit));
    EXPECT_EQ(money("500"), leaseField(m_idLease, "DepositBalance").toCurrency());
    EXPECT_EQ(Currency(), leaseField(m_idLease, "DepositDue").toCurrency());

    // The fee released from the full payment, then a charge added by hand.
    RentPayment reopened = reopen(full.IdTransaction());
    reopened.SetSelected(positionOf(reopened, m_fee), false);
    ASSERT_TRUE(reopened.Submit(details(), &why)) << why.toStdString();
    expectStoredBalancesAre("450.25");
    RentLogCharge utilities = NewRentLogCharge(m_idLease, 1);
    utilities.Amount = money("35.10");
    ASSERT_TRUE(SaveRentLogCharge(utilities, &why)) << why.toStdString();
    expectStoredBalancesAre("485.35");
}

TEST_F(RentPaymentTest, AReleasedRentLineMovesTheDueDateBackAndPayingItAgainMovesItOnOnce)
{
    struct Case {
        const char* due; // the lease's next due date and the rent line's day
        const char* after;
    } cases[] = {{"03/01/2025", "04/01/2025"}, {"01/31/2025", "02/28/2025"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due);
        ASSERT_TRUE(db_Execute("DELETE FROM RentLog"));
        ASSERT_TRUE(db_Execute("UPDATE Lease SET DateNextDue = ?, RentStatus = 'Late' WHERE IdLease = ?",
                               {QString(c.due), m_idLease}));
        const int rent = charge(c.due, 1, "Rent", "1000", 1);
        RentPayment payment(0, m_idLease, 1, false);
        ASSERT_TRUE(payment.LoadCharges());
        ASSERT_TRUE(payment.Submit(details()));
        EXPECT_EQ(c.after, leaseField(m_idLease, "DateNextDue").toString());
        EXPECT_EQ(money("25"), leaseField(m_idLease, "OptionBalance").toCurrency());

        // Unticked on the stored payment: the month is open again, its option credit taken back,
        // and the rent graded from the due date it returned to (04/05 is past it).
        RentPayment stored = reopen(payment.IdTransaction());
        stored.SetSelected(positionOf(stored, rent), false);
        QString why;
        ASSERT_TRUE(stored.Submit(details(), &why)) << why.toStdString();
        EXPECT_EQ(0, linkOf(rent));
        EXPECT_EQ(c.due, leaseField(m_idLease, "DateNextDue").toString()) << "back to the line's own day";
        EXPECT_EQ(Currency(), leaseField(m_idLease, "OptionBalance").toCurrency());
        EXPECT_NE("OK", leaseField(m_idLease, "RentStatus").toString());
        expectStoredBalancesAre("1000");

        // Paid again by a new payment: on by one interval, not two.
        RentPayment again(0, m_idLease, 1, false);
        ASSERT_TRUE(again.LoadCharges());
        ASSERT_EQ(1, again.Charges().size());
        ASSERT_TRUE(again.Submit(details()));
        EXPECT_EQ(c.after, leaseField(m_idLease, "DateNextDue").toString());
        EXPECT_EQ(money("25"), leaseField(m_idLease, "OptionBalance").toCurrency());
        expectStoredBalancesAre("0");
        ASSERT_TRUE(db_Execute("DELETE FROM Transactions"));
    }
}

// A payment deleted from any list goes through the shared removal cascade: whether its lines go
// with it or show as unpaid again, each scheduled rent line it paid moves the due date back, its
// option credit is taken back, and the stored balances are those its rent log now sums to.
TEST_F(RentPaymentTest, ADeletedPaymentPutsTheLeaseBackWithItsLinesKeptOrRemoved)
{
    struct Case {
        const char* name;
        bool withFee; // the late fee paid too, or left unticked
        LogLinesAnswer answer;
        const char* paidDue; // the due date the payment moved on to
        const char* rentDue; // after the deletion
    } cases[] = {
        {"full, kept", true, LogLinesAnswer::Keep, "05/01/2025", "2050.25"},
        {"full, removed", true, LogLinesAnswer::Remove, "05/01/2025", "0"},
        {"March's rent alone, kept", false, LogLinesAnswer::Keep, "04/01/2025", "2050.25"},
        {"March's rent alone, removed", false, LogLinesAnswer::Remove, "04/01/2025", "1050.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db_Execute("DELETE FROM RentLog"));
        ASSERT_TRUE(db_Execute("DELETE FROM Transactions"));
        ASSERT_TRUE(db_Execute("UPDATE Lease SET DateNextDue = '03/01/2025' WHERE IdLease = ?", {m_idLease}));
        threeCharges();
        ASSERT_TRUE(StoreLeaseBalances(m_idLease));
        const QString statusBefore = leaseField(m_idLease, "RentStatus").toString();

        RentPayment payment(0, m_idLease, 1, false);
        ASSERT_TRUE(payment.LoadCharges());
        payment.SetSelected(positionOf(payment, m_fee), c.withFee);
        payment.SetSelected(positionOf(payment, m_rent2), c.withFee);
        QString why;
        ASSERT_TRUE(payment.Submit(details(), &why)) << why.toStdString();
        ASSERT_EQ(c.paidDue, leaseField(m_idLease, "DateNextDue").toString());

        NoticeRecorder heard;
        ASSERT_TRUE(db_DeleteRecord(dbType::Transaction, payment.IdTransaction(), false, false, c.answer));
        EXPECT_EQ(0, db_RecordCount("Transactions"));
        EXPECT_EQ("03/01/2025", leaseField(m_idLease, "DateNextDue").toString());
        EXPECT_EQ(Currency(), leaseField(m_idLease, "OptionBalance").toCurrency())
            << "its option credit taken back";
        EXPECT_EQ(statusBefore, leaseField(m_idLease, "RentStatus").toString());
        expectStoredBalancesAre(c.rentDue);
        EXPECT_TRUE(heard.notices.contains(Notice{dbType::Lease, 1, m_idLease}));
    }
}

TEST_F(RentPaymentTest, ADeletedDepositPaymentOpensTheDepositAgain)
{
    const int deposit = charge("01/01/2025", 3, "Deposit", "500", 0);
    ASSERT_TRUE(StoreLeaseBalances(m_idLease));
    RentPayment payment(0, m_idLease, 3, false);
    ASSERT_TRUE(payment.LoadCharges());
    ASSERT_TRUE(payment.Submit(details("Deposit Payment")));
    ASSERT_EQ(money("500"), leaseField(m_idLease, "DepositPaid").toCurrency());

    ASSERT_TRUE(
        db_DeleteRecord(dbType::Transaction, payment.IdTransaction(), false, true, LogLinesAnswer::Keep));
    EXPECT_EQ(0, linkOf(deposit));
    EXPECT_EQ("03/01/2025", leaseField(m_idLease, "DateNextDue").toString()) << "a deposit moves no due date";
    expectStoredBalancesAre("0");
    EXPECT_EQ(money("500"), leaseField(m_idLease, "DepositDue").toCurrency());
    EXPECT_EQ(Currency(), leaseField(m_idLease, "DepositBalance").toCurrency());
}

// The lease cannot be put back (its due date is no date): the payment and its lines stay whole.
TEST_F(RentPaymentTest, ADeletionThatCannotPutTheLeaseBackChangesNothing)
{
    threeCharges();
    RentPayment payment(0, m_idLease, 1, false);
    ASSERT_TRUE(payment.LoadCharges());
    ASSERT_TRUE(payment.Submit(details()));
    ASSERT_TRUE(db_Execute("UPDATE Lease SET DateNextDue = 'soon' WHERE IdLease = ?", {m_idLease}));
    const QStringList before = snapshot();
    PromptScript prompts;
    EXPECT_FALSE(
        db_DeleteRecord(dbType::Transaction, payment.IdTransaction(), false, false, LogLinesAnswer::Keep));
    EXPECT_EQ(before, snapshot());
    ASSERT_EQ(1, prompts.requests.size());
    EXPECT_EQ("Delete Failed", prompts.requests[0].title);
}

// Random runs through the payment services, a few dozen steps for each fixed seed: days posted,
// charges added, edited and deleted by hand, rent and deposit payments of one or several charges,
// charges released from a stored payment and paid again, payments deleted with their lines kept
// or removed. After every step the balances stored on the lease are those its rent log sums to.
TEST_F(RentPaymentTest, RandomPaymentsReleasesAndDeletionsKeepTheStoredBalancesOnTheLogSums)
{
    const bool confirmDelete = ConfirmDelete;
    ConfirmDelete = false;
    for (const unsigned seed : {3u, 46u, 59u, 2025u}) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(db_Execute("DELETE FROM RentLog"));
        ASSERT_TRUE(db_Execute("DELETE FROM Transactions"));
        ASSERT_TRUE(db_Execute("UPDATE Lease SET DateNextDue = '03/01/2025', DateUpdated = '02/27/2025', "
                               "OneTimeFee = 35, OneTimeDays = 5 WHERE IdLease = ?",
                               {m_idLease}));
        Clock::setToday(d(2025, 2, 27));
        charge("01/01/2025", 3, "Damage Deposit", "600", 0);
        ASSERT_TRUE(StoreLeaseBalances(m_idLease));
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
        const auto ids = [](const QString& sql, const DbParams& params) {
            QList<int> found;
            RecordsetPtr rs = db_OpenRecordset(sql, params);
            for (; rs && !rs->IsEOF(); rs->MoveNext())
                found << rs->field(0).toInt();
            return found;
        };
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            QString why;
            const QList<int> payments = ids("SELECT IdTransaction FROM Transactions WHERE Class IN (1, 3)", {});
            const QList<int> unpaid =
                ids("SELECT IdRentLog FROM RentLog WHERE IdLease = ? AND IdTransaction = 0 AND Flags <> 2", {m_idLease});
            const int lineClass = pick(4) == 0 ? 3 : 1;
            switch (pick(7)) {
            case 0: // days pass
                ASSERT_TRUE(postOn(Clock::today().addDays(1 + pick(20)), m_idLease, false, false, &why))
                    << why.toStdString();
                break;
            case 1: { // a charge added by hand, or one edited
                RentLogCharge c = NewRentLogCharge(m_idLease, lineClass);
                if (!unpaid.isEmpty() && pick(2) == 0)
                    c = *LoadRentLogCharge(unpaid[pick(unpaid.size())]);
                c.Amount = Currency::fromRaw((1 + pick(40000)) * 25);
                ASSERT_TRUE(SaveRentLogCharge(c, &why)) << why.toStdString();
                break;
            }
            case 2: // an unpaid line deleted from a list, one or several
                if (unpaid.isEmpty())
                    break;
                if (pick(2) == 0)
                    ASSERT_TRUE(DeleteRentLogLine(m_idLease, unpaid[pick(unpaid.size())], &why) && why.isEmpty())
                        << why.toStdString();
                else
                    ASSERT_TRUE(DeleteRentLogLines(m_idLease, unpaid.mid(pick(unpaid.size())), &why)) << why.toStdString();
                break;
            case 3:
            case 4: { // a payment of some of the charges of a class
                RentPayment payment(0, m_idLease, lineClass, pick(2) == 0);
                ASSERT_TRUE(payment.LoadCharges());
                for (int p = 1; p <= payment.Charges().size(); ++p)
                    payment.SetSelected(p, pick(3) != 0);
                if (payment.Total() == Currency() && payment.Charges().isEmpty())
                    break;
                ASSERT_TRUE(payment.Submit(details(lineClass == 3 ? "Deposit Payment" : "Rent Payment"), &why))
                    << why.toStdString();
                break;
            }
            case 5: { // a stored payment: a charge released, or a pending one taken in
                if (payments.isEmpty())
                    break;
                const int id = payments[pick(payments.size())];
                const int cls = db_GetResult("SELECT Class FROM Transactions WHERE IdTransaction = ?", {id}).toInt();
                RentPayment stored = reopen(id, cls, true);
                if (stored.Charges().isEmpty())
                    break;
                const int p = 1 + pick(stored.Charges().size());
                stored.SetSelected(p, !stored.Charges()[p - 1].Selected);
                ASSERT_TRUE(stored.Submit(details(cls == 3 ? "Deposit Payment" : "Rent Payment"), &why))
                    << why.toStdString();
                break;
            }
            default: // a payment deleted
                if (payments.isEmpty())
                    break;
                ASSERT_TRUE(db_DeleteRecord(dbType::Transaction, payments[pick(payments.size())], false, true,
                                            pick(2) == 0 ? LogLinesAnswer::Keep : LogLinesAnswer::Remove));
                break;
            }
            EXPECT_EQ(BalancesText(LogSums(m_idLease)), BalancesText(StoredBalances(m_idLease)));
        }
    }
    ConfirmDelete = confirmDelete;
}

// Kept as it is: whoever pays, the lease's tenant is the transaction's tenant, so the tenant's
// ledger shows every payment of its rent.
TEST_F(RentPaymentTest, ARentPaymentByAnAccountOrWithNoPayerNamesTheLeasesTenant)
{
    for (int fromType : {int(dbType::Account), 0}) {
        SCOPED_TRACE(fromType);
        charge("03/01/2025", 1, "Rent", "1000", 1);
        RentPayment payment(0, m_idLease, 1, false);
        ASSERT_TRUE(payment.LoadCharges());
        PaymentDetails paid = details();
        paid.FromType = fromType;
        paid.FromId = fromType == 0 ? 0 : m_idAccount;
        ASSERT_TRUE(payment.Submit(paid));
        EXPECT_EQ(m_idTenant, transField(payment.IdTransaction(), "IdTenant").toInt());
    }
}

} // namespace
