// The HTML form of a document: its paragraphs with their fonts and colours, and its tables.
#include "DocumentWriters.h"
#include "PageTable.h"

namespace {
QString escaped(const QString& text)
{
    QString result = text.toHtmlEscaped();
    result.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return result;
}

QString fontStyle(const PageFont& font, const QColor& color)
{
    QString style = QStringLiteral("font-family:'%1';font-size:%2pt;").arg(font.Name.toHtmlEscaped()).arg(font.Size);
    if (font.Bold)
        style += QLatin1String("font-weight:bold;");
    if (font.Italic)
        style += QLatin1String("font-style:italic;");
    if (font.Underline)
        style += QLatin1String("text-decoration:underline;");
    if (color.isValid() && color != QColor(Qt::black))
        style += QStringLiteral("color:%1;").arg(color.name());
    return style;
}

QString alignStyle(TextAlign align)
{
    switch (align) {
    case TextAlign::Right: return QStringLiteral("text-align:right;");
    case TextAlign::Centre: return QStringLiteral("text-align:center;");
    default: return QString();
    }
}

void paragraph(const FlowBlock& block, QString& out)
{
    out += QLatin1String("<p style=\"margin:0\">");
    bool any = false;
    for (const FlowRun& run : block.Runs) {
        if (run.Text.isEmpty())
            continue;
        any = true;
        out += QStringLiteral("<span style=\"%1\">%2</span>").arg(fontStyle(run.Font, run.Color), escaped(run.Text));
    }
    if (!any)
        out += QLatin1String("&nbsp;");
    out += QLatin1String("</p>\n");
}

void table(const FlowBlock& block, QString& out)
{
    const unsigned lines = TableBorderLines(block.Border);
    const QString line = QStringLiteral("1px solid black");
    QString tableStyle = QStringLiteral("border-collapse:collapse;") + fontStyle(block.TableFont, QColor());
    if (lines & TableLines::Top)
        tableStyle += QLatin1String("border-top:") + line + ';';
    if (lines & TableLines::Bottom)
        tableStyle += QLatin1String("border-bottom:") + line + ';';
    if (lines & TableLines::Sides)
        tableStyle += QLatin1String("border-left:") + line + QLatin1String(";border-right:") + line + ';';
    QString cellLines;
    if (lines & TableLines::Columns)
        cellLines += QLatin1String("border-left:") + line + QLatin1String(";border-right:") + line + ';';
    if (lines & TableLines::Rows)
        cellLines += QLatin1String("border-top:") + line + QLatin1String(";border-bottom:") + line + ';';
    out += QStringLiteral("<table style=\"%1\">\n").arg(tableStyle);
    for (int r = 0; r < block.Rows.size(); ++r) {
        const bool header = block.HasHeader && r == 0;
        out += QLatin1String("<tr>");
        for (int c = 0; c < block.Rows[r].size(); ++c) {
            const FlowTableCell& cell = block.Rows[r][c];
            QString style = QStringLiteral("padding:1pt 4pt;vertical-align:top;") + cellLines + alignStyle(cell.Align);
            if (c < block.ColumnWidths.size())
                style += QStringLiteral("width:%1pt;").arg(block.ColumnWidths[c] / 20.0);
            if (header && (lines & TableLines::BelowHeader))
                style += QLatin1String("border-bottom:") + line + ';';
            style += cell.Bold ? QLatin1String("font-weight:bold;") : QLatin1String("font-weight:normal;");
            if (cell.Back.isValid())
                style += QStringLiteral("background-color:%1;").arg(cell.Back.name());
            const char* tag = header ? "th" : "td";
            out += QStringLiteral("<%1 style=\"%2\">%3</%1>").arg(QLatin1String(tag), style, escaped(cell.Text));
        }
        out += QLatin1String("</tr>\n");
    }
    out += QLatin1String("</table>\n");
}
} // namespace

QByteArray HtmlDocumentText(const PageDocument& document)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                                 "</head>\n<body>\n")
                      .arg(document.DocName.toHtmlEscaped());
    for (const FlowBlock& block : document.Flow) {
        switch (block.BlockKind) {
        case FlowBlock::Kind::Paragraph: paragraph(block, out); break;
        case FlowBlock::Kind::Table: table(block, out); break;
        case FlowBlock::Kind::PageBreak: out += QLatin1String("<div style=\"page-break-after:always\"></div>\n"); break;
        }
    }
    out += QLatin1String("</body>\n</html>\n");
    return out.toUtf8();
}
