#include "RentLog.h"

#include "Database.h"
#include "FailureReason.h"
#include "LeaseState.h"
#include "PaymentDeletion.h"
#include "RecordTypes.h"
#include "RowSave.h"

namespace {
// Kept here, beside the balances it restores, so that every program that stores a lease's
// balances also puts them back when one of its payments is deleted.
const bool paymentDeletionInstalled = [] {
    SetPaymentDeletionHook(dbType::RentLog, RestoreLeasesAfterPaymentDeletion);
    return true;
}();
} // namespace

RentLogColumns::RentLogColumns(const Recordset& rs)
    : IdRentLog(rs.fieldIndex("IdRentLog")), IdLease(rs.fieldIndex("IdLease")),
      IdTransaction(rs.fieldIndex("IdTransaction")), DatePosted(rs.fieldIndex("DatePosted")),
      Class(rs.fieldIndex("Class")), Category(rs.fieldIndex("Category")), Amount(rs.fieldIndex("Amount")),
      Description(rs.fieldIndex("Description")), Flags(rs.fieldIndex("Flags"))
{
}

namespace {
// The fields of a line in their order, then the row written; the row's changes are dropped when
// the database refuses them.
bool writeLine(Recordset& rs, const RentLogColumns& f, int IdLease, int IdTransaction, const QDate& DatePosted,
               int Class, const QString& Category, Currency Amount, const QString& Description, int Flags,
               QString* why)
{
    const bool written = rs.setField(f.IdLease, IdLease) && rs.setField(f.IdTransaction, IdTransaction) &&
                         rs.setField(f.DatePosted, DatePosted) && rs.setField(f.Class, Class) &&
                         rs.setField(f.Category, Category) && rs.setField(f.Amount, Amount) &&
                         rs.setField(f.Description, Description) && rs.setField(f.Flags, Flags) &&
                         rs.Update();
    if (!written) {
        failWith(why, databaseRefused(&rs));
        rs.CancelUpdate();
    }
    return written;
}
} // namespace

bool RentLogAppender::append(int IdLease, int IdTransaction, const QDate& DatePosted, int Class,
                             const QString& Category, Currency Amount, const QString& Description, int Flags,
                             QString* why, int* id)
{
    if (id)
        *id = 0;
    if (Amount.isZero())
        return true;
    if (!m_table) {
        m_table = db_OpenForAppend(QStringLiteral("RentLog"));
        if (m_table) {
            m_table->SetKeepAddedRows(false); // a catch-up writes thousands
            m_columns.emplace(*m_table);
        }
    }
    const int newId = m_table ? db_NextId() : 0;
    if (newId == 0 || !m_table->AddNew() || !m_table->setField(m_columns->IdRentLog, newId)) {
        failWith(why, databaseRefused(m_table.get()));
        if (m_table)
            m_table->CancelUpdate();
        return false;
    }
    if (!writeLine(*m_table, *m_columns, IdLease, IdTransaction, DatePosted, Class, Category, Amount,
                   Description, Flags, why))
        return false;
    if (id)
        *id = newId;
    return true;
}

bool SaveRentLog(int IdLease, int IdTransaction, const QString& DatePosted, int Class, const QString& Category,
                 Currency Amount, const QString& Description, int Flags, int& IdRentLog, QString* why)
{
    if (Amount.isZero())
        return true;
    const QDate posted = db_ParseDate(DatePosted);
    if (!posted.isValid())
        return failWith(why, QStringLiteral("the rent log date \"%1\" is not a date").arg(DatePosted));
    // A new row, or the row of a stale id is gone: a fresh id, never the missing one again.
    const RowForSave target =
        db_OpenRowForSave(QStringLiteral("RentLog"), QStringLiteral("IdRentLog"), IdRentLog, MissingRow::NewId);
    if (!target.rs)
        return failWith(why, target.reason());
    if (!writeLine(*target.rs, RentLogColumns(*target.rs), IdLease, IdTransaction, posted, Class, Category, Amount, Description, Flags, why))
        return false;
    IdRentLog = target.id;
    return true;
}

