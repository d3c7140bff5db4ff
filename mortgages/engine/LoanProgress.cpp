#include "LoanProgress.h"

#include "Broadcast.h"
#include "Database.h"
#include "MortgageDates.h"
#include "RecordTypes.h"
#include "Recordset.h"
#include "clsMortgage.h"
#include "mMortgage.h"

#include <algorithm>

namespace {
// Kept beside the rule it applies, so that every program that moves a loan on when an instalment
// is paid also moves it back when a payment is deleted.
const bool paymentDeletionInstalled = [] {
    SetPaymentDeletionHook(dbType::MortgageLog, RestoreMortgagesAfterPaymentDeletion);
    return true;
}();

bool failWith(QString* why, const QString& reason)
{
    if (why)
        *why = reason;
    return false;
}

// The base instalments of the loan as its ledger holds them: the first one owed within the
// schedule and the last one paid (0 for none); and the last day the posting walked. A period with
// one of its base lines paid is paid: a second line of it (the payoff's, or one posted again by a
// reprocess) owes nothing more.
struct Instalments {
    int firstOwed = 0;
    int lastPaid = 0;
    QDate walkedTo;
};

bool readInstalments(int IdMortgage, int periods, Instalments& found, QString* why)
{
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT Min(CASE WHEN ifnull(IdTransaction, 0) = 0 AND Period BETWEEN 1 AND ? "
                       "AND NOT EXISTS (SELECT 1 FROM MortgageLog AS paid WHERE paid.IdMortgage = MortgageLog.IdMortgage "
                       "AND paid.Flags = MortgageLog.Flags AND paid.Period = MortgageLog.Period "
                       "AND ifnull(paid.IdTransaction, 0) <> 0) "
                       "THEN Period END), Max(CASE WHEN ifnull(IdTransaction, 0) <> 0 THEN Period END), "
                       "(SELECT DateUpdated FROM Mortgage WHERE IdMortgage = ?) "
                       "FROM MortgageLog WHERE (IdMortgage = ?) AND (Flags = ?)"),
        {periods, IdMortgage, IdMortgage, int(MtgLogBase)}, true);
    if (!rs)
        return failWith(why, db_LastError());
    if (!rs->IsEOF()) {
        found.firstOwed = rs->field(0).toInt();
        found.lastPaid = rs->field(1).toInt();
        found.walkedTo = MortgageDates::readDate(rs->field(2).toString());
    }
    return true;
}

// The first period whose due day the posting has not walked yet (0 when it never walked): a due
// day it walked is never posted again, so an instalment removed with its payment is not the next.
int firstUnwalked(const clsMortgage& m, const QDate& walkedTo)
{
    if (!walkedTo.isValid())
        return 0;
    const QVector<AmortPeriod>& schedule = m.Schedule();
    for (int i = 0; i < schedule.size(); ++i)
        if (MortgageDates::readDate(schedule[i].DueDate) > walkedTo)
            return i + 1;
    return int(schedule.size()) + 1;
}

// Status and PmtStatus from the row as just saved.
bool setStatus(int IdMortgage, QString* why)
{
    RecordsetPtr rs = db_OpenRecordset(QStringLiteral("SELECT * FROM Mortgage WHERE IdMortgage = ?"), {IdMortgage});
    if (!rs || rs->IsEOF())
        return failWith(why, db_LastError());
    SetMortgageStatus(*rs);
    if (!rs->Update()) {
        const QString reason = rs->lastError();
        rs->CancelUpdate();
        return failWith(why, reason);
    }
    return true;
}
} // namespace

bool FollowBaseInstalments(int IdMortgage, const QMap<int, double>& paidPayDowns, QString* why)
{
    clsMortgage m;
    if (!m.LoadMtg(IdMortgage) || !m.ReCalc())
        return failWith(why, m.lastError());
    for (auto it = paidPayDowns.begin(); it != paidPayDowns.end(); ++it)
        m.SetXPri(it.key(), it.value());
    // The extra principal changes the balances from its period on: the row takes them from the
    // schedule as it now stands.
    if (!m.ReCalc())
        return failWith(why, m.lastError());
    Instalments ledger;
    if (!readInstalments(IdMortgage, m.Periods(), ledger, why))
        return false;
    if (ledger.firstOwed != 0) {
        m.setCurrentPeriod(ledger.firstOwed);
    } else if (ledger.lastPaid != 0) {
        const int next = std::max({m.CurrentPeriod(), ledger.lastPaid + 1, firstUnwalked(m, ledger.walkedTo)});
        const QVector<AmortPeriod>& schedule = m.Schedule();
        const bool nothingLeft = next > m.Periods() || (ledger.lastPaid >= 1 && ledger.lastPaid <= schedule.size() &&
                                                        schedule[ledger.lastPaid - 1].EndPV < 0.005);
        if (nothingLeft)
            m.MarkPaidOff();
        else
            m.setCurrentPeriod(next);
    }
    if (!m.SaveMtg(IdMortgage))
        return failWith(why, m.lastError());
    return setStatus(IdMortgage, why);
}

bool RestoreMortgagesAfterPaymentDeletion(const DeletedPayment& payment, QString* why)
{
    // Removed charges are gone for good: nothing is owed again for them.
    if (payment.Answer != LogLinesAnswer::Keep)
        return true;
    for (const int idMortgage : payment.Owners) {
        const bool releasedBase = std::any_of(payment.Lines.begin(), payment.Lines.end(), [idMortgage](const PaidLogLine& l) {
            return l.IdOwner == idMortgage && l.Flags == MtgLogBase;
        });
        if (!releasedBase || db_CountWhere(QStringLiteral("Mortgage"), QStringLiteral("IdMortgage = ?"), {idMortgage}) == 0)
            continue;
        if (!FollowBaseInstalments(idMortgage, {}, why))
            return false;
        // The open mortgage screen of the loan reloads its terms as after a payment.
        BroadcastNotifyUpdate(dbType::Mortgage, 3, idMortgage);
    }
    return true;
}
