#include "DeleteFixture.h"

#include "Database.h"
#include "Deletion.h"
#include "Preferences.h"
#include "RecordTypes.h"

using namespace fixture;
using Changes = std::set<std::string>;
using Notices = QList<Notice>;

namespace {
struct DeleteCase {
    const char* name;
    int type;
    int id;
    LogLinesAnswer logLines;
    Changes changes;
    Notices notices;
    const char* failOn; // a table whose deletes, made to fail, must undo everything
};

// What deleting each kind of record does to the fixture: the rows removed, the references
// cleared, and the notices in the order they go out.
const std::vector<DeleteCase>& deleteCases()
{
    static const std::vector<DeleteCase> cases = {
        {"OwnerAccount",
         dbType::Account,
         Owner1,
         LogLinesAnswer::Ask,
         {"-OwnerLink 401", "-OwnerLink 402", "~OwnerLink 431 IsPrimary=True", "-FileObject 5401",
          "~AutoEvent 800 DebitID=0", "~Transactions 600 CreditId=0", "~Transactions 610 DebitId=0",
          "~Transactions 620 DebitId=0", "-Account 400", "-FileObject 5400"},
         {{15, 2, 0}, {1, 1, 0}},
         "Account"},
        {"ManagerAccount",
         dbType::Account,
         Manager1,
         LogLinesAnswer::Ask,
         {"-ManagerLink 411", "-FileObject 5411", "-Account 410", "-FileObject 5410"},
         {{18, 2, 0}, {1, 1, 0}},
         "FileObject"},
        {"RunningLease",
         dbType::Lease,
         Lease1,
         LogLinesAnswer::Ask,
         {"~AutoEvent 800 IdLease=0", "~Unit 101 Status=Avaliable", "~Tenant 500 Status=Archived",
          "-RentLog 511", "-Lease 510", "-FileObject 5510"},
         {{29, 1, 0}, {5, 1, 0}, {2, 1, 0}},
         "FileObject"},
        {"ExpiredLease", dbType::Lease, Lease2, LogLinesAnswer::Ask, {"-Lease 540"}, {{2, 1, 0}}, "Lease"},
        {"Mortgage",
         dbType::Mortgage,
         Mortgage1,
         LogLinesAnswer::Ask,
         {"~AutoEvent 800 IdMortgage=0", "-MortgageLog 701", "-Mortgage 700", "-FileObject 5700"},
         {{3, 1, 0}},
         "Mortgage"},
        {"AlertHasOnlyItsFiles",
         dbType::Alert,
         Alert4,
         LogLinesAnswer::Ask,
         {"-FileObject 6040"},
         {{4, 1, 0}},
         "FileObject"},
        {"TenantWithLease",
         dbType::Tenant,
         Tenant1,
         LogLinesAnswer::Ask,
         {"~AutoEvent 800 IdLease=0", "~AutoEvent 800 IdTenant=0", "~AutoEvent 800 CreditID=0",
          "~Unit 101 Status=Avaliable", "-RentLog 511", "-Lease 510", "-FileObject 5510",
          "~Transactions 600 DebitId=0", "-Incident 520", "-Tenant 500", "-FileObject 5500"},
         {{29, 1, 0}, {5, 1, 0}, {2, 2, 0}, {5, 1, 0}},
         "Tenant"},
        {"WorkOrder",
         dbType::WorkOrder,
         WorkOrder1,
         LogLinesAnswer::Ask,
         {"~AutoEvent 800 IdWorkOrder=0", "-WOItem 901", "-WorkOrder 900", "-FileObject 5900"},
         {{6, 1, 0}},
         "FileObject"},
        {"Incident",
         dbType::Incident,
         Incident1,
         LogLinesAnswer::Ask,
         {"-Incident 520", "-FileObject 5520"},
         {{7, 1, 0}},
         "FileObject"},
        {"Appliance",
         dbType::Appliance,
         Appliance1,
         LogLinesAnswer::Ask,
         {"~SvcContract 960 IdAppliance=0", "~WorkOrder 900 IdAppliance=0", "-Appliance 950",
          "-FileObject 5950"},
         {{8, 1, 0}},
         "Appliance"},
        {"Room",
         dbType::Room,
         Room1,
         LogLinesAnswer::Ask,
         {"-Room 970", "-FileObject 5970"},
         {{9, 1, 0}},
         "FileObject"},
        {"RentPaymentKeepingCharges",
         dbType::Transaction,
         RentTrans,
         LogLinesAnswer::Keep,
         {"-RentLog 513", "~RentLog 512 IdTransaction=0", "-Transactions 600", "-FileObject 5600"},
         {{10, 1, 0}},
         "FileObject"},
        {"RentPaymentWithCharges",
         dbType::Transaction,
         RentTrans,
         LogLinesAnswer::Remove,
         {"-RentLog 512", "-RentLog 513", "-Transactions 600", "-FileObject 5600"},
         {{10, 1, 0}},
         "Transactions"},
        {"MortgagePaymentKeepingCharges",
         dbType::Transaction,
         MortgageTrans,
         LogLinesAnswer::Keep,
         {"-MortgageLog 703", "~MortgageLog 702 IdTransaction=0", "-Transactions 620"},
         {{10, 1, 0}},
         "Transactions"},
        {"MortgagePaymentWithCharges",
         dbType::Transaction,
         MortgageTrans,
         LogLinesAnswer::Remove,
         {"-MortgageLog 702", "-MortgageLog 703", "-Transactions 620"},
         {{10, 1, 0}},
         "Transactions"},
        {"PlainTransaction",
         dbType::Transaction,
         PlainTrans,
         LogLinesAnswer::Ask,
         {"-Transactions 610", "-FileObject 5610"},
         {{10, 1, 0}},
         "FileObject"},
        {"Mileage",
         dbType::Mileage,
         Mileage1,
         LogLinesAnswer::Ask,
         {"-Mileage 1000", "-FileObject 6000"},
         {{12, 1, 0}},
         "FileObject"},
        {"PrimaryOwnerLink",
         dbType::Owner,
         OwnerLink1,
         LogLinesAnswer::Ask,
         {"-OwnerLink 401", "~OwnerLink 431 IsPrimary=True", "-FileObject 5401"},
         {{15, 1, 0}},
         "FileObject"},
        {"OtherOwnerLink",
         dbType::Owner,
         OwnerLink3,
         LogLinesAnswer::Ask,
         {"-OwnerLink 431"},
         {{15, 1, 0}},
         "OwnerLink"},
        {"ManagerLink",
         dbType::Manager,
         ManagerLink1,
         LogLinesAnswer::Ask,
         {"-ManagerLink 411", "-FileObject 5411"},
         {{18, 1, 0}},
         "FileObject"},
        {"AutoEvent",
         dbType::AutoEvent,
         AutoEvent1,
         LogLinesAnswer::Ask,
         {"-AutoEvent 800", "-FileObject 5800"},
         {{19, 1, 0}},
         "FileObject"},
        {"Content",
         dbType::Content,
         Content1,
         LogLinesAnswer::Ask,
         {"-Content 980", "-FileObject 5980"},
         {{20, 1, 0}},
         "FileObject"},
        {"ServiceContract",
         dbType::ServiceContract,
         SvcContract1,
         LogLinesAnswer::Ask,
         {"-SvcContract 960", "-FileObject 5960"},
         {{22, 1, 0}},
         "FileObject"},
        {"MortgageCharge",
         dbType::MortgageLog,
         MtgUnpaid,
         LogLinesAnswer::Ask,
         {"-MortgageLog 701", "-FileObject 5701"},
         {{23, 1, 0}},
         "FileObject"},
        {"WorkOrderHistory",
         dbType::WorkOrderHistory,
         WOItem1,
         LogLinesAnswer::Ask,
         {"-WOItem 901", "-FileObject 5901"},
         {{25, 1, 0}},
         "FileObject"},
        {"FileLink",
         dbType::FileObject,
         5000 + Lease1,
         LogLinesAnswer::Ask,
         {"-FileObject 5510"},
         {{26, 1, 0}},
         "FileObject"},
        {"Document",
         dbType::Document,
         Doc1,
         LogLinesAnswer::Ask,
         {"-Doc 1010", "-FileObject 6010"},
         {{27, 1, 0}},
         "FileObject"},
        {"BuildingWithUnits",
         dbType::Building,
         Building1,
         LogLinesAnswer::Ask,
         {"~AutoEvent 800 IdLease=0",
          "~AutoEvent 800 IdUnit=0",
          "~AutoEvent 800 IdBuilding=0",
          "~Tenant 500 Status=Archived",
          "-RentLog 511",
          "-Lease 510",
          "-FileObject 5510",
          "-Deposit 991",
          "-Room 970",
          "-Appliance 950",
          "-Content 980",
          "-StatusLog 101",
          "-Unit 101",
          "-Unit 102",
          "-FileObject 5101",
          "-OwnerLink 401",
          "-OwnerLink 431",
          "-OwnerLink 432",
          "-ManagerLink 411",
          "-SvcContract 960",
          "-Deposit 990",
          "-Building 100",
          "-FileObject 5100"},
         {{29, 1, 0}, {5, 1, 0}, {2, 2, 0}, {29, 2, 0}, {22, 1, 0}, {28, 1, 0}},
         "Building"},
        {"OneOfTwoUnits",
         dbType::Unit,
         Unit1,
         LogLinesAnswer::Ask,
         {"~AutoEvent 800 IdLease=0", "~AutoEvent 800 IdUnit=0", "~Tenant 500 Status=Archived",
          "-RentLog 511", "-Lease 510", "-FileObject 5510", "-Deposit 991", "-Room 970", "-Appliance 950",
          "-Content 980", "-StatusLog 101", "-Unit 101", "-FileObject 5101"},
         {{29, 1, 0}, {5, 1, 0}, {2, 2, 0}, {22, 1, 0}, {29, 1, 0}},
         "StatusLog"},
        {"LastUnitOfBuilding",
         dbType::Unit,
         Unit3,
         LogLinesAnswer::Ask,
         {"-Lease 540", "-OwnerLink 402", "-Building 200", "-FileObject 5200", "-Unit 201",
          "-FileObject 5201"},
         {{2, 2, 0}, {22, 1, 0}, {28, 1, 0}, {22, 1, 0}, {29, 1, 0}},
         "Unit"},
        {"UnclaimedUnit",
         dbType::Unit,
         LoneUnit,
         LogLinesAnswer::Ask,
         {"-Unit 300"},
         {{22, 1, 0}, {29, 1, 0}},
         "Unit"},
        {"RentCharge",
         dbType::RentLog,
         RentUnpaid,
         LogLinesAnswer::Ask,
         {"-RentLog 511", "-FileObject 5511"},
         {{30, 1, 0}},
         "FileObject"},
        {"Analysis",
         dbType::Analysis,
         Analysis1,
         LogLinesAnswer::Ask,
         {"-Analysis 1020", "-FileObject 6020"},
         {{71, 1, 0}},
         "FileObject"},
        {"NoteAnalysis",
         dbType::DiscNote,
         DiscNote1,
         LogLinesAnswer::Ask,
         {"-DiscNote 1030", "-FileObject 6030"},
         {{73, 1, 0}},
         "FileObject"},
    };
    return cases;
}

class DeleteEachKind : public DeleteFixture, public ::testing::WithParamInterface<DeleteCase> {};
} // namespace

