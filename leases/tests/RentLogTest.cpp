#include "RentLog.h"
#include "Database.h"
#include "LeaseTestBed.h"

namespace {
int save(int idLease, const QString& date, Currency amount, int& idRentLog, int lineClass = 1, int flags = 0,
         int idTransaction = 0, const QString& category = "Rent")
{
    return SaveRentLog(idLease, idTransaction, date, lineClass, category, amount, "line", flags, idRentLog)
               ? idRentLog
               : -1;
}
} // namespace

TEST_F(LeaseTest, SaveRentLogWithAZeroAmountWritesNothing)
{
    const int nextBefore = db_GetResult("SELECT NextId FROM Configuration").toInt();
    int id = 0;
    EXPECT_EQ(0, save(5, "03/01/2025", Currency(), id));
    EXPECT_EQ(0, id);
    int stale = 424242;
    EXPECT_EQ(424242, save(5, "03/01/2025", Currency(), stale));
    EXPECT_EQ(0, db_RecordCount("RentLog"));
    EXPECT_EQ(nextBefore, db_GetResult("SELECT NextId FROM Configuration").toInt()); // no id taken
}

TEST_F(LeaseTest, SaveRentLogAddsUnderAFreshIdAndStoresTheDateAsMonthDayYear)
{
    int id = 0;
    const int returned = save(5, "03-01-2025", money("12.3456"), id, 3, 4, 88, "Pet Deposit");
    EXPECT_NE(0, returned);
    EXPECT_EQ(returned, id);
    const RecordsetPtr rs = db_OpenRecordset("SELECT * FROM RentLog WHERE IdRentLog = ?", {id});
    ASSERT_EQ(1, rs->RecordCount());
    EXPECT_EQ(5, rs->field("IdLease").toInt());
    EXPECT_EQ(88, rs->field("IdTransaction").toInt());
    EXPECT_EQ("03/01/2025", rs->field("DatePosted").toString());
    EXPECT_EQ(3, rs->field("Class").toInt());
    EXPECT_EQ("Pet Deposit", rs->field("Category").toString());
    EXPECT_EQ(money("12.3456"), rs->field("Amount").toCurrency());
    EXPECT_EQ("line", rs->field("Description").toString());
    EXPECT_EQ(4, rs->field("Flags").toInt());
}

TEST_F(LeaseTest, SaveRentLogRewritesAnExistingRowAndReplacesAStaleId)
{
    int id = 0;
    save(5, "03/01/2025", money("100"), id);
    const int first = id;
    EXPECT_EQ(first, save(5, "03/02/2025", money("150"), id));
    EXPECT_EQ(1, db_RecordCount("RentLog"));
    EXPECT_EQ(money("150"),
              db_GetResult("SELECT Amount FROM RentLog WHERE IdRentLog = ?", {first}).toCurrency());

    ASSERT_TRUE(db_Execute("DELETE FROM RentLog"));
    const int fresh = save(5, "03/02/2025", money("150"), id);
    EXPECT_NE(first, fresh);
    EXPECT_EQ(fresh, id);
    EXPECT_EQ(1, db_CountWhere("RentLog", "IdRentLog = ?", {fresh}));
}

TEST_F(LeaseTest, SaveRentLogRefusesWhatCannotBeStoredAndKeepsTheCallersId)
{
    int id = 0;
    QString why;
    EXPECT_FALSE(SaveRentLog(5, 0, "02/30/2025", 1, "Rent", money("10"), "line", 0, id, &why));
    EXPECT_EQ("the rent log date \"02/30/2025\" is not a date", why);
    EXPECT_FALSE(
        SaveRentLog(5, 0, "03/01/2025", 1, QString(51, QChar('x')), money("10"), "line", 0, id, &why));
    EXPECT_TRUE(why.startsWith("the database refused the change")) << why.toStdString();
    EXPECT_EQ(0, id);
    EXPECT_EQ(0, db_RecordCount("RentLog"));
}

