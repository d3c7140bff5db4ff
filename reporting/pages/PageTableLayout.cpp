// The table operations of the page-layout engine: collecting a table and laying it out on pages,
// its header row repeated at the top of every page it goes on to.
#include "PageUnits.h"
#include "PrintingControl.h"
#include "TextMeasure.h"

#include <cmath>

namespace {
// Space between a cell's text and its lines when the table style gives none.
constexpr double MinimumCellPadding = 60;
// How many of a table's last rows go with what it keeps room for after them.
constexpr int RowsKeptWithNext = 2;
// The least space a cell keeps between its text and its lines when it lends its padding to a word
// that would otherwise be cut.
constexpr double TightCellPadding = 20;
// A word (or an unwrapped text) too wide for its cell is drawn smaller, down to this share of the
// table's font size; beyond it a word is cut and an unwrapped text is cut off at the cell's edge.
constexpr double SmallestFontShare = 0.75;

// One cell's text as laid out: its lines, the font it is drawn in and the padding it keeps.
struct LaidCell {
    QStringList lines;
    PageFont font;
    double pad = 0;
    double parenRoom = 0; // room kept right of an amount for a closing parenthesis
    bool clip = false;
};

LaidCell layCell(const TableCellState& cell, bool noWrap, const PageFont& baseFont, double width, double padX)
{
    LaidCell laid;
    laid.font = baseFont;
    laid.font.Bold = baseFont.Bold || cell.Bold;
    laid.pad = padX;
    const double inner = qMax(0.0, width - 2 * padX);
    const double room = qMax(0.0, width - 2 * qMin(padX, TightCellPadding));
    const QString text = noWrap ? QString(cell.Text).replace('\n', ' ') : cell.Text;
    double widest = 0;
    if (!text.contains('\n')) {
        widest = TextMeasure::width(text, laid.font);
        if (widest <= inner) {
            laid.lines = QStringList{text};
        }
    }
    if (laid.lines.isEmpty()) {
        // The text needs more than the padded width: words stand whole on lines of their own and
        // borrow the padding, and what is still too wide is drawn smaller.
        widest = noWrap ? widest : TextMeasure::widestWord(text, laid.font);
        if (widest > room && widest > 0) {
            const double share = room / widest;
            laid.font.Size = std::floor(baseFont.Size * qMax(share, SmallestFontShare) * 20) / 20;
            laid.clip = noWrap && share < SmallestFontShare;
        }
        laid.lines = noWrap ? QStringList{text} : TextMeasure::wrapWords(text, laid.font, inner, room);
        widest = 0;
        for (const QString& line : laid.lines)
            widest = qMax(widest, TextMeasure::width(line, laid.font));
    }
    if (cell.Currency && !cell.Text.trimmed().endsWith(')')) {
        // Amounts line up on their decimal points: a closing parenthesis hangs right.
        const double paren = TextMeasure::width(QStringLiteral(")"), laid.font);
        if (widest + paren <= room)
            laid.parenRoom = paren;
    }
    laid.pad = qBound(qMin(padX, TightCellPadding), (width - widest - laid.parenRoom) / 2, padX);
    return laid;
}

struct RowRange {
    int first = 0;
    int last = -1;
};

RowRange rowRange(const PendingTable& table, int row1, int row2)
{
    const int lastRow = int(table.Rows.size()) - 1;
    RowRange range{row1 < 0 ? 0 : row1, row2 < 0 ? (row1 < 0 ? lastRow : row1) : row2};
    range.last = qMin(range.last, lastRow);
    return range;
}

RowRange colRange(const PendingTable& table, int col1, int col2)
{
    const int lastCol = table.ColumnCount();
    RowRange range{col1 < 1 ? 1 : col1, col2 < 1 ? (col1 < 1 ? lastCol : col1) : col2};
    range.last = qMin(range.last, lastCol);
    return range;
}
} // namespace

void PrintingControl::StartTable()
{
    if (m_inTable)
        EndTable();
    ensureOpen();
    m_table = PendingTable{};
    m_inTable = true;
}

void PrintingControl::AddTable(const QString& format, const QString& header, const QString& body)
{
    const bool started = m_inTable;
    if (!started)
        StartTable();
    m_table.Add(format, header, SplitTableBody(body));
    if (!started)
        EndTable();
}

void PrintingControl::AddTableArray(const QString& format, const QString& header, const QList<QStringList>& columns)
{
    int rowCount = 0;
    for (const QStringList& column : columns)
        rowCount = qMax(rowCount, int(column.size()));
    QList<QStringList> rows(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        for (const QStringList& column : columns)
            rows[r].append(r < column.size() ? column[r] : QString());
    }
    const bool started = m_inTable;
    if (!started)
        StartTable();
    m_table.Add(format, header, rows);
    if (!started)
        EndTable();
}

