#pragma once
// Where a loan stands follows what its charge ledger says is paid, whichever road changed that:
// a new payment, an edit that releases or adds an instalment, a payment deleted with its charges
// kept. Counting instalments paid would count one that was released and paid again twice; the
// ledger itself cannot.
//
// The loan's current period is the period of its first base instalment still owed (a period with
// one of its base lines paid owes nothing more, as when a payoff covers it) or, when every
// posted one is paid, the next one to post: after the last paid and after the last day the posting
// walked (a later period set on the loan is kept). The loan is paid off, nothing owed and closed,
// only when no base instalment is owed and that next one lies past its schedule, or the last one
// paid left a balance below half a cent (the payoff's rounding). An instalment past the end of a
// schedule that extra principal has shortened owes nothing.
#include "Deletion.h"

#include <QMap>
#include <QString>

// Stores the extra principal of the base instalments just paid (period, amount) and brings the
// current period, the balances the row keeps (NextDue, CurrentPV, ...) and the loan's Status and
// PmtStatus in line with the ledger. False, with why, when the loan cannot be read, amortised or
// written.
bool FollowBaseInstalments(int IdMortgage, const QMap<int, double>& paidPayDowns = {}, QString* why = nullptr);

// The removal cascade's hook for mortgage payments: a loan whose instalments the deleted payment
// had paid, and which shows them unpaid again, is owed them again. Runs in the cascade's
// transaction; False, with why, rolls the deletion back.
bool RestoreMortgagesAfterPaymentDeletion(const DeletedPayment& payment, QString* why);
