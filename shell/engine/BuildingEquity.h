#pragma once
// The owner's equity in a building: its market value less the balances of every mortgage
// recorded against it, whatever their state.

// MktValue is the value the caller has (a typed value wins, even unsaved); when it is 0 and the
// building has a stored market value, that value is used and written back into MktValue.
// A missing building, a Null value or a failed query counts as nothing.
double CalcBuildingEquity(int IdBuilding, double& MktValue);