TEST_P(DeleteEachKind, RemovesExactlyItsRowsAndSendsItsNotices)
{
    const DeleteCase& c = GetParam();
    const Snapshot before = snapshot();
    NoticeRecorder screen;
    DeletePrompts prompts;

    EXPECT_TRUE(db_DeleteRecord(c.type, c.id, false, false, c.logLines));

    EXPECT_EQ(changesSince(before), c.changes);
    EXPECT_EQ(screen.notices, c.notices);
    EXPECT_TRUE(prompts.requests.isEmpty());
    EXPECT_FALSE(db_InTransaction());
}

TEST_P(DeleteEachKind, QuietSendsOnlyTheStatusNotices)
{
    const DeleteCase& c = GetParam();
    const Snapshot before = snapshot();
    NoticeRecorder screen;

    EXPECT_TRUE(db_DeleteRecord(c.type, c.id, false, true, c.logLines));

    EXPECT_EQ(changesSince(before), c.changes);
    // Only the unit and tenant status notices of a removed running lease remain: they come from
    // the status setters, which always send theirs.
    Notices statusOnly;
    if (!c.notices.empty() && c.notices.front() == Notice{29, 1, 0} &&
        (c.type == dbType::Lease || c.type == dbType::Tenant || c.type == dbType::Building ||
         c.type == dbType::Unit))
        statusOnly = {{29, 1, 0}, {5, 1, 0}};
    EXPECT_EQ(screen.notices, statusOnly);
}

