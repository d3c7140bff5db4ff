// The RTF form of a document: one font table and one colour table, then its paragraphs and its
// tables as RTF rows, on the document's paper and margins.
#include "DocumentWriters.h"
#include "PageTable.h"

#include <QStringList>

namespace {
class RtfText {
public:
    explicit RtfText(const PageDocument& document) : m_doc(document) { collect(); }

    QByteArray text()
    {
        QString body;
        for (const FlowBlock& block : m_doc.Flow) {
            switch (block.BlockKind) {
            case FlowBlock::Kind::Paragraph: paragraph(block, body); break;
            case FlowBlock::Kind::Table: table(block, body); break;
            case FlowBlock::Kind::PageBreak: body += QLatin1String("\\page\n"); break;
            }
        }
        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i)
            out += QStringLiteral("{\\f%1\\fswiss %2;}").arg(i).arg(escape(m_fonts[i]));
        out += QLatin1String("}\n{\\colortbl;");
        for (const QColor& color : m_colors)
            out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(color.red()).arg(color.green()).arg(color.blue());
        out += QLatin1String("}\n");
        if (!m_doc.DocName.isEmpty())
            out += QStringLiteral("{\\info{\\title %1}}\n").arg(escape(m_doc.DocName));
        out += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6")
                   .arg(qRound(m_doc.PageSize.width()))
                   .arg(qRound(m_doc.PageSize.height()))
                   .arg(qRound(m_doc.MarginLeft))
                   .arg(qRound(m_doc.MarginRight))
                   .arg(qRound(m_doc.MarginTop))
                   .arg(qRound(m_doc.MarginBottom));
        if (m_doc.PageSize.width() > m_doc.PageSize.height())
            out += QLatin1String("\\landscape");
        out += QLatin1String("\n") + body + QLatin1String("}\n");
        // Everything outside ASCII is written as \u escapes, so the bytes are plain ASCII.
        return out.toLatin1();
    }

private:
    static QString escape(const QString& text)
    {
        QString out;
        for (const QChar ch : text) {
            const ushort code = ch.unicode();
            if (ch == QLatin1Char('\\') || ch == QLatin1Char('{') || ch == QLatin1Char('}'))
                out += QLatin1Char('\\') + QString(ch);
            else if (ch == QLatin1Char('\n'))
                out += QLatin1String("\\line ");
            else if (code == '\t')
                out += QLatin1String("\\tab ");
            else if (code < 0x20)
                continue;
            else if (code < 0x80)
                out += ch;
            else
                out += QStringLiteral("\\u%1?").arg(qint16(code));
        }
        return out;
    }

    int fontIndex(const QString& name) const { return qMax(0, int(m_fonts.indexOf(name))); }
    int colorIndex(const QColor& color) const { return int(m_colors.indexOf(color)) + 1; }

    void addFont(const PageFont& font)
    {
        if (!m_fonts.contains(font.Name))
            m_fonts.append(font.Name);
    }
    void addColor(const QColor& color)
    {
        if (color.isValid() && !m_colors.contains(color))
            m_colors.append(color);
    }

    void collect()
    {
        m_fonts.append(QStringLiteral("Arial"));
        addColor(Qt::black);
        for (const FlowBlock& block : m_doc.Flow) {
            for (const FlowRun& run : block.Runs) {
                addFont(run.Font);
                addColor(run.Color);
            }
            if (block.BlockKind == FlowBlock::Kind::Table) {
                addFont(block.TableFont);
                for (const QList<FlowTableCell>& row : block.Rows) {
                    for (const FlowTableCell& cell : row)
                        addColor(cell.Back);
                }
            }
        }
    }

    QString fontCodes(const PageFont& font, bool bold) const
    {
        QString codes = QStringLiteral("\\f%1\\fs%2").arg(fontIndex(font.Name)).arg(qRound(font.Size * 2));
        if (bold)
            codes += QLatin1String("\\b");
        if (font.Italic)
            codes += QLatin1String("\\i");
        if (font.Underline)
            codes += QLatin1String("\\ul");
        return codes;
    }

    void paragraph(const FlowBlock& block, QString& out) const
    {
        out += QLatin1String("{\\pard\\plain ");
        for (const FlowRun& run : block.Runs) {
            if (run.Text.isEmpty())
                continue;
            out += QStringLiteral("{%1\\cf%2 %3}").arg(fontCodes(run.Font, run.Font.Bold)).arg(colorIndex(run.Color)).arg(escape(run.Text));
        }
        out += QLatin1String("\\par}\n");
    }

    void table(const FlowBlock& block, QString& out) const
    {
        const unsigned lines = TableBorderLines(block.Border);
        const bool cellLines = lines & (TableLines::Columns | TableLines::Rows);
        const QString border = QStringLiteral("\\brdrs\\brdrw10");
        for (int r = 0; r < block.Rows.size(); ++r) {
            const QList<FlowTableCell>& row = block.Rows[r];
            out += QStringLiteral("{\\trowd\\trgaph80\\trleft0");
            if (block.HasHeader && r == 0)
                out += QLatin1String("\\trhdr");
            int right = 0;
            for (int c = 0; c < row.size(); ++c) {
                if (cellLines || (lines & TableLines::Top && r == 0))
                    out += QLatin1String("\\clbrdrt") + border;
                if (cellLines || (lines & TableLines::Bottom && r == block.Rows.size() - 1) ||
                    (lines & TableLines::BelowHeader && block.HasHeader && r == 0))
                    out += QLatin1String("\\clbrdrb") + border;
                if (cellLines || (lines & TableLines::Sides && c == 0))
                    out += QLatin1String("\\clbrdrl") + border;
                if (cellLines || (lines & TableLines::Sides && c == row.size() - 1))
                    out += QLatin1String("\\clbrdrr") + border;
                if (row[c].Back.isValid())
                    out += QStringLiteral("\\clcbpat%1").arg(colorIndex(row[c].Back));
                right += c < block.ColumnWidths.size() ? block.ColumnWidths[c] : 1440;
                out += QStringLiteral("\\cellx%1").arg(right);
            }
            out += QLatin1String("\n");
            for (const FlowTableCell& cell : row) {
                const char* align = cell.Align == TextAlign::Right ? "\\qr" : cell.Align == TextAlign::Centre ? "\\qc" : "\\ql";
                out += QStringLiteral("\\pard\\intbl%1{%2 %3}\\cell\n")
                           .arg(QLatin1String(align), fontCodes(block.TableFont, cell.Bold), escape(cell.Text));
            }
            out += QLatin1String("\\row}\n");
        }
        out += QLatin1String("\\pard\n");
    }

    const PageDocument& m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors;
};
} // namespace

QByteArray RtfDocumentText(const PageDocument& document)
{
    return RtfText(document).text();
}
