#pragma once
// Moving a unit to another building, as the database explorer's drag and drop does it.
#include <QString>

// Moves the unit, its automatic events and its transactions to the building, and makes the
// building a multi-unit one when it now holds more than one unit (the building left is not
// changed). All or nothing: on failure nothing has moved, no notice goes out and error says why.
// After the commit the unit, automatic-event and transaction notices go out, in that order.
bool MoveUnitToBuilding(int idUnit, int idBuilding, QString& error);
