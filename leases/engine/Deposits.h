#pragma once
// Deposit templates: every new lease owes the deposits of the global templates, of its unit's
// building and of its unit, charged once when the lease is created.
#include <QString>

// Writes one pending "Deposit" line (class 3, dated today) into the new lease's rent log for
// every template that applies to the unit; a template of 0 writes nothing. A unit without a
// building picks up no building templates, and unit 0 no unit templates. False, with why, when a
// line cannot be written (the caller's transaction then drops the lines written before it).
bool AddLeaseDeposits(int IdLease, int IdUnit, QString* why = nullptr);