TEST_P(DeleteEachKind, AFailureHalfWayLeavesEveryRowInPlace)
{
    const DeleteCase& c = GetParam();
    failDeletesOn(QString::fromLatin1(c.failOn));
    const Snapshot before = snapshot();
    NoticeRecorder screen;
    DeletePrompts prompts;

    EXPECT_FALSE(db_DeleteRecord(c.type, c.id, false, false, c.logLines));

    EXPECT_EQ(changesSince(before), Changes{});
    EXPECT_TRUE(screen.notices.empty());
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].title, QStringLiteral("Delete Failed"));
    EXPECT_TRUE(prompts.requests[0].text.contains(QStringLiteral("injected failure")));
    EXPECT_FALSE(db_InTransaction());
}

INSTANTIATE_TEST_SUITE_P(Deletion, DeleteEachKind, ::testing::ValuesIn(deleteCases()),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
class DeletionTest : public DeleteFixture {};
} // namespace

TEST_F(DeletionTest, FailingStatusUpdateUndoesTheUnitStatusAndDropsItsNotice)
{
    ASSERT_TRUE(db_Execute("CREATE TRIGGER fail_tenant BEFORE UPDATE ON Tenant BEGIN "
                           "SELECT RAISE(ABORT, 'injected failure'); END"));
    const Snapshot before = snapshot();
    NoticeRecorder screen;
    DeletePrompts prompts;
    EXPECT_FALSE(db_DeleteRecord(dbType::Lease, Lease1, false, false));
    EXPECT_EQ(changesSince(before), Changes{});
    EXPECT_TRUE(screen.notices.empty());
}