namespace {
// Open charges by class, deposit lines by flags and option credits in one pass over the lease's
// lines, and the deposit refunds and charges among its transactions, in one statement (it runs
// once per lease of every catch-up); a sum over no lines is Null and counts as 0.
const QString LeaseBalanceSums =
    QStringLiteral("SELECT Sum(CASE WHEN Class = 1 AND IdTransaction = 0 THEN Amount END) AS RentDue, "
                   "Sum(CASE WHEN Class = 4 THEN Amount END) AS OptionBalance, "
                   "Sum(CASE WHEN Class = 3 AND Flags = 0 THEN Amount END) AS DepositTotal, "
                   "(-1 * Sum(CASE WHEN Class = 3 AND Flags = 2 THEN Amount END)) AS DepositPaid, "
                   "Sum(CASE WHEN Class = 2 AND IdTransaction = 0 THEN Amount END) AS SubsDue, "
                   "(SELECT Sum(CASE WHEN Flags = 3 THEN Amount END) FROM Transactions "
                   "WHERE IdLease = ?1 AND Class = 3) AS DepositRefunded, "
                   "(SELECT Sum(CASE WHEN Flags = 4 THEN Amount END) FROM Transactions "
                   "WHERE IdLease = ?1 AND Class = 3) AS DepositCharged "
                   "FROM RentLog WHERE IdLease = ?1");
} // namespace

bool UpdateLeaseBalances(Recordset& rs, QString* why)
{
    const int idLease = rs.field("IdLease").toInt();
    const RecordsetPtr sums = db_OpenRecordset(LeaseBalanceSums, {idLease});
    if (!sums || sums->RecordCount() < 1)
        return failWith(why, databaseRefused());

    const auto sum = [&](const char* name) { return sums->field(name).toCurrency(); };
    const Currency depositTotal = sum("DepositTotal");
    const Currency depositPaid = sum("DepositPaid");
    const Currency refunded = sum("DepositRefunded");
    const Currency charged = sum("DepositCharged");
    const bool set = rs.setField("RentDue", sum("RentDue")) && rs.setField("OptionBalance", sum("OptionBalance")) &&
                     rs.setField("DepositTotal", depositTotal) && rs.setField("DepositPaid", depositPaid) &&
                     rs.setField("DepositDue", depositTotal - depositPaid) &&
                     rs.setField("DepositRefunded", refunded) && rs.setField("DepositCharged", charged) &&
                     rs.setField("DepositBalance", depositPaid - (refunded + charged)) &&
                     rs.setField("SubsDue", sum("SubsDue"));
    return set || failWith(why, databaseRefused(&rs));
}

bool StoreLeaseBalances(int IdLease, QString* why)
{
    if (IdLease == 0)
        return true;
    const RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Lease WHERE IdLease = ?"), {IdLease});
    if (!rs)
        return failWith(why, databaseRefused());
    if (rs->IsEOF())
        return true;
    if (!UpdateLeaseBalances(*rs, why)) {
        rs->CancelUpdate();
        return false;
    }
    UpdateRentStatus(*rs);
    if (!rs->Update()) {
        const QString reason = databaseRefused(rs.get());
        rs->CancelUpdate();
        return failWith(why, reason);
    }
    return true;
}

void GetLeaseRefs(int IdLease, int& IdTenant, int& IdUnit, int& IdBuilding)
{
    IdTenant = IdUnit = IdBuilding = 0;
    if (IdLease == 0 || !db_GetLeaseUnitTenant(IdLease, IdUnit, IdTenant))
        return;
    if (IdUnit != 0)
        IdBuilding = db_GetUnitBuilding(IdUnit);
}

Currency GetUnitRent(int IdUnit)
{
    return db_GetResult(QStringLiteral("SELECT Rent FROM Unit WHERE IdUnit = ?"), {IdUnit}).toCurrency();
}
