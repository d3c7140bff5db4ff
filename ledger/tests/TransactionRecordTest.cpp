// The ledger row: how it is stored and read back, and which screen opens it.
#include "TransactionRecord.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "RecordTypes.h"

#include <map>
#include <random>
#include <string>

namespace {

class TransactionRecord : public LedgerTest {
protected:
    TransactionRow rentReceipt() const
    {
        TransactionRow row;
        row.DateEffective = QDate(2025, 3, 3);
        row.Amount = Currency::parse("950.25").value();
        row.Description = "March rent, O'Hara's flat";
        row.CheckNum = "1042";
        row.TaxCategory = "Rent Payment";
        row.DebitType = dbType::Tenant;
        row.DebitId = m_tenant;
        row.DebitDesc = "Quill, Amara J";
        row.CreditType = dbType::Account;
        row.CreditId = m_owner;
        row.CreditDesc = "Harbour Lane Holdings";
        row.IdLease = 501;
        row.IdUnit = 502;
        row.IdBuilding = 503;
        return row;
    }
};

TEST_F(TransactionRecord, NewRowTakesAnIdAndReadsBackAsStored)
{
    TransactionRow row = rentReceipt();
    row.Class = TransClass::RentPayment;
    row.Flags = 0;
    row.Reconciled = false;
    row.IdLedger = 0;
    NoticeRecorder log;
    QString why;
    ASSERT_TRUE(SaveTransactionRow(row, &why)) << why.toStdString();
    EXPECT_NE(0, row.IdTransaction);
    EXPECT_EQ(QList<Notice>({{10, 1, 0}}), log.notices);

    const std::optional<TransactionRow> back = LoadTransactionRow(row.IdTransaction);
    ASSERT_TRUE(back);
    EXPECT_EQ(row.DateEffective, back->DateEffective);
    EXPECT_EQ(row.Amount, back->Amount);
    EXPECT_EQ(row.Description, back->Description);
    EXPECT_EQ(row.DebitDesc, back->DebitDesc);
    EXPECT_EQ(row.CreditId, back->CreditId);
    EXPECT_EQ(1, back->transClass());
    EXPECT_EQ(502, back->IdUnit);
    EXPECT_EQ("03/03/2025", db_GetResult("SELECT DateEffective FROM Transactions").toString());
    EXPECT_FALSE(LoadTransactionRow(row.IdTransaction + 1));
}

TEST_F(TransactionRecord, FieldsOnlySomeWritersSetStayEmptyWhenNotGiven)
{
    TransactionRow row = rentReceipt();
    ASSERT_TRUE(SaveTransactionRow(row));
    const RecordsetPtr rs = db_OpenRecordset("SELECT Class, Flags, IdMileage, IdLedger FROM Transactions");
    ASSERT_TRUE(rs && !rs->IsEOF());
    for (int i = 0; i < rs->FieldCount(); ++i)
        EXPECT_TRUE(rs->field(i).isNull()) << rs->fieldInfo(i).name.toStdString();
    const TransactionRow back = *LoadTransactionRow(row.IdTransaction);
    EXPECT_EQ(0, back.transClass()); // empty Class and Flags count as 0
    EXPECT_EQ(0, back.flags());
    EXPECT_EQ(TransactionEditor::TransactionScreen, TransactionEditorForId(row.IdTransaction));
}

TEST_F(TransactionRecord, BalancesAreZeroAndExportMarksKeptOnEverySave)
{
    TransactionRow row = rentReceipt();
    ASSERT_TRUE(SaveTransactionRow(row));
    ASSERT_TRUE(
        db_Execute("UPDATE Transactions SET DebitNewBal = 99, CreditExported = 1 WHERE IdTransaction = ?",
                   {row.IdTransaction}));
    TransactionRow again = *LoadTransactionRow(row.IdTransaction);
    again.DebitExported = true; // not the row's to set
    again.Amount = Currency::fromUnits(900);
    ASSERT_TRUE(SaveTransactionRow(again));
    EXPECT_EQ(row.IdTransaction, again.IdTransaction);
    EXPECT_EQ(1, db_RecordCount("Transactions"));
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM Transactions");
    for (const char* field : {"DebitPrevBal", "DebitNewBal", "CreditPrevBal", "CreditNewBal"})
        EXPECT_EQ(Currency(), rs->field(field).toCurrency()) << field;
    EXPECT_FALSE(rs->field("DebitExported").toBool());
    EXPECT_TRUE(rs->field("CreditExported").toBool());
    EXPECT_EQ("900", rs->field("Amount").toString());
}

TEST_F(TransactionRecord, RefusedSaveLeavesTheStoredRowAsItWas)
{
    TransactionRow row = rentReceipt();
    ASSERT_TRUE(SaveTransactionRow(row));
    NoticeRecorder log;
    TransactionRow bad = row;
    bad.Description = "changed";
    bad.CheckNum = QString(51, '9'); // longer than the field
    QString why;
    EXPECT_FALSE(SaveTransactionRow(bad, &why));
    EXPECT_TRUE(why.startsWith("the database refused the change")) << why.toStdString();
    bad = row;
    bad.DateEffective = QDate();
    EXPECT_FALSE(SaveTransactionRow(bad, &why));
    EXPECT_EQ("the transaction has no valid date", why);
    EXPECT_EQ(row.Description, LoadTransactionRow(row.IdTransaction)->Description);
    EXPECT_EQ(1, db_RecordCount("Transactions"));
    EXPECT_TRUE(log.notices.isEmpty());
}

TEST_F(TransactionRecord, GivenIdThatNamesNoRowIsKept)
{
    TransactionRow row = rentReceipt();
    row.IdTransaction = 424242;
    ASSERT_TRUE(SaveTransactionRow(row));
    EXPECT_EQ(424242, row.IdTransaction);
    EXPECT_TRUE(LoadTransactionRow(424242));
}

using R = TransactionRow;
template <auto Member> bool same(const R& a, const R& b)
{
    return a.*Member == b.*Member;
}

// The fields a save of a stored row may change (the balances are written 0 by every save), and
// whether two rows give a field the same value.
const struct {
    const char* name;
    bool (*same)(const R&, const R&);
} kFields[] = {
    {"DateEffective", &same<&R::DateEffective>}, {"Amount", &same<&R::Amount>},
    {"Description", &same<&R::Description>},     {"CheckNum", &same<&R::CheckNum>},
    {"TaxCategory", &same<&R::TaxCategory>},     {"IEN", &same<&R::IEN>},
    {"DebitType", &same<&R::DebitType>},         {"DebitId", &same<&R::DebitId>},
    {"DebitDesc", &same<&R::DebitDesc>},         {"CreditType", &same<&R::CreditType>},
    {"CreditId", &same<&R::CreditId>},           {"CreditDesc", &same<&R::CreditDesc>},
    {"IdLease", &same<&R::IdLease>},             {"IdTenant", &same<&R::IdTenant>},
    {"IdBuilding", &same<&R::IdBuilding>},       {"IdUnit", &same<&R::IdUnit>},
    {"IdMortgage", &same<&R::IdMortgage>},       {"IdWorkOrder", &same<&R::IdWorkOrder>},
    {"Reconciled", &same<&R::Reconciled>},       {"IdLedger", &same<&R::IdLedger>},
    {"Class", &same<&R::Class>},                 {"Flags", &same<&R::Flags>},
    {"IdMileage", &same<&R::IdMileage>},
};

const char* const kEmptied[] = {"Description", "CheckNum", "TaxCategory", "IEN", "DebitDesc", "CreditDesc",
                                "IdLease", "IdTenant", "IdBuilding", "IdUnit", "IdMortgage", "IdWorkOrder",
                                "Reconciled", "IdLedger", "Class", "Flags", "IdMileage"};

// A stored row with an amount of six decimals whose texts and numbers are empty (Null), as an
// import or an older book leaves them; fields override.
int storeRowWithEmptyFields(const Fields& over = {})
{
    Fields fields = {{"DateEffective", "03/02/2026"}, {"Amount", 12.345678}, {"DebitType", 1}, {"DebitId", 7},
                     {"CreditType", 1}, {"CreditId", 8}};
    for (const char* empty : kEmptied)
        fields[empty] = DbValue();
    for (auto it = over.begin(); it != over.end(); ++it)
        fields[it.key()] = it.value();
    return insertRow("Transactions", "IdTransaction", fields);
}

std::map<std::string, std::string> storedFields(int id)
{
    std::map<std::string, std::string> fields;
    for (const auto& f : kFields) {
        const DbValue v = db_GetResult(QStringLiteral("SELECT %1 FROM Transactions WHERE IdTransaction = ?").arg(f.name), {id});
        fields[f.name] = v.isNull() ? "NULL" : v.toString().toStdString();
    }
    return fields;
}

// A save of a stored row writes only the fields whose value changed: the rest keep exactly what
// was stored (Null texts and numbers, an amount with six decimals), whether the row is saved as
// read or with another field changed; a field given as its empty value reads is no change.
TEST_F(TransactionRecord, SaveOfAStoredRowWritesOnlyTheFieldsThatChanged)
{
    const struct {
        const char* field;
        void (*apply)(R&);
        const char* stored; // what the field then holds; nullptr: as it was
    } changes[] = {
        {"", [](R&) {}, nullptr},
        {"Description", [](R& r) { r.Description = "Gutter repair"; }, "Gutter repair"},
        {"CheckNum", [](R& r) { r.CheckNum = "2001"; }, "2001"},
        {"IEN", [](R& r) { r.IEN = 2; }, "2"},
        {"IdLease", [](R& r) { r.IdLease = 77; }, "77"},
        {"Amount", [](R& r) { r.Amount = Currency::parse("75.5").value(); }, "75.5"},
        {"DateEffective", [](R& r) { r.DateEffective = QDate(2026, 4, 1); }, "04/01/2026"},
        {"Class", [](R& r) { r.Class = TransClass::Deposit; }, "3"},
        {"CheckNum", [](R& r) { r.CheckNum.clear(); }, nullptr},
        {"IdUnit", [](R& r) { r.IdUnit = 0; }, nullptr},
        {"Flags", [](R& r) { r.Flags.reset(); }, nullptr},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.field);
        const int id = storeRowWithEmptyFields();
        std::map<std::string, std::string> expected = storedFields(id);
        if (change.stored)
            expected[change.field] = change.stored;
        TransactionRow row = *LoadTransactionRow(id);
        change.apply(row);
        QString why;
        ASSERT_TRUE(SaveTransactionRow(row, &why)) << why.toStdString();
        EXPECT_EQ(storedFields(id), expected);
        EXPECT_EQ("0", db_GetResult("SELECT DebitNewBal FROM Transactions WHERE IdTransaction = ?", {id}).toString().toStdString());
    }
}

