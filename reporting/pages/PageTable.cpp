#include "PageTable.h"

QList<TableColumnFormat> ParseTableFormat(const QString& format)
{
    QList<TableColumnFormat> columns;
    if (format.trimmed().isEmpty())
        return columns;
    for (QString entry : format.split('|')) {
        entry = entry.trimmed();
        TableColumnFormat column;
        while (!entry.isEmpty() && QStringLiteral("<>^~").contains(entry.front())) {
            if (entry.front() == '~') {
                column.NoWrap = true;
                entry.remove(0, 1);
                continue;
            }
            column.Align = entry.front() == '<' ? TextAlign::Left
                           : entry.front() == '>' ? TextAlign::Right
                                                  : TextAlign::Centre;
            entry.remove(0, 1);
        }
        entry = entry.trimmed();
        if (entry.endsWith('%')) {
            column.Percent = true;
            entry.chop(1);
        }
        bool ok = false;
        const double width = entry.toDouble(&ok);
        column.HasWidth = ok && width >= 0;
        column.Width = column.HasWidth ? width : 0;
        columns.append(column);
    }
    return columns;
}

QList<double> TableColumnWidths(const QList<TableColumnFormat>& columns, double printableWidth)
{
    QList<double> widths;
    double used = 0;
    int open = 0;
    for (const TableColumnFormat& column : columns) {
        const double width = !column.HasWidth ? 0
                             : column.Percent  ? printableWidth * column.Width / 100.0
                                               : column.Width;
        widths.append(width);
        used += width;
        if (!column.HasWidth)
            ++open;
    }
    if (open > 0) {
        const double share = qMax(0.0, printableWidth - used) / open;
        for (int i = 0; i < columns.size(); ++i) {
            if (!columns[i].HasWidth)
                widths[i] = share;
        }
    }
    return widths;
}

unsigned TableBorderLines(int border)
{
    using namespace TableLines;
    switch (border) {
    case 0: return 0;
    case 1: return Bottom;
    case 2: return Top;
    case 3: return Top | Bottom;
    case 4: return Top | Bottom | Sides;
    case 5: return Columns;
    case 6: return Columns | Top | Bottom;
    case 8: return Top | Bottom | Sides | Rows;
    case 9: return Top | Bottom | Sides | Columns;
    case 10: return BelowHeader;
    default: return Top | Bottom | Sides | Columns | Rows;
    }
}

TextAlign CellAlignment(int code, TextAlign columnAlign)
{
    if (code < 1 || code > 9)
        return columnAlign;
    switch ((code - 1) % 3) {
    case 0: return TextAlign::Left;
    case 1: return TextAlign::Right;
    default: return TextAlign::Centre;
    }
}

QList<QStringList> SplitTableBody(const QString& body)
{
    QList<QStringList> rows;
    if (body.isEmpty())
        return rows;
    for (const QString& row : body.split(';'))
        rows.append(row.split('|'));
    return rows;
}

void PendingTable::Add(const QString& format, const QString& header, const QList<QStringList>& bodyRows)
{
    if (Columns.isEmpty())
        Columns = ParseTableFormat(format);
    const QStringList headerCells = header.isEmpty() ? QStringList() : header.split('|');
    int count = qMax(int(Columns.size()), int(headerCells.size()));
    for (const QStringList& row : bodyRows)
        count = qMax(count, int(row.size()));
    while (Columns.size() < count)
        Columns.append(TableColumnFormat{});
    const auto makeRow = [count](const QStringList& cells) {
        QList<TableCellState> row(count);
        for (int i = 0; i < cells.size() && i < count; ++i)
            row[i].Text = cells[i];
        return row;
    };
    if (Rows.isEmpty()) {
        Rows.append(makeRow(headerCells));
        RowHeights.append(0);
        HasHeader = !headerCells.isEmpty();
    }
    for (QList<TableCellState>& row : Rows) {
        while (row.size() < count)
            row.append(TableCellState{});
    }
    for (const QStringList& cells : bodyRows) {
        Rows.append(makeRow(cells));
        RowHeights.append(0);
    }
}
