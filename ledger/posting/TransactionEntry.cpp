#include "TransactionEntry.h"

#include "AutoEvents.h"
#include "Broadcast.h"
#include "Database.h"
#include "Deletion.h"
#include "FailureReason.h"
#include "MileageRecord.h"
#include "RecordTypes.h"
#include "RentLog.h"

namespace {
constexpr int kFixedUser = 1;

bool isDepositLine(const TransactionRow& row)
{
    return row.transClass() == TransClass::Deposit &&
           (row.flags() == TransFlags::DepositRefund || row.flags() == TransFlags::DepositCharge);
}

// The one rent log line of a deposit charge or refund follows the row; an amount of 0 leaves no
// line, so the lease's balances never count a charge the ledger no longer shows.
bool saveDepositLine(const TransactionRow& row, QString* why)
{
    int idRentLog = FindLinkedRentLog(row.IdTransaction);
    if (row.Amount.isZero()) {
        if (idRentLog == 0)
            return true;
        if (!db_Execute(QStringLiteral("DELETE FROM RentLog WHERE IdRentLog = ?"), {idRentLog}))
            return failWith(why, db_LastError());
        BroadcastNotifyUpdate(dbType::RentLog, 2, 0);
        return true;
    }
    return SaveRentLog(row.IdLease, row.IdTransaction, db_DateText(row.DateEffective), row.transClass(),
                       row.TaxCategory, row.Amount, row.Description, row.flags(), idRentLog, why);
}
} // namespace

float GetLastOdometer(const QString& Vehicle, int exceptIdMileage)
{
    if (Vehicle.isEmpty())
        return 0;
    const DbValue result = db_GetResult(
        QStringLiteral("SELECT MAX(Oend) AS Result FROM Mileage WHERE Vehicle = ? AND IdMileage <> ?"),
        {Vehicle, exceptIdMileage});
    return static_cast<float>(result.toDouble());
}

bool SaveMileageEntry(TransactionRow& row, QString* why)
{
    MileageRow trip;
    trip.IdMileage = row.IdMileage.value_or(0);
    trip.Selected = false;
    trip.EntryDate = row.DateEffective;
    trip.Vehicle = db_GetDefaultCar();
    // The reading before this entry's own trip: a second save of the same row must not start
    // from the end it wrote the first time.
    const float start = GetLastOdometer(trip.Vehicle, trip.IdMileage);
    const float miles = 2 * GetBuildingDistance(row.IdBuilding);
    trip.oBegin = start;
    trip.oEnd = start + miles;
    trip.Mileage = miles;
    trip.Destination = row.CreditDesc;
    trip.Purpose = row.TaxCategory;
    trip.IdWorkOrder = 0;
    trip.IdBuilding = row.IdBuilding;
    trip.idUser = kFixedUser;
    if (!SaveMileageRow(trip, why))
        return false;
    row.IdMileage = trip.IdMileage;
    return true;
}

int FindLinkedRentLog(int IdTransaction)
{
    if (IdTransaction == 0)
        return 0;
    return db_GetResult(QStringLiteral("SELECT IdRentLog FROM RentLog WHERE IdTransaction = ? ORDER BY IdRentLog"),
                        {IdTransaction})
        .toInt();
}

TransactionSaveResult SaveTransactionEntry(TransactionRow& row, bool withMileage)
{
    TransactionSaveResult result;
    TransactionRow draft = row;
    const bool isNew = draft.IdTransaction == 0;
    Transaction tx;
    const auto fail = [&](const QString& why) {
        tx.rollback();
        result.why = why;
        return result;
    };
    QString why;
    if (withMileage) {
        if (!SaveMileageEntry(draft, &why))
            return fail(why);
    } else if (const int idMileage = draft.IdMileage.value_or(0); idMileage != 0) {
        if (!db_DeleteRecord(dbType::Mileage, idMileage, false, false))
            return fail(db_LastError());
        draft.IdMileage = 0;
    }
    // The events' own transactions are stored before this row, as the posting screens do.
    if (isNew) {
        result.failedEvents += RunTriggeredAutoEvents(draft.DebitType, draft.DebitId, draft.TaxCategory);
        result.failedEvents += RunTriggeredAutoEvents(draft.CreditType, draft.CreditId, draft.TaxCategory);
    }
    if (!SaveTransactionRow(draft, &why))
        return fail(why);
    // The lease's deposit balances count the refund or charge as soon as it is stored.
    if (isDepositLine(draft) && (!saveDepositLine(draft, &why) || !StoreLeaseBalances(draft.IdLease, &why)))
        return fail(why);
    if (!tx.commit())
        return fail(db_LastError());
    row = draft;
    result.ok = true;
    return result;
}
