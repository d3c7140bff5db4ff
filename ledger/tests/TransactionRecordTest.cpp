// The ledger row: how it is stored and read back, and which screen opens it.
#include "TransactionRecord.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "RecordTypes.h"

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
