#pragma once
// The rules an owner link applies to all links of its building after a save: the shares should
// add up to 100 percent (only a notice when they do not), and a building keeps one primary owner.
// Also the duplicate tests of owner and manager links. QtCore only.
#include <QString>

// The sum of the shares of every owner link of the building, rounded to four decimals (shares
// are typed with few decimals; the sum of doubles is not exact). 0 when it has none.
double OwnershipTotal(int idBuilding);
// Whether the rounded total is 100 exactly: 33.3 + 33.3 + 33.4 is.
bool OwnershipIsWhole(double total);
// "Note: the total ownership for this building is currently 140%".
QString OwnershipNotice(double total);

// Makes the link the building's only primary owner.
bool MakeSolePrimaryOwner(int idBuilding, int idOwnerLink);
// Number of links of the building marked primary.
int PrimaryOwnerCount(int idBuilding);
bool SetPrimaryOwner(int idOwnerLink);

// Whether another link (not idLink) joins the same account to the same building.
bool OwnerLinkExists(int idLink, int idBuilding, int idAccount);
bool ManagerLinkExists(int idLink, int idBuilding, int idAccount);
