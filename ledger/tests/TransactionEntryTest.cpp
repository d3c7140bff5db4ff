// The transaction screen's save without the screen: the automatic mileage entry, the deposit
// line that follows a charge or refund, and the triggered events that only a new row fires.
#include "TransactionEntry.h"

#include "Clock.h"
#include "Database.h"
#include "LedgerTestBed.h"
#include "MileageRecord.h"
#include "RecordTypes.h"

namespace {

class TransactionEntryTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        Clock::setToday(QDate(2026, 3, 10));
        m_building = insertRow("Building", "IdBuilding", {{"Address", "12 Mill Road"}, {"Distance", 12.5}});
        ASSERT_TRUE(db_Execute("UPDATE Configuration SET DefaultCar = 'Van'"));
        m_lease = insertRow("Lease", "IdLease", {{"IdTenant", m_tenant}});
    }
    TransactionRow trip() const
    {
        TransactionRow row;
        row.DateEffective = QDate(2026, 3, 9);
        row.Amount = Currency::fromDouble(80);
        row.TaxCategory = "Repairs";
        row.DebitType = 1;
        row.DebitId = m_owner;
        row.DebitDesc = "Harbour Lane Holdings";
        row.CreditType = 1;
        row.CreditId = m_manager;
        row.CreditDesc = "Ostrava Property Care";
        row.IdBuilding = m_building;
        return row;
    }
    TransactionRow refund(double amount) const
    {
        TransactionRow row;
        row.DateEffective = QDate(2026, 3, 9);
        row.Amount = Currency::fromDouble(amount);
        row.Description = "Deposit Refund";
        row.TaxCategory = "Deposit Refund";
        row.IEN = 2;
        row.DebitType = 1;
        row.DebitId = m_owner;
        row.CreditType = 5;
        row.CreditId = m_tenant;
        row.IdLease = m_lease;
        row.IdTenant = m_tenant;
        row.Class = TransClass::Deposit;
        row.Flags = TransFlags::DepositRefund;
        return row;
    }
    QStringList rentLogLines() const
    {
        QStringList lines;
        const RecordsetPtr rs = db_OpenRecordset(
            "SELECT IdLease, IdTransaction, DatePosted, Class, Category, Amount, Description, Flags "
            "FROM RentLog ORDER BY IdRentLog");
        for (; rs && !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs->FieldCount(); ++c)
                cells << rs->field(c).toString();
            lines << cells.join('|');
        }
        return lines;
    }

    int m_building = 0;
    int m_lease = 0;
};

TEST_F(TransactionEntryTest, TheTripToTheBuildingStartsAtTheVehiclesLastReadingAndStaysPutOnASecondSave)
{
    insertRow("Mileage", "IdMileage",
              {{"EntryDate", "03/01/2026"}, {"Vehicle", "Van"}, {"oBegin", 990}, {"oEnd", 1000}, {"Mileage", 10}});
    TransactionRow row = trip();
    const TransactionSaveResult first = SaveTransactionEntry(row, true);
    ASSERT_TRUE(first.ok) << first.why.toStdString();
    ASSERT_NE(0, row.IdMileage.value_or(0));
    auto entry = LoadMileageRow(*row.IdMileage);
    ASSERT_TRUE(entry);
    EXPECT_EQ(1000, entry->oBegin);
    EXPECT_EQ(1025, entry->oEnd);
    EXPECT_EQ(25, entry->Mileage);
    EXPECT_EQ("Van", entry->Vehicle);
    EXPECT_EQ("Ostrava Property Care", entry->Destination);
    EXPECT_EQ("Repairs", entry->Purpose);
    EXPECT_EQ(m_building, entry->IdBuilding);
    EXPECT_EQ(1, entry->idUser);
    EXPECT_EQ(QDate(2026, 3, 9), entry->EntryDate);
    EXPECT_EQ(*row.IdMileage, db_GetResult("SELECT IdMileage FROM Transactions WHERE IdTransaction = ?",
                                           {row.IdTransaction}).toInt());

    // Saved again with the box still ticked: the same entry, the same readings.
    const int idMileage = *row.IdMileage;
    ASSERT_TRUE(SaveTransactionEntry(row, true).ok);
    entry = LoadMileageRow(idMileage);
    ASSERT_TRUE(entry);
    EXPECT_EQ(1000, entry->oBegin);
    EXPECT_EQ(1025, entry->oEnd);
    EXPECT_EQ(2, db_RecordCount("Mileage"));

    // Unticked: the entry goes and the row forgets it.
    ASSERT_TRUE(SaveTransactionEntry(row, false).ok);
    EXPECT_EQ(1, db_RecordCount("Mileage"));
    EXPECT_EQ(0, row.IdMileage.value_or(0));
    EXPECT_EQ(0, db_GetResult("SELECT IdMileage FROM Transactions WHERE IdTransaction = ?", {row.IdTransaction})
                     .toInt());
}

