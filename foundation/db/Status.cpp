#include "Status.h"

#include "Broadcast.h"
#include "Database.h"
#include "RecordTypes.h"

bool db_SetUnitStatus(int idUnit, const QString& status)
{
    if (!db_Execute(QStringLiteral("UPDATE Unit SET Status = ? WHERE IdUnit = ?"), {status, idUnit}))
        return false;
    BroadcastNotifyUpdate(dbType::Unit, 1, 0);
    return true;
}

bool db_SetTenantStatus(int idTenant, const QString& status)
{
    if (!db_Execute(QStringLiteral("UPDATE Tenant SET Status = ? WHERE IdTenant = ?"), {status, idTenant}))
        return false;
    BroadcastNotifyUpdate(dbType::Tenant, 1, 0);
    return true;
}
