#pragma once
// The unit rows the building editor needs without its controls: the first unit of a building and
// the row of a unit added to a multi-unit building. QtCore only.
#include <QString>

// The unit a building opens on: the first by unit number; 0 when it has none.
int FirstUnitOf(int idBuilding);

// The unit number a unit added to a building starts with, until the user types its own.
inline QString NewUnitNumber() { return QStringLiteral("<new>"); }

// Adds a unit to the building with the defaults of an added unit (status "Hold", number "<new>",
// no features, rent 0) and returns its id; 0 when the row could not be written (nothing is then
// left behind). Sends no change notice.
int AddDefaultUnit(int idBuilding);