void PrintingControl::EndTable()
{
    if (!m_inTable)
        return;
    m_inTable = false;
    if (!m_table.Rows.isEmpty())
        layoutTable(m_table);
    m_table = PendingTable{};
}

QVariant PrintingControl::TableCell(int setting, int row1, int col1, int row2, int col2) const
{
    if (setting == TableCellSetting::Rows)
        return m_table.BodyRows();
    if (setting == TableCellSetting::Cols)
        return m_table.ColumnCount();
    const RowRange rows = rowRange(m_table, row1, row2);
    const RowRange cols = colRange(m_table, col1, col2);
    if (rows.first > rows.last || cols.first > cols.last)
        return {};
    const TableCellState& cell = m_table.Rows[rows.first][cols.first - 1];
    switch (setting) {
    case TableCellSetting::RowHeight: return m_table.RowHeights[rows.first];
    case TableCellSetting::Align: return cell.AlignCode;
    case TableCellSetting::BackColor: return cell.BackColor;
    case TableCellSetting::FontBold: return cell.Bold;
    case TableCellSetting::NoWrap: return cell.NoWrap;
    case TableCellSetting::AlignCurrency: return cell.Currency;
    default: return cell.Text;
    }
}

void PrintingControl::SetTableCell(int setting, const QVariant& value, int row1, int col1, int row2, int col2)
{
    const RowRange rows = rowRange(m_table, row1, row2);
    const RowRange cols = colRange(m_table, col1, col2);
    for (int r = rows.first; r <= rows.last; ++r) {
        if (setting == TableCellSetting::RowHeight) {
            m_table.RowHeights[r] = value.toDouble();
            continue;
        }
        for (int c = cols.first; c <= cols.last; ++c) {
            TableCellState& cell = m_table.Rows[r][c - 1];
            switch (setting) {
            case TableCellSetting::Align: cell.AlignCode = value.toInt(); break;
            case TableCellSetting::BackColor: cell.BackColor = value.toInt(); break;
            case TableCellSetting::FontBold: cell.Bold = value.toBool(); break;
            case TableCellSetting::NoWrap: cell.NoWrap = value.toBool(); break;
            case TableCellSetting::AlignCurrency: cell.Currency = value.toBool(); break;
            default: break;
            }
        }
    }
}

