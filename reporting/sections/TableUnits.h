#pragma once
// Column units for the data table of a query's rows, to write as a definition's TableUnits: each
// column's share is its widest printed value or heading, so every amount, date and heading stands
// whole in its cell wherever the columns fit across the page.
#include <QString>

// The units of the query's columns joined by ",", in points of the "Table" style: the widest
// value as the table prints it, or the heading in the header row's bold, whichever is wider, with
// the cell's padding. With the preference to wrap data in grids, a text with blanks counts at most
// WrappedColumnWidth (never less than its widest word): it wraps at its blanks. Empty when the
// query gives no columns or cannot be run.
QString TableUnitsOfQuery(const QString& sql);
