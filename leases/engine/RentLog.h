#pragma once
// The rent log of a lease: the one writer of its lines, the balance fields summed from it, and
// the small lease and unit lookups the lease screens share.
#include "Currency.h"

#include <QString>
#include <optional>

class Recordset;

// Writes one rent log line: the row IdRentLog names, or a new row under a fresh id when that is
// 0 or no row has it; IdRentLog then holds the new id. DatePosted is a date text in any stored
// form and is written as "mm/dd/yyyy". An Amount of 0 writes nothing and gives IdRentLog back.
// Gives no value, and changes nothing, when the date is no date or the database refuses the row;
// why (when given) then says what went wrong.
std::optional<int> SaveRentLog(int IdLease, int IdTransaction, const QString& DatePosted, int Class,
                               const QString& Category, Currency Amount, const QString& Description,
                               int Flags, int& IdRentLog, QString* why = nullptr);

// Sets the nine balance fields of the Lease row rs stands on from its rent log and its deposit
// transactions; does not call Update. False when a sum cannot be read or a field not written
// (the caller then cancels the row's changes).
bool UpdateLeaseBalances(Recordset& rs, QString* why = nullptr);

// The lease's tenant and unit and the unit's building; 0 for whatever is missing.
void GetLeaseRefs(int IdLease, int& IdTenant, int& IdUnit, int& IdBuilding);

// The unit's rent; 0 when the unit is missing or has no rent.
Currency GetUnitRent(int IdUnit);