TEST_F(DeletionTest, PaymentOfARemovedLeaseDropsItsOrphanedCharges)
{
    ASSERT_TRUE(db_DeleteRecord(dbType::Lease, Lease1, false, true));
    const Snapshot before = snapshot();
    DeletePrompts prompts({PromptAnswer::No});
    EXPECT_TRUE(db_DeleteRecord(dbType::Transaction, RentTrans, false, false));
    EXPECT_EQ(changesSince(before),
              (Changes{"-RentLog 512", "-RentLog 513", "-Transactions 600", "-FileObject 5600"}));
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].title, QStringLiteral("Confirm Removal"));
}

TEST_F(DeletionTest, EveryQuestionIsAskedBeforeTheTransactionBegins)
{
    DeletePrompts prompts({PromptAnswer::Yes, PromptAnswer::No});
    const Snapshot before = snapshot();
    EXPECT_TRUE(db_DeleteRecord(dbType::Transaction, RentTrans, true, false));
    EXPECT_EQ(
        prompts.texts(),
        (QStringList{"0.00, Smith, Jane Q to Ada Owner\n\nDelete selected transaction?",
                              "Do you want to remove associated rent items? If not, these items will no\n"
                              "longer be associated with any transaction and will now show up as unpaid."}));
    for (const bool open : prompts.inTransaction)
        EXPECT_FALSE(open);
    EXPECT_EQ(prompts.requests[0].title, QStringLiteral("Confirm Delete"));
    EXPECT_EQ(prompts.requests[1].title, QStringLiteral("Confirm Removal"));
    // No keeps the charges, now unpaid.
    EXPECT_EQ(changesSince(before), (Changes{"-RentLog 513", "~RentLog 512 IdTransaction=0",
                                             "-Transactions 600", "-FileObject 5600"}));
}