// Random rows, some fields empty, saved with random fields changed (some to the value they read
// as): every field then reads back as given, and one given as it read before keeps what was stored.
TEST_F(TransactionRecord, RandomEditsOfStoredRowsWriteOnlyWhatChanged)
{
    std::mt19937 random(62);
    const auto chance = [&random](int percent) { return int(random() % 100) < percent; };
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        Fields over = {{"Description", "Boiler"}, {"CheckNum", "1042"}, {"IEN", 1}, {"IdLease", 5}, {"IdUnit", 6},
                       {"Class", 3}, {"Reconciled", true}};
        for (const char* empty : kEmptied) {
            if (chance(50))
                over[empty] = DbValue();
        }
        const int id = storeRowWithEmptyFields(over);
        const std::map<std::string, std::string> before = storedFields(id);
        const TransactionRow read = *LoadTransactionRow(id);
        TransactionRow row = read;
        const int pick = int(random() % 4);
        if (chance(40)) row.Description = pick ? QString("Text %1").arg(pick) : QString();
        if (chance(40)) row.CheckNum = pick ? QString::number(2000 + pick) : QString();
        if (chance(40)) row.IEN = pick;
        if (chance(40)) row.IdLease = pick;
        if (chance(40)) row.IdUnit = pick;
        if (chance(40)) row.Amount = Currency::fromUnits(pick);
        if (chance(40)) row.Reconciled = pick % 2 == 1;
        if (chance(40)) row.Class = pick;
        if (chance(20)) row.IdMileage.reset();
        QString why;
        ASSERT_TRUE(SaveTransactionRow(row, &why)) << why.toStdString();
        const TransactionRow back = *LoadTransactionRow(id);
        const std::map<std::string, std::string> after = storedFields(id);
        for (const auto& f : kFields) {
            SCOPED_TRACE(f.name);
            const bool given = !(f.name == std::string("IdMileage") && !row.IdMileage);
            if (given) {
                EXPECT_TRUE(f.same(back, row)) << "reads back as given";
            }
            if (!given || f.same(row, read)) {
                EXPECT_EQ(after.at(f.name), before.at(f.name)) << "kept as stored";
            }
        }
    }
}

