#pragma once
// What deleting a rent, subsidy or deposit payment puts back on its lease, wherever in the suite
// the transaction is deleted: each scheduled rent line it had paid moves the due date back, as its
// release does, and the lease's stored balances are recomputed from what is left.
#include "Deletion.h"

#include <QString>

// The removal cascade's hook for rent payments (installed with the rent log's engine). Runs in
// the cascade's transaction; False, with why, when a lease could not be put back.
bool RestoreLeasesAfterPaymentDeletion(const DeletedPayment& payment, QString* why);
