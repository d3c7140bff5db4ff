#pragma once
// Databases of older schema versions for the upgrade's tests, built from the shipped definition
// template with the fields and tables the old versions had and without those they lacked, and a
// few rows of each kind:
//
//   version 8: the current tables, less two new fields, with a shorter tenant name field, an old
//              field of the unit and an old table the template no longer declares;
//   version 5: tenants with their three addresses in their own row, mortgages with the old loan
//              fields and the serialised schedule, leases with the old deposit and fee fields,
//              and no Contact table;
//   version 4: as version 5, with buildings and units still in one Property table and the old
//              account types and references by property.
//
// The figures the rows hold are listed in OldDatabase.cpp beside the rows.
#include <QString>

namespace OldDatabase {
// Writes folder + "Moravex.mdb" and folder + "Version" holding the version. True on success.
bool Make(int version, const QString& folder);
// The schedule text of an old mortgage: 100000 at 6 % over 360 months from 1/1/2003, twelve paid.
QString PaidTwelveSchedule();
} // namespace OldDatabase
