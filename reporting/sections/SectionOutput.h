#pragma once
// Output that the data and the text sections share: the separator line, the options every table of
// a section receives, the look of a data table's header row, and the texts of record values.
#include <QString>

class Field;
class PrintingControl;

// Starts a new page unless a heading in the font now set and the first lines of what it heads fit
// below the current position, so no heading is left alone at the foot of a page.
void KeepHeadingWithNext(PrintingControl& vp);

// A table's heading in the "TableGroupHeader" style, kept with the table's first rows.
void PrintTableHeading(PrintingControl& vp, const QString& heading);

// A rule across the printable width at the middle of one text line, in the font now set: plain
// when `plain`, else broken by the caption a quarter inch from the left margin with a gap one "i"
// wide on each side, kept with what follows it. Ends with an empty paragraph, which moves to the
// next line.
void DrawSeparator(PrintingControl& vp, const QString& caption, bool plain);

// Border code of a border word: NONE 0, BOTTOM 1, TOP 2, TOPBOTTOM 3, BOX 4, COLUMNS 5,
// COLTOPBOTTOM 6, BOXROWS 8, BOXCOLUMNS 9, BELOWHEADER 10, any other word 7 (all lines).
int TableBorderCode(const QString& word);

// Finishes the table being built: no-wrap on every column unless colWrap, bold and currency
// alignment on the listed columns (numbers from 1 separated by ","; others change nothing), and
// the border of a non-empty border word. Nothing is set when the table has no rows or no columns.
void ApplyTableOptions(PrintingControl& vp, const QString& colBold, const QString& alignCurrency,
                       const QString& border, bool colWrap);

// The header row of the data tables: light grey, bold, 1.3 lines of the "Table" style high,
// centred.
void ApplyHeaderRowLook(PrintingControl& vp);

// A record value as the data section prints it: currency in the amount format (a missing amount
// "0.00"), yes/no as "Yes" or "No", a missing value empty, anything else in its plain text form.
QString RecordValueText(const Field& field);
