#pragma once
// Tables of the page-layout engine in the notation the reports write: a format text of one entry
// per column joined by "|", each optional marks ("<" left, ">" right, "^" centre; "~" the column's
// text does not wrap) and a width in twips or in percent of the printable width ("1872", "20%",
// "<~6.25%"); a header text of cells
// joined by "|"; a body of rows joined by ";" with cells joined by "|", or an array of columns.
#include "PageDocument.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TableColumnFormat {
    TextAlign Align = TextAlign::Left;
    double Width = 0;     // twips, or percent when Percent
    bool Percent = false;
    bool HasWidth = false; // an entry without a number shares what the others leave
    bool NoWrap = false;
};

QList<TableColumnFormat> ParseTableFormat(const QString& format);
// The widths in twips on a printable width: percent entries of it, entries without a width share
// the rest equally (at least nothing).
QList<double> TableColumnWidths(const QList<TableColumnFormat>& columns, double printableWidth);

// Border codes and the lines each draws.
namespace TableLines {
enum : unsigned {
    Top = 1,
    Bottom = 2,
    Sides = 4,      // left and right edge
    Columns = 8,    // between the columns
    Rows = 16,      // between the rows
    BelowHeader = 32,
};
}
// 0 none, 1 bottom, 2 top, 3 top and bottom, 4 box, 5 columns, 6 columns with top and bottom,
// 7 all lines, 8 box and rows, 9 box and columns, 10 below the header; any other code all lines.
unsigned TableBorderLines(int border);

// Cell alignment codes (setting 19): 0 the column's own; else 1 + 3 * vertical + horizontal with
// horizontal 0 left, 1 right, 2 centre and vertical 0 top, 1 middle, 2 bottom (6 centres a cell).
TextAlign CellAlignment(int code, TextAlign columnAlign);

struct TableCellState {
    QString Text;
    bool Bold = false;
    bool NoWrap = false;
    bool Currency = false; // right-aligned with the decimal points in line
    int AlignCode = 0;
    qint32 BackColor = -1; // -1: none
};

// The table being built between StartTable and EndTable. Row 0 is the header row; body rows are
// numbered from 1; columns from 1 in the cell settings.
struct PendingTable {
    QList<TableColumnFormat> Columns;
    bool HasHeader = false;
    QList<QList<TableCellState>> Rows; // Rows[0] the header (empty cells when there is none)
    QList<double> RowHeights;          // a row's least height; 0 none
    double KeepAfter = 0;              // room the last rows keep below them for what follows

    int BodyRows() const { return qMax(0, int(Rows.size()) - 1); }
    int ColumnCount() const { return int(Columns.size()); }
    void Add(const QString& format, const QString& header, const QList<QStringList>& bodyRows);
};

// The body text split into rows of cells.
QList<QStringList> SplitTableBody(const QString& body);