TEST_F(DeletionTest, MortgagePaymentAsksAboutMortgageItemsEvenWhenConfirmationIsOff)
{
    ConfirmDelete = false;
    DeletePrompts prompts({PromptAnswer::Yes});
    EXPECT_TRUE(db_DeleteRecord(dbType::Transaction, MortgageTrans, true, true));
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_TRUE(prompts.requests[0].text.startsWith(
        "Do you want to remove associated mortgage items? If not, these items will no\n"));
    EXPECT_EQ(db_CountWhere("MortgageLog", "IdTransaction = ?", {int(MortgageTrans)}), 0);
    EXPECT_EQ(db_CountWhere("MortgageLog", ""), 1);
}

// The hook of a payment's log hears what the payment had paid, read before its lines were
// touched, once the transaction row is gone and while the deletion's transaction is still open.
TEST_F(DeletionTest, APaymentsLogHookHearsWhatItPaidInsideTheDeletion)
{
    struct Case {
        const char* name;
        int idTransaction;
        int logType;
        LogLinesAnswer answer;
        int owner, paidLine;
    } cases[] = {
        {"rent, removed", RentTrans, dbType::RentLog, LogLinesAnswer::Remove, Lease1, RentPaid},
        {"mortgage, kept", MortgageTrans, dbType::MortgageLog, LogLinesAnswer::Keep, Mortgage1, MtgPaid},
    };
    for (const Case& c : cases) { // two payments of the one fixture, so each case starts whole
        SCOPED_TRACE(c.name);
        std::vector<DeletedPayment> heard;
        int transactionsLeft = -1;
        bool inTransaction = false;
        const PaymentDeletionHook previous =
            SetPaymentDeletionHook(c.logType, [&](const DeletedPayment& payment, QString*) {
                heard.push_back(payment);
                transactionsLeft = db_CountWhere("Transactions", "IdTransaction = ?", {c.idTransaction});
                inTransaction = db_InTransaction();
                return true;
            });
        EXPECT_TRUE(db_DeleteCascade(dbType::Transaction, c.idTransaction, true, c.answer));
        SetPaymentDeletionHook(c.logType, previous);
        ASSERT_EQ(1, heard.size());
        EXPECT_EQ(c.idTransaction, heard[0].IdTransaction);
        EXPECT_EQ(c.answer, heard[0].Answer);
        EXPECT_EQ(std::vector<int>{c.owner}, heard[0].Owners);
        ASSERT_EQ(1, heard[0].Lines.size()) << "its own payment line is not among them";
        EXPECT_EQ(c.paidLine, heard[0].Lines[0].IdLine);
        EXPECT_EQ(c.owner, heard[0].Lines[0].IdOwner);
        EXPECT_EQ(0, transactionsLeft);
        EXPECT_TRUE(inTransaction);
    }
}

TEST_F(DeletionTest, APaymentsLogHookThatFailsUndoesTheWholeDeletion)
{
    const PaymentDeletionHook previous =
        SetPaymentDeletionHook(dbType::RentLog, [](const DeletedPayment&, QString* why) {
            *why = QStringLiteral("the lease's due date is not a date");
            return false;
        });
    const Snapshot before = snapshot();
    DeletePrompts prompts;
    EXPECT_FALSE(db_DeleteCascade(dbType::Transaction, RentTrans, false, LogLinesAnswer::Remove));
    SetPaymentDeletionHook(dbType::RentLog, previous);
    EXPECT_EQ(changesSince(before), Changes{});
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_TRUE(prompts.requests[0].text.endsWith("the lease's due date is not a date"));
    // No hook for plain transactions: deleting one never asks for it.
    EXPECT_TRUE(db_DeleteCascade(dbType::Transaction, PlainTrans, true, LogLinesAnswer::Keep));
}