struct EditorCase {
    int transClass;
    int flags;
    TransactionEditor editor;
};

class TransactionEditors : public ::testing::TestWithParam<EditorCase> {};

TEST_P(TransactionEditors, ChosenByClassAndFlags)
{
    EXPECT_EQ(GetParam().editor, TransactionEditorFor(GetParam().transClass, GetParam().flags))
        << "class " << GetParam().transClass << " flags " << GetParam().flags;
}

INSTANTIATE_TEST_SUITE_P(Table, TransactionEditors,
                         ::testing::Values(EditorCase{0, 0, TransactionEditor::TransactionScreen},
                                           EditorCase{0, 3, TransactionEditor::TransactionScreen},
                                           EditorCase{1, 0, TransactionEditor::RentPayment},
                                           EditorCase{2, 0, TransactionEditor::RentPayment},
                                           EditorCase{3, 0, TransactionEditor::RentPayment},
                                           EditorCase{3, 1, TransactionEditor::RentPayment},
                                           EditorCase{3, 3, TransactionEditor::TransactionScreen},
                                           EditorCase{3, 4, TransactionEditor::TransactionScreen},
                                           EditorCase{4, 0, TransactionEditor::TransactionScreen},
                                           EditorCase{5, 0, TransactionEditor::MortgagePayment},
                                           EditorCase{5, 4, TransactionEditor::MortgagePayment},
                                           EditorCase{-1, 0, TransactionEditor::TransactionScreen}));

TEST_F(TransactionRecord, EditorOfAStoredRow)
{
    TransactionRow refund = rentReceipt();
    refund.Class = TransClass::Deposit;
    refund.Flags = TransFlags::DepositRefund;
    TransactionRow deposit = rentReceipt();
    deposit.Class = TransClass::Deposit;
    TransactionRow loan = rentReceipt();
    loan.Class = TransClass::MortgagePayment;
    ASSERT_TRUE(SaveTransactionRow(refund) && SaveTransactionRow(deposit) && SaveTransactionRow(loan));
    EXPECT_EQ(TransactionEditor::TransactionScreen, TransactionEditorForId(refund.IdTransaction));
    EXPECT_EQ(TransactionEditor::RentPayment, TransactionEditorForId(deposit.IdTransaction));
    EXPECT_EQ(TransactionEditor::MortgagePayment, TransactionEditorForId(loan.IdTransaction));
    EXPECT_EQ(TransactionEditor::TransactionScreen, TransactionEditorForId(loan.IdTransaction + 100));
}

} // namespace
