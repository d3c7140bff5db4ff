#pragma once
// Checks of the database that the diagnostics and the upgrade share, on a connection of their own.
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