TEST_F(TransactionEntryTest, ADepositRefundKeepsOneRentLogLineEqualToItself)
{
    TransactionRow row = refund(200);
    ASSERT_TRUE(SaveTransactionEntry(row, false).ok);
    const QString id = QString::number(row.IdTransaction);
    const QString lease = QString::number(m_lease);
    EXPECT_EQ(QStringList{lease + "|" + id + "|03/09/2026|3|Deposit Refund|200|Deposit Refund|3"}, rentLogLines());

    row.Amount = Currency::fromDouble(150);
    row.Description = "Part refund";
    row.DateEffective = QDate(2026, 3, 10);
    ASSERT_TRUE(SaveTransactionEntry(row, false).ok);
    EXPECT_EQ(QStringList{lease + "|" + id + "|03/10/2026|3|Deposit Refund|150|Part refund|3"}, rentLogLines());
    EXPECT_EQ(FindLinkedRentLog(row.IdTransaction),
              db_GetResult("SELECT IdRentLog FROM RentLog").toInt());

    // An amount of 0 leaves no line behind, so the lease's balances match the ledger.
    NoticeRecorder heard;
    row.Amount = Currency();
    ASSERT_TRUE(SaveTransactionEntry(row, false).ok);
    EXPECT_TRUE(rentLogLines().isEmpty());
    EXPECT_EQ((QList<Notice>{{10, 1, 0}, {30, 2, 0}}), heard.notices);

    // A plain transaction writes no line at all.
    TransactionRow plain = trip();
    ASSERT_TRUE(SaveTransactionEntry(plain, false).ok);
    EXPECT_TRUE(rentLogLines().isEmpty());
}

TEST_F(TransactionEntryTest, OnlyANewRowFiresTriggeredEventsAndTheirRowsComeFirst)
{
    addTriggeredEvent({{"TriggerType", 1}, {"TriggerID", m_manager}, {"TriggerTaxCategory", "repairs"},
                       {"Description", "Repair fee"}});
    TransactionRow row = trip();
    row.Description = "Gutter repair";
    ASSERT_TRUE(SaveTransactionEntry(row, false).ok);
    EXPECT_EQ((QList<Posted>{{"03/09/2026", "80", "Gutter repair"}, {"03/10/2026", "10", "Repair fee"}}), posted());
    EXPECT_LT(db_GetResult("SELECT MIN(rowid) FROM Transactions WHERE Description = 'Repair fee'").toInt(),
              db_GetResult("SELECT rowid FROM Transactions WHERE IdTransaction = ?", {row.IdTransaction}).toInt())
        << "the event's row is stored before the new row";

    row.Amount = Currency::fromDouble(90);
    ASSERT_TRUE(SaveTransactionEntry(row, false).ok);
    EXPECT_EQ(2, db_RecordCount("Transactions")) << "saving it again fires nothing";
}

TEST_F(TransactionEntryTest, ARefusedSaveLeavesNothingBehind)
{
    addTriggeredEvent({{"TriggerType", 1}, {"TriggerID", m_manager}, {"TriggerTaxCategory", "Repairs"}});
    refuseInsertsWhere("Transactions", "NEW.Description = 'Refused'");
    TransactionRow row = trip();
    row.Description = "Refused";
    const TransactionSaveResult result = SaveTransactionEntry(row, true);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.why.isEmpty());
    EXPECT_EQ(0, row.IdTransaction);
    EXPECT_EQ(0, db_RecordCount("Transactions")) << "the event's row went with it";
    EXPECT_EQ(0, db_RecordCount("Mileage"));
}

} // namespace
