#pragma once
// The two shared status setters: each changes one status word and tells every open screen.
#include <QString>

// Sets Unit.Status (a stored word such as UnitStatus::Available) and broadcasts (29, 1, 0), also
// when no row matched. False when the statement failed; nothing is broadcast then.
bool db_SetUnitStatus(int idUnit, const QString& status);
// Sets Tenant.Status and broadcasts (5, 1, 0), on the same terms.
bool db_SetTenantStatus(int idTenant, const QString& status);