namespace {
struct Balances {
    QString rentDue, optionBalance, depositTotal, depositPaid, depositDue, depositRefunded, depositCharged,
        depositBalance, subsDue;
    bool operator==(const Balances&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Balances& b)
{
    return out << b.rentDue.toStdString() << " " << b.optionBalance.toStdString() << " "
               << b.depositTotal.toStdString() << " " << b.depositPaid.toStdString() << " "
               << b.depositDue.toStdString() << " " << b.depositRefunded.toStdString() << " "
               << b.depositCharged.toStdString() << " " << b.depositBalance.toStdString() << " "
               << b.subsDue.toStdString();
}
Balances balancesOf(const Recordset& rs)
{
    const auto f = [&](const char* name) { return rs.field(name).toCurrency().toString(); };
    return {f("RentDue"),         f("OptionBalance"),  f("DepositTotal"),   f("DepositPaid"), f("DepositDue"),
            f("DepositRefunded"), f("DepositCharged"), f("DepositBalance"), f("SubsDue")};
}
void addTransaction(int idLease, int transClass, int flags, const char* amount)
{
    ASSERT_TRUE(db_Execute("INSERT INTO Transactions (IdTransaction, IdLease, Class, Flags, Amount) "
                           "VALUES (?, ?, ?, ?, ?)",
                           {db_NextId(), idLease, transClass, flags, money(amount)}));
}
} // namespace

TEST_F(LeaseTest, BalancesOfALeaseWithoutLinesAreZero)
{
    const int idLease =
        addLease({{"RentDue", money("5")}, {"DepositBalance", money("7")}, {"SubsDue", money("1")}});
    const RecordsetPtr rs = openLease(idLease);
    ASSERT_TRUE(UpdateLeaseBalances(*rs));
    EXPECT_EQ((Balances{"0", "0", "0", "0", "0", "0", "0", "0", "0"}), balancesOf(*rs));
    EXPECT_EQ(money("5"), leaseField(idLease, "RentDue").toCurrency()); // the caller updates the row
}

TEST_F(LeaseTest, BalancesSumOpenChargesDepositsAndCredits)
{
    const int idLease = addLease();
    const int other = addLease();
    int id = 0;
    const auto line = [&](int lease, const char* amount, int lineClass, int flags, int idTransaction) {
        id = 0;
        save(lease, "03/01/2025", money(amount), id, lineClass, flags, idTransaction);
    };
    line(idLease, "1000", 1, 1, 0);  // open rent
    line(idLease, "-50", 1, 0, 0);   // open discount
    line(idLease, "900", 1, 1, 31);  // paid rent: out of RentDue
    line(idLease, "35.25", 1, 0, 0); // open late fee
    line(idLease, "300", 2, 0, 0);   // open subsidy
    line(idLease, "300", 2, 0, 32);  // paid subsidy
    line(idLease, "25", 4, 0, 0);    // option credits, paid or not
    line(idLease, "25", 4, 0, 33);
    line(idLease, "500", 3, 0, 34);       // deposit charge, paid
    line(idLease, "-500", 3, 2, 34);      // its payment line
    line(idLease, "150", 3, 0, 0);        // deposit still owed
    line(other, "999", 1, 1, 0);          // another lease's line
    addTransaction(idLease, 3, 3, "200"); // a refund
    addTransaction(idLease, 3, 4, "50");  // a deposit charge
    addTransaction(idLease, 1, 3, "999"); // not a deposit transaction
    addTransaction(other, 3, 3, "999");

    const RecordsetPtr rs = openLease(idLease);
    ASSERT_TRUE(UpdateLeaseBalances(*rs));
    EXPECT_EQ((Balances{"985.25", "50", "650", "500", "150", "200", "50", "250", "300"}), balancesOf(*rs));
}

TEST_F(LeaseTest, BalancesOfAPaidDepositAndItsRefund)
{
    const int idLease = addLease();
    int id = 0;
    save(idLease, "03/01/2025", money("500"), id, 3, 0, 40);
    id = 0;
    save(idLease, "03/01/2025", money("-500"), id, 3, 2, 40);
    RecordsetPtr rs = openLease(idLease);
    ASSERT_TRUE(UpdateLeaseBalances(*rs));
    EXPECT_EQ((Balances{"0", "0", "500", "500", "0", "0", "0", "500", "0"}), balancesOf(*rs));
    addTransaction(idLease, 3, 3, "200");
    ASSERT_TRUE(UpdateLeaseBalances(*rs));
    EXPECT_EQ((Balances{"0", "0", "500", "500", "0", "200", "0", "300", "0"}), balancesOf(*rs));
}

TEST_F(LeaseTest, BalancesStayExactOverManyLines)
{
    const int idLease = addLease();
    Transaction tx; // one commit instead of six hundred
    for (int i = 0; i < 300; ++i) {
        int id = 0;
        save(idLease, "03/01/2025", money("0.10"), id);
        id = 0;
        save(idLease, "03/01/2025", money("33.33"), id, 2);
    }
    ASSERT_TRUE(tx.commit());
    const RecordsetPtr rs = openLease(idLease);
    ASSERT_TRUE(UpdateLeaseBalances(*rs));
    EXPECT_EQ(money("30"), rs->field("RentDue").toCurrency());
    EXPECT_EQ(money("9999"), rs->field("SubsDue").toCurrency());
}

TEST_F(LeaseTest, LeaseRefsAndUnitRent)
{
    const int idBuilding = 7001;
    const int unit = addUnit(money("850.5"), idBuilding);
    const int idLease = addLease({{"IdUnit", unit}});
    int tenant = -1, unitOut = -1, building = -1;
    GetLeaseRefs(idLease, tenant, unitOut, building);
    EXPECT_EQ(m_idTenant, tenant);
    EXPECT_EQ(unit, unitOut);
    EXPECT_EQ(idBuilding, building);
    EXPECT_EQ(money("850.5"), GetUnitRent(unit));

    ASSERT_TRUE(db_Execute("DELETE FROM Unit WHERE IdUnit = ?", {unit}));
    GetLeaseRefs(idLease, tenant, unitOut, building);
    EXPECT_EQ(m_idTenant, tenant);
    EXPECT_EQ(unit, unitOut);
    EXPECT_EQ(0, building);
    EXPECT_EQ(Currency(), GetUnitRent(unit));

    GetLeaseRefs(999999, tenant, unitOut, building);
    EXPECT_EQ(0, tenant + unitOut + building);
    GetLeaseRefs(0, tenant, unitOut, building);
    EXPECT_EQ(0, tenant + unitOut + building);

    EXPECT_EQ(Currency(), GetUnitRent(addUnit(DbValue())));
}
