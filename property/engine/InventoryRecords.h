#pragma once
// What the inventory and service screens read beside their own row: the appliances of a building
// as the service-contract screen lists them, the building an appliance stands in, and whether the
// database holds any unit a room or content could belong to.
#include <QList>
#include <QString>

struct ApplianceEntry {
    int id = 0;
    QString description; // manufacturer, type and serial number separated by blanks
};

// The appliances of every unit of the building, in the order the database returns them.
QList<ApplianceEntry> AppliancesOfBuilding(int idBuilding);
// The building of the appliance's unit; 0 when the appliance or its unit is not there.
int BuildingOfAppliance(int idAppliance);
// The unit of the appliance; 0 when it is not there.
int UnitOfAppliance(int idAppliance);