TEST_F(DeletionTest, PlainTransactionAsksOnlyTheDeleteQuestion)
{
    DeletePrompts prompts;
    EXPECT_TRUE(db_DeleteRecord(dbType::Transaction, PlainTrans, true, false));
    EXPECT_EQ(prompts.texts(), QStringList{"0.00\n\nDelete selected transaction?"});
}

TEST_F(DeletionTest, ConfirmDeleteOffAsksNothingAndClearsTheCallersFlag)
{
    ConfirmDelete = false;
    DeletePrompts prompts;
    bool confirm = true;
    EXPECT_TRUE(db_DeleteRecord(dbType::Lease, Lease2, confirm, false));
    EXPECT_FALSE(confirm);
    EXPECT_TRUE(prompts.requests.isEmpty());
    EXPECT_EQ(db_CountWhere("Lease", "IdLease = ?", {int(Lease2)}), 0);
}

TEST_F(DeletionTest, NoLeavesEverythingAndSendsNothing)
{
    const Snapshot before = snapshot();
    NoticeRecorder screen;
    for (auto [type, id] : std::vector<std::pair<int, int>>{{dbType::Building, Building1},
                                                            {dbType::Unit, Unit3},
                                                            {dbType::Tenant, Tenant1},
                                                            {dbType::Account, Owner1},
                                                            {dbType::Lease, Lease1},
                                                            {dbType::Transaction, RentTrans}}) {
        DeletePrompts prompts({PromptAnswer::No});
        bool confirm = true;
        EXPECT_FALSE(db_DeleteRecord(type, id, confirm, false)) << type;
        EXPECT_EQ(prompts.requests.size(), 1) << type;
    }
    EXPECT_EQ(changesSince(before), Changes{});
    EXPECT_TRUE(screen.notices.empty());
}

TEST_F(DeletionTest, ConfirmedTypeWithoutAQuestionIsNotRemoved)
{
    insert("Deposit", {{"IdDeposit", 2000}, {"IsGlobal", true}, {"Amount", 10.0}});
    const Snapshot before = snapshot();
    DeletePrompts prompts;
    EXPECT_FALSE(db_DeleteRecord(dbType::Deposit, 2000, true, false));
    EXPECT_FALSE(db_DeleteRecord(0, 1, true, false));
    EXPECT_TRUE(prompts.requests.isEmpty());
    EXPECT_EQ(changesSince(before), Changes{});
}

namespace {
struct QuestionCase {
    const char* name;
    int type;
    int id;
    const char* title;
    const char* text;
};

const char* const linkedTail = "These items will be removed. Also, any other references to this ";

class DeleteQuestion : public DeleteFixture, public ::testing::WithParamInterface<QuestionCase> {};
} // namespace

