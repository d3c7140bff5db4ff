#include "PaymentDeletion.h"

#include "Broadcast.h"
#include "Database.h"
#include "LeaseState.h"
#include "RecordTypes.h"
#include "RentLog.h"

#include <algorithm>

namespace {
// The dates of the scheduled rent lines of the lease the payment had paid, latest first: each
// step back then lands on the month that line had paid, as releasing them one by one would.
std::vector<QDate> paidDueDates(const DeletedPayment& payment, int idLease)
{
    std::vector<QDate> dates;
    for (const PaidLogLine& line : payment.Lines) {
        if (line.IdOwner == idLease && line.Class == RentLogClass::Rent &&
            (line.Flags & RentLogFlags::AdvancesDueDate) != 0)
            dates.push_back(db_ParseDate(line.DatePosted));
    }
    std::sort(dates.begin(), dates.end(), [](const QDate& a, const QDate& b) { return a > b; });
    return dates;
}
} // namespace

bool RestoreLeasesAfterPaymentDeletion(const DeletedPayment& payment, QString* why)
{
    for (int idLease : payment.Owners) {
        for (const QDate& due : paidDueDates(payment, idLease)) {
            if (!RetreatLeaseDueDate(idLease, due, true, why))
                return false;
        }
        if (!StoreLeaseBalances(idLease, why))
            return false;
        // The cascade's quiet flag covers what it deletes; a lease it changed says so, as the
        // unit and tenant of a removed lease do.
        BroadcastNotifyUpdate(dbType::Lease, 1, idLease);
    }
    return true;
}
