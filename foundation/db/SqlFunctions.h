#pragma once
// The functions of the old query engine that the suite's statements, report definitions and the
// SQL console call, registered on every connection: DateValue, IIf, Nz, Year, Month, Day, DateAdd,
// DateDiff, DateSerial, Format (the suite's one formatter, halves rounded away from zero), Date,
// Now and a few text and number functions (Mid, Len, UCase, LCase, CStr, Int, Fix, CLng, CInt,
// CDbl, CCur, Val, InStr with a start).
//
// Dates are read in every form db_ParseDate knows and returned as 'yyyy-mm-dd' texts, so that they
// compare and sort as dates; an empty or unreadable date gives NULL.
#include <QDate>
#include <QString>

struct sqlite3;

// Registers the functions; false when SQLite refuses one.
bool RegisterSqlFunctions(sqlite3* db);
