#include "InventoryRecords.h"

#include "Database.h"
#include "Recordset.h"

QList<ApplianceEntry> AppliancesOfBuilding(int idBuilding)
{
    QList<ApplianceEntry> entries;
    RecordsetPtr rs = db_OpenRecordset(
        QStringLiteral("SELECT Appliance.IdAppliance, ifnull(Appliance.Manufacturer, '') || ' ' || "
                       "ifnull(Appliance.ApplianceType, '') || ' ' || ifnull(Appliance.SN, '') AS Description "
                       "FROM Appliance, Unit, Building WHERE Appliance.IdUnit = Unit.IdUnit "
                       "AND Unit.IdBuilding = Building.IdBuilding AND Building.IdBuilding = ?"),
        {idBuilding}, true);
    if (!rs)
        return entries;
    for (; !rs->IsEOF(); rs->MoveNext())
        entries.append({rs->field(0).toInt(), rs->field(1).toString()});
    db_CloseRecordset(rs);
    return entries;
}

int UnitOfAppliance(int idAppliance)
{
    return db_GetResult(QStringLiteral("SELECT IdUnit FROM Appliance WHERE IdAppliance = ?"), {idAppliance}).toInt();
}

int BuildingOfAppliance(int idAppliance)
{
    const int unit = UnitOfAppliance(idAppliance);
    return unit == 0 ? 0 : db_GetUnitBuilding(unit);
}
