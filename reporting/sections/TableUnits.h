#pragma once
// Column units for the data table of a query's rows, to write as a definition's TableUnits: each
// column's share is its widest printed value or heading, so every amount, date and heading stands
// whole in its cell.
#include <QString>

// The units of the query's columns joined by ",", in points of the "Table" style, for a report run
// as catalogue entry reportIndex (its orientation and the reports' margins give the printable
// width). A column needs its widest value as the table prints it, or its heading in the header
// row's bold, whichever is wider, with the cell's padding. When the columns need more than the
// printable width, the texts with blanks give up width, down to their widest word (they wrap, or
// are cut at their cell where data does not wrap in grids), so the amounts, dates, numbers and
// headings keep theirs.
// Empty when the query gives no columns or cannot be run.
QString TableUnitsOfQuery(const QString& sql, int reportIndex);

// WriteScratchReport for the rows of a query, with the units of its columns, so every print of a
// query's rows as a table (the main window's view, the database explorer's results) keeps its
// amounts, dates and headings whole.
bool WriteScratchTableReport(const QString& title, const QString& subTitle, const QString& sql, QString* why);