TEST_P(DeleteQuestion, NamesWhatIsLinked)
{
    const QuestionCase& c = GetParam();
    if (c.type == dbType::Tenant && c.id == 550)
        insert("Tenant", {{"IdTenant", 550}, {"LastName", "Alone"}});
    DeletePrompts prompts({PromptAnswer::No});
    EXPECT_FALSE(db_DeleteRecord(c.type, c.id, true, false));
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].title, QString::fromUtf8(c.title));
    EXPECT_EQ(prompts.requests[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(prompts.requests[0].buttons, PromptButtons::YesNo);
}

INSTANTIATE_TEST_SUITE_P(
    Deletion, DeleteQuestion,
    ::testing::Values(
        QuestionCase{
            "AccountWithOwnerLinks", dbType::Account, Owner2, "Confirm Delete",
            "Bea Owner\n\nThis account is linked to the following critical items:\n\n2 Owner Link(s) to Properties\n\n"
            "These items will be removed. Also, any other references to this account.\nwill be lost.\n\n"
            "Do you wish to continue?"},
        QuestionCase{
            "AccountWithManagerLink", dbType::Account, Manager1, "Confirm Delete",
            "Max Manager\n\nThis account is linked to the following critical items:\n\n"
            "1 Management Link(s) to Properties\n\n"
            "These items will be removed. Also, any other references to this account.\nwill be lost.\n\n"
            "Do you wish to continue?"},
        QuestionCase{
            "AccountWithoutLinks", dbType::Account, Vendor1, "Confirm Delete",
            "Vic Vendor\n\nRemoving this account will cause any references to it to be lost.\n\nDo you wish to continue?"},
        QuestionCase{
            "TenantWithLease", dbType::Tenant, Tenant1, "Confirm Removal",
            "Smith, Jane Q\n\nThis tenant is linked to the following critical items:\n\n1 Lease(s)\n\n"
            "These items will be removed. Also, any other references to this account.\nwill be lost.\n\n"
            "Do you wish to continue?"},
        QuestionCase{
            "TenantWithoutLeases", dbType::Tenant, 550, "Confirm Removal",
            "Removing this tenant will cause any references to it to be lost.\n\nDo you wish to continue?"},
        QuestionCase{
            "UnitWithEverything", dbType::Unit, Unit1, "Confirm Delete",
            "12 Oak St A\n\nThis unit is linked to the following critical items:\n\n"
            "1 Room(s)\n1 Appliance(s)\n1 Content(s)\n1 Lease(s)\n\n"
            "These items will be removed. Also, any other references to this unit.\nwill be lost.\n\n"
            "Do you wish to continue?"},
        QuestionCase{
            "EmptyUnit", dbType::Unit, Unit2, "Confirm Delete",
            "12 Oak St B\n\nRemoving this unit will cause any references to it to be lost.\n\nDo you wish to continue?"},
        QuestionCase{"Building", dbType::Building, Building2, "Confirm Delete",
                     "7 Elm Rd, Shelby OH\n\nRemoving a building will also remove all units associated to the building, and all\n"
                     "leases for these units and related records.\n\nDo you wish to continue?"},
        QuestionCase{"RentCharge", dbType::RentLog, RentUnpaid, "Confirm Delete", "Delete selected item?"},
        QuestionCase{"MortgageCharge", dbType::MortgageLog, MtgUnpaid, "Confirm Delete",
                     "Delete selected Mortgage charge?"},
        QuestionCase{"NoteAnalysis", dbType::DiscNote, DiscNote1, "Confirm Delete",
                     "Delete selected Note Analysis?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeletionTest, CascadeAloneAsksAboutRentItemsFirstAndRollsBackWhole)
{
    failDeletesOn("Transactions");
    const Snapshot before = snapshot();
    DeletePrompts prompts({PromptAnswer::Yes});
    EXPECT_FALSE(db_DeleteCascade(dbType::Transaction, RentTrans, false));
    ASSERT_EQ(prompts.requests.size(), 2);
    EXPECT_FALSE(prompts.inTransaction[0]);
    EXPECT_EQ(prompts.requests[1].title, QStringLiteral("Delete Failed"));
    EXPECT_EQ(changesSince(before), Changes{});
}

TEST_F(DeletionTest, DeletionInsideACallersTransactionWaitsForItsCommit)
{
    NoticeRecorder screen;
    {
        Transaction tx;
        EXPECT_TRUE(db_DeleteRecord(dbType::Room, Room1, false, false));
        EXPECT_TRUE(db_DeleteRecord(dbType::Content, Content1, false, false));
        EXPECT_TRUE(screen.notices.empty());
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(screen.notices, (Notices{{9, 1, 0}, {20, 1, 0}}));
    EXPECT_EQ(db_CountWhere("Room", ""), 0);
}

TEST_F(DeletionTest, RolledBackCallersTransactionRestoresRowsAndDropsNotices)
{
    NoticeRecorder screen;
    const Snapshot before = snapshot();
    {
        Transaction tx;
        EXPECT_TRUE(db_DeleteRecord(dbType::Building, Building1, false, false));
    }
    EXPECT_EQ(changesSince(before), Changes{});
    EXPECT_TRUE(screen.notices.empty());
}
