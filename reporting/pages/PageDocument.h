#pragma once
// A laid-out report: its pages as lists of drawing calls in twips (1/1440 inch), and the same
// content as a flow of paragraphs and tables for the HTML and RTF writers. The page-layout engine
// (PrintingControl) builds it once; the preview, the printer and the PDF writer draw the pages,
// and the tests read the calls directly, so layout is checked without comparing pixels.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

// A font as the page keeps it: sizes in points.
struct PageFont {
    QString Name = QStringLiteral("Arial");
    double Size = 10;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool operator==(const PageFont&) const = default;
};

enum class DrawKind { Text, Line, Rectangle };

// Horizontal placement of a text inside its box.
enum class TextAlign { Left, Centre, Right };

// One drawing call. For a text, Box is where it stands (its top-left is the current position it
// was printed at) and the text is drawn at the box's top in Font and Color, aligned in the box,
// turned by Angle tenths of a degree about the top-left corner. For a line, From and To. For a
// rectangle, Box, its outline drawn in Pen (PenWidth 0 is a hairline; no outline when NoPen) and
// filled with Brush unless NoFill. A text of a table cell carries its Cell: the text stays inside
// it, and is cut at its edges when Clip (a text too wide for its cell even in the smallest size).
struct DrawCall {
    DrawKind Kind = DrawKind::Text;
    QRectF Box;
    QPointF From;
    QPointF To;
    QString Text;
    PageFont Font;
    QColor Color = Qt::black;
    TextAlign Align = TextAlign::Left;
    int Angle = 0;
    QColor Pen = Qt::black;
    double PenWidth = 0;
    bool NoPen = false;
    QColor Brush = Qt::white;
    bool NoFill = true;
    QRectF Cell;
    bool Clip = false;
};

struct Page {
    QList<DrawCall> Calls;
};

// The flow of content for the document writers: a paragraph is a list of runs (texts printed on
// one line, the last one ended by the paragraph); a table is its header and body cells.
struct FlowRun {
    QString Text;
    PageFont Font;
    QColor Color = Qt::black;
};

struct FlowTableCell {
    QString Text;
    bool Bold = false;
    TextAlign Align = TextAlign::Left;
    QColor Back; // invalid: no colour of its own
};

struct FlowBlock {
    enum class Kind { Paragraph, Table, PageBreak } BlockKind = Kind::Paragraph;
    QList<FlowRun> Runs;                    // paragraph
    QList<int> ColumnWidths;                // table, twips
    bool HasHeader = false;                 // row 0 is a header row
    QList<QList<FlowTableCell>> Rows;       // table rows, header first when there is one
    int Border = 7;                         // table border code
    PageFont TableFont;                     // the font the table was started in
};

struct PageDocument {
    QString DocName;
    QSizeF PageSize{12240, 15840}; // twips, orientation applied
    double MarginLeft = 1440;
    double MarginTop = 1440;
    double MarginRight = 1440;
    double MarginBottom = 1440;
    QList<Page> Pages;
    QList<FlowBlock> Flow;

    int PageCount() const { return int(Pages.size()); }
};

// Every text of a page, in drawing order (tests and tools).
QStringList PageTexts(const Page& page);
