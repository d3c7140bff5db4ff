#pragma once
// Checks of the database for the diagnostics log. CheckTables and OpenRecordsetOn serve the upgrade
// too, on the connection they are given; the others work on the program's connection and write
// to the open maintenance log. Names read from the database reach SQL quoted, ids bound.
#include "Recordset.h"

#include <QString>
#include <cstdint>

class Connection;

// Logs every user table with its field and record counts ("{ } Database Table Name  : Unit {31
// fields, 12 records} ") and replaces every NULL in every row with its kind's empty value: 0 for
// numbers and Booleans, "" for texts and memos; dates stay NULL. Stops silently at the first
// failure. True when every table was checked.
bool CheckTables(Connection& db);

// Closes rs when open, then opens sql on the connection and returns its number of rows as a 16-bit
// count, 32767 for any more (-1 on any failure, rs then closed). The cursor flag is kept for the old call
// shape: every recordset is read whole.
int16_t OpenRecordsetOn(Connection& db, RecordsetPtr& rs, const QString& sql, bool forwardOnly);

// The Configuration row's settings and the backup settings. A field that an older database lacks
// gives a "{*}" line in place of its value.
void LogConfiguration();
// The FileObject rows whose owner type is unknown or whose owner row is gone; changes nothing.
void CheckFileObjects();
// Deletes the RentLog rows without their lease and the MortgageLog rows without their mortgage,
// and logs how many rows were deleted.
void RemoveStrayLogRows();
