#pragma once
// The routines that give every grid of the suite the same look and fill it from a recordset with
// formats chosen by field kind, size its columns, shade cells and remember column widths in the
// settings store (key GridInfo, value "ColData_" + the grid's Tag, or its name when it has none).
#include <QColor>
#include <QString>
#include <vector>

class FlexGrid;
class QWidget;
class Recordset;

// The standard look: flat, white cells on a grey background, grey fixed cells and grid lines, no
// resizing by the user, a header click selects the whole column.
void SetGridStyle(FlexGrid* grid);

// Fills the grid: a header row of field names, then every record from the first, formatted by its
// field's kind (currency "#,###.00;(#,###.00);0.00;0.00" right-aligned, dates "mm/dd/yyyy",
// Booleans Yes/No, doubles "#.0" or "#.000" for a column named "I Rate", others as they are; a
// Null as one blank). Without records: the header and one empty body row. With fonts, the body
// gets the plain and the header the bold face of the grid's font family. Leaves the recordset at
// its end.
void LoadGridFromRecordset(FlexGrid* grid, Recordset& rs, bool fonts = true);
// The cell texts LoadGridFromRecordset gives the current row of a recordset.
std::vector<QString> GridRowTexts(const Recordset& rs);

// Formats every body cell of a column: with yesNo "No" where the text is "0" and "Yes" otherwise,
// else the text formatted with the pattern.
void ShowYesNo(FlexGrid* grid, int col, const QString& pattern, bool yesNo);

// Column widths from the measured texts (rows from firstRow on) plus 250 twips; columns before
// firstCol are hidden. Mode 2 gives each column its measured width, any other mode shares the
// grid's width less 80 twips in proportion. Nothing changes when firstCol or firstRow lies beyond
// the grid.
void AutoSizeGridColumns(FlexGrid* grid, QWidget* screen, int mode, int firstCol, int firstRow);
// The same in two steps, for a caller that keeps the measures while rows come and go: the widest
// text of each column from firstCol on (pixels, rows from firstRow on), texts' widths in the
// grid's font, and the widths set from such measures.
std::vector<int> GridWidestTexts(FlexGrid* grid, int firstCol, int firstRow);
std::vector<int> GridTextWidths(FlexGrid* grid, const std::vector<QString>& texts);
void SizeGridColumnsTo(FlexGrid* grid, int mode, int firstCol, const std::vector<int>& widest);
// The same frame, weighing each column by the character count of its longest text (at least 1)
// and sharing the full width of the grid.
void FitGridColumnsByLength(FlexGrid* grid, int firstCol, int firstRow);

// Colours one cell; nothing when the row or column does not exist.
void ShadeGridRow(FlexGrid* grid, int col, int row, const QColor& color);
// A colour written as the old &HBBGGRR number.
QColor ColorFromBgr(quint32 bgr);

// The settings value the grid's widths are kept under.
QString GridColumnsValueName(const FlexGrid* grid);
// Restores stored widths when their count matches the grid's columns exactly.
void LoadGridColumns(FlexGrid* grid);
// Stores the widths of every column in twips, joined by ",".
void SaveGridColumns(FlexGrid* grid);