void PrintingControl::layoutTable(const PendingTable& table)
{
    const double printable = PageWidth() - m_s.Layout.MarginLeft - m_s.Layout.MarginRight;
    const QList<double> widths = TableColumnWidths(table.Columns, printable);
    double totalWidth = 0;
    for (double w : widths)
        totalWidth += w;
    const double x0 = m_s.Layout.MarginLeft;
    const double padX = qMax(MinimumCellPadding, qMax(m_s.Para.IndentLeft, m_s.Para.IndentRight));
    const double padTop = m_s.Para.SpaceBefore;
    const double padBottom = m_s.Para.SpaceAfter;
    const PageFont baseFont = m_s.Font;
    const double lh = lineHeight(baseFont);
    const unsigned lines = TableBorderLines(m_tableBorder);

    // The flow copy for the document writers.
    FlowBlock block;
    block.BlockKind = FlowBlock::Kind::Table;
    block.HasHeader = table.HasHeader;
    block.Border = m_tableBorder;
    block.TableFont = baseFont;
    for (double w : widths)
        block.ColumnWidths.append(qRound(w));

    // Each row's lines per cell, and its height.
    struct LaidRow {
        QList<LaidCell> cells;
        double height = 0;
    };
    const auto layRow = [&](int r) {
        LaidRow laid;
        double textLines = 1;
        for (int c = 0; c < table.ColumnCount(); ++c) {
            laid.cells.append(layCell(table.Rows[r][c], table.Rows[r][c].NoWrap || table.Columns[c].NoWrap, baseFont, widths[c], padX));
            textLines = qMax(textLines, double(laid.cells.last().lines.size()));
        }
        laid.height = qMax(table.RowHeights[r], textLines * lh + padTop + padBottom);
        return laid;
    };

    double segmentTop = m_y;
    QList<double> boundaries; // row edges of the current page's part of the table
    double headerBottom = -1;
    const auto drawRow = [&](int r, const LaidRow& laid) {
        double x = x0;
        for (int c = 0; c < table.ColumnCount(); ++c) {
            const TableCellState& cell = table.Rows[r][c];
            if (cell.BackColor >= 0) {
                DrawCall back;
                back.Kind = DrawKind::Rectangle;
                back.Box = QRectF(x, m_y, widths[c], laid.height);
                back.NoPen = true;
                back.NoFill = false;
                back.Brush = ColorFromNumber(cell.BackColor);
                page().Calls.append(back);
            }
            const LaidCell& text = laid.cells[c];
            const TextAlign align = cell.Currency ? TextAlign::Right
                                                  : CellAlignment(cell.AlignCode, table.Columns[c].Align);
            const QRectF box(x, m_y, widths[c], laid.height);
            const double left = x + text.pad;
            const double right = x + widths[c] - text.pad - text.parenRoom;
            double y = m_y + padTop;
            for (const QString& line : text.lines) {
                if (!line.isEmpty()) {
                    DrawCall call;
                    call.Kind = DrawKind::Text;
                    call.Box = QRectF(left, y, qMax(0.0, right - left), lh);
                    call.Text = line;
                    call.Font = text.font;
                    call.Color = ColorFromNumber(m_s.Ink.TextColor);
                    call.Align = align;
                    call.Cell = box;
                    call.Clip = text.clip;
                    page().Calls.append(call);
                }
                y += lh;
            }
            x += widths[c];
        }
        m_y += laid.height;
        boundaries.append(m_y);
    };
    const auto rule = [&](double xa, double ya, double xb, double yb) {
        DrawCall call;
        call.Kind = DrawKind::Line;
        call.From = QPointF(xa, ya);
        call.To = QPointF(xb, yb);
        call.Pen = ColorFromNumber(m_s.Ink.PenColor);
        call.PenWidth = 10;
        page().Calls.append(call);
    };
    const auto finishSegment = [&]() {
        if (boundaries.isEmpty())
            return;
        const double bottom = boundaries.last();
        using namespace TableLines;
        if (lines & Top)
            rule(x0, segmentTop, x0 + totalWidth, segmentTop);
        if (lines & Bottom)
            rule(x0, bottom, x0 + totalWidth, bottom);
        if (lines & Sides) {
            rule(x0, segmentTop, x0, bottom);
            rule(x0 + totalWidth, segmentTop, x0 + totalWidth, bottom);
        }
        if (lines & Columns) {
            double x = x0;
            for (int c = 0; c + 1 < widths.size(); ++c) {
                x += widths[c];
                rule(x, segmentTop, x, bottom);
            }
        }
        if (lines & Rows) {
            for (int i = 0; i + 1 < boundaries.size(); ++i)
                rule(x0, boundaries[i], x0 + totalWidth, boundaries[i]);
        }
        if ((lines & BelowHeader) && headerBottom >= 0)
            rule(x0, headerBottom, x0 + totalWidth, headerBottom);
    };
    const auto startSegment = [&]() {
        segmentTop = m_y;
        boundaries.clear();
        headerBottom = -1;
        if (table.HasHeader) {
            drawRow(0, layRow(0));
            headerBottom = m_y;
        }
    };

    const auto flowRow = [&](int r) {
        QList<FlowTableCell> cells;
        for (int c = 0; c < table.ColumnCount(); ++c) {
            const TableCellState& cell = table.Rows[r][c];
            TextAlign align = cell.Currency ? TextAlign::Right : CellAlignment(cell.AlignCode, table.Columns[c].Align);
            cells.append(FlowTableCell{cell.Text, cell.Bold || baseFont.Bold, align,
                                       cell.BackColor >= 0 ? ColorFromNumber(cell.BackColor) : QColor()});
        }
        block.Rows.append(cells);
    };
    if (table.HasHeader)
        flowRow(0);

    m_layingTable = true;
    m_x = x0;
    // The last rows and the room kept after them go to the next page together, so what follows
    // the table never starts a page alone.
    const int lastRows = table.KeepAfter > 0 ? qMin(RowsKeptWithNext, table.BodyRows()) : 0;
    const int tailFirst = int(table.Rows.size()) - lastRows;
    double tailHeight = table.KeepAfter;
    for (int r = tailFirst; r < table.Rows.size(); ++r)
        tailHeight += layRow(r).height;
    // The header and the first body row go to the next page together when they do not fit here.
    const double firstHeight = (table.HasHeader ? layRow(0).height : 0) +
                               (lastRows > 0 && tailFirst <= 1 ? tailHeight
                                                               : table.BodyRows() > 0 ? layRow(1).height : 0);
    newPageWithKept(firstHeight);
    startSegment();
    for (int r = 1; r < table.Rows.size(); ++r) {
        const LaidRow laid = layRow(r);
        const bool rowsOnPage = boundaries.size() > (table.HasHeader ? 1 : 0);
        const double needed = lastRows > 0 && r == tailFirst ? tailHeight : laid.height;
        if (m_y + needed > bodyBottom() + 0.5 && rowsOnPage) {
            finishSegment();
            NewPage();
            startSegment();
        }
        drawRow(r, laid);
        flowRow(r);
    }
    finishSegment();
    m_layingTable = false;
    m_doc.Flow.append(block);
    m_x = m_s.Layout.MarginLeft;
}
