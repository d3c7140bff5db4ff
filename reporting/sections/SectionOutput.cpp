#include "SectionOutput.h"

#include "AllProg.h"
#include "Format.h"
#include "PrintingControl.h"
#include "Recordset.h"

namespace {
constexpr qint32 HeaderGrey = 0xC0C0C0;
constexpr int CentredCell = 6;
constexpr double CaptionIndent = 360; // a quarter inch
// A heading goes to the next page unless this many lines of what it heads (a table's header row
// and its first rows) fit below it.
constexpr int LinesKeptWithHeading = 4;

// Applies a cell setting to rows 1..rows of every listed column that the table has.
void setListedColumns(PrintingControl& vp, int setting, const QString& list, int rows, int cols)
{
    if (list.trimmed().isEmpty())
        return;
    for (const QString& piece : list.split(',')) {
        bool ok = false;
        const int col = NumOrZeroInt(piece, &ok);
        if (ok && col >= 1 && col <= cols)
            vp.SetTableCell(setting, true, 1, col, rows, col);
    }
}
} // namespace

void KeepHeadingWithNext(PrintingControl& vp)
{
    vp.KeepRoom(vp.TextHeight(QStringLiteral("1")) * (1 + LinesKeptWithHeading));
}

void PrintTableHeading(PrintingControl& vp, const QString& heading)
{
    vp.StyleApply(QStringLiteral("TableGroupHeader"));
    KeepHeadingWithNext(vp);
    vp.Paragraph(heading);
}

void DrawSeparator(PrintingControl& vp, const QString& caption, bool plain)
{
    if (!plain)
        KeepHeadingWithNext(vp);
    const double x0 = vp.MarginLeft();
    const double y0 = vp.CurrentY();
    const double w = vp.TextWidth(caption);
    const double g = vp.TextWidth(QStringLiteral("i"));
    const double ym = y0 + vp.TextHeight(QStringLiteral("1234")) / 2;
    const double xr = vp.PageWidth() - vp.MarginRight();
    if (plain) {
        vp.DrawLine(x0, ym, xr, ym);
    } else {
        vp.DrawLine(x0, ym, x0 + CaptionIndent, ym);
        vp.SetCurrentX(x0 + CaptionIndent + g);
        vp.SetCurrentY(y0);
        vp.Text(caption);
        vp.DrawLine(x0 + CaptionIndent + 2 * g + w, ym, xr, ym);
    }
    vp.Paragraph(QString());
}

int TableBorderCode(const QString& word)
{
    static const char* const words[] = {"NONE",    "BOTTOM",       "TOP",    "TOPBOTTOM", "BOX", "COLUMNS",
                                        "COLTOPBOTTOM", nullptr, "BOXROWS", "BOXCOLUMNS", "BELOWHEADER"};
    const QString key = word.trimmed().toUpper();
    for (int code = 0; code < int(std::size(words)); ++code) {
        if (words[code] && key == QLatin1String(words[code]))
            return code;
    }
    return 7;
}

void ApplyTableOptions(PrintingControl& vp, const QString& colBold, const QString& alignCurrency,
                       const QString& border, bool colWrap)
{
    const int cols = vp.TableCell(TableCellSetting::Cols).toInt();
    const int rows = vp.TableCell(TableCellSetting::Rows).toInt();
    if (cols == 0 || rows == 0)
        return;
    vp.SetTableCell(TableCellSetting::NoWrap, !colWrap, -1, 1, -1, cols);
    setListedColumns(vp, TableCellSetting::FontBold, colBold, rows, cols);
    setListedColumns(vp, TableCellSetting::AlignCurrency, alignCurrency, rows, cols);
    if (!border.isEmpty())
        vp.SetTableBorder(TableBorderCode(border));
}

void ApplyHeaderRowLook(PrintingControl& vp)
{
    vp.SetTableCell(TableCellSetting::BackColor, HeaderGrey, 0, -1, 0, -1);
    vp.SetTableCell(TableCellSetting::FontBold, true, 0, -1, 0, -1);
    vp.SetTableCell(TableCellSetting::RowHeight, 1.3 * vp.TextHeight(QStringLiteral("Test")), 0, -1, 0, -1);
    vp.SetTableCell(TableCellSetting::Align, CentredCell, 0, -1, 0, -1);
}

QString RecordValueText(const Field& field)
{
    switch (field.kind()) {
    case FieldKind::Currency:
        return field.isNull() ? QStringLiteral("0.00") : Format(field.toCurrency(), MoneyFormat);
    case FieldKind::Boolean:
        return field.isNull() ? QString() : field.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
    default:
        return field.toString();
    }
}
