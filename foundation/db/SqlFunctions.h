#pragma once
// The functions of the old query engine that the suite's statements, report definitions and the
// SQL console call, registered on every connection: DateValue, IIf, Nz, Year, Month, Day, DateAdd,
// DateDiff, DateSerial, Format, Date, Now and a few text and number functions (Mid, Len, UCase,
// LCase, CStr, Int, Fix, CLng, CInt, CDbl, CCur, Val, InStr with a start).
//
// Dates are read in every form db_ParseDate knows and returned as 'yyyy-mm-dd' texts, so that they
// compare and sort as dates; an empty or unreadable date gives NULL.
#include <QDate>
#include <QString>

struct sqlite3;

// Registers the functions; false when SQLite refuses one.
bool RegisterSqlFunctions(sqlite3* db);

// The Format() of statements: the date patterns ("mm/dd/yyyy", "mmmm yyyy", ...), the number
// patterns ("#,##0.00", "0.0%", sections separated by ";") and the named formats ("Currency",
// "Fixed", "Standard", "Percent", "Short Date", "Long Date", "Yes/No", "True/False").
// Whether the pattern formats a date (a named date or time format, or d, m, y, h, n, s letters
// without number placeholders).
bool SqlFormatIsDatePattern(const QString& pattern);
QString SqlFormatNumber(double value, const QString& pattern);
QString SqlFormatDate(const QDateTime& moment, const QString& pattern);
