#include "PrintingControl.h"

#include "DocumentWriters.h"
#include "PageUnits.h"
#include "TextMeasure.h"

#include <utility>

PrintingControl::PrintingControl()
{
    m_headerFont = PageFont{};
}

void PrintingControl::SetFontSize(double points)
{
    // A size a definition wrote by mistake (FONTSIZE=30000) must not build a glyph the size of a house.
    if (points > 0)
        m_s.Font.Size = qMin(points, MaxFontSize);
}

bool PrintingControl::SetSpaceBefore(const QString& length)
{
    return ParseLength(length, m_s.Para.SpaceBefore);
}

bool PrintingControl::SetSpaceAfter(const QString& length)
{
    return ParseLength(length, m_s.Para.SpaceAfter);
}

bool PrintingControl::SetIndentLeft(const QString& length)
{
    return ParseLength(length, m_s.Para.IndentLeft);
}

bool PrintingControl::SetIndentRight(const QString& length)
{
    return ParseLength(length, m_s.Para.IndentRight);
}

void PrintingControl::SetPaperSize(double widthTwips, double heightTwips)
{
    if (widthTwips > 0 && heightTwips > 0) {
        m_paperWidth = qMin(widthTwips, heightTwips);
        m_paperHeight = qMax(widthTwips, heightTwips);
    }
}

double PrintingControl::PageWidth() const
{
    return m_s.Layout.Orientation == 1 ? m_paperHeight : m_paperWidth;
}

double PrintingControl::PageHeight() const
{
    return m_s.Layout.Orientation == 1 ? m_paperWidth : m_paperHeight;
}

void PrintingControl::SetHeaderFont(const QString& name, double points)
{
    m_headerFont.Name = name;
    if (points > 0)
        m_headerFont.Size = points;
}

void PrintingControl::SetExportTarget(int format, const QString& path)
{
    m_exportFormat = format;
    m_exportFile = path;
    m_exportWritten = false;
    m_exportError.clear();
}

void PrintingControl::ClearExportTarget()
{
    m_exportFormat = ExportFormat::None;
    m_exportFile.clear();
}

void PrintingControl::Clear()
{
    m_doc.Pages.clear();
    m_doc.Flow.clear();
    m_pendingRuns.clear();
    m_table = PendingTable{};
    m_inTable = false;
    m_kept = KeptStart{};
    m_open = false;
    m_x = m_s.Layout.MarginLeft;
    m_y = m_s.Layout.MarginTop;
}

void PrintingControl::StartDoc()
{
    Clear();
    m_open = true;
    m_doc.Pages.append(Page{});
}

void PrintingControl::ensureOpen()
{
    if (!m_open)
        StartDoc();
}

Page& PrintingControl::page()
{
    ensureOpen();
    return m_doc.Pages.last();
}

void PrintingControl::EndDoc()
{
    ensureOpen();
    if (m_inTable)
        EndTable();
    if (!m_pendingRuns.isEmpty())
        flowRun(QString(), true);
    m_doc.PageSize = QSizeF(PageWidth(), PageHeight());
    m_doc.MarginLeft = m_s.Layout.MarginLeft;
    m_doc.MarginTop = m_s.Layout.MarginTop;
    m_doc.MarginRight = m_s.Layout.MarginRight;
    m_doc.MarginBottom = m_s.Layout.MarginBottom;
    for (int i = 0; i < m_doc.Pages.size(); ++i)
        decoratePage(i);
    m_open = false;
    writeExport();
}

void PrintingControl::writeExport()
{
    if (m_exportFormat == ExportFormat::None || m_exportFile.isEmpty())
        return;
    // The target serves this one document: a later run must not overwrite the exported file.
    const int format = m_exportFormat;
    const QString path = m_exportFile;
    ClearExportTarget();
    m_exportError.clear();
    m_exportWritten = format == ExportFormat::HTML ? WriteHtmlDocument(m_doc, path, &m_exportError)
                                                   : WriteRtfDocument(m_doc, path, &m_exportError);
}

void PrintingControl::NewPage()
{
    ensureOpen();
    m_doc.Pages.append(Page{});
    if (!m_layingTable) {
        FlowBlock pageBreak;
        pageBreak.BlockKind = FlowBlock::Kind::PageBreak;
        m_doc.Flow.append(pageBreak);
    }
    m_x = m_s.Layout.MarginLeft;
    m_y = m_s.Layout.MarginTop;
}

double PrintingControl::bodyBottom() const
{
    return PageHeight() - m_s.Layout.MarginBottom;
}

double PrintingControl::lineHeight(const PageFont& font) const
{
    return TextMeasure::lineHeight(font);
}

void PrintingControl::newPageIfBelow(double height)
{
    // A page that has nothing below its top yet takes the line however high it is.
    if (m_y + height > bodyBottom() + 0.5 && m_y > m_s.Layout.MarginTop + 0.5)
        NewPage();
}

void PrintingControl::KeepRoom(double height)
{
    ensureOpen();
    newPageIfBelow(height);
    m_kept = KeptStart{PageCount() - 1, page().Calls.size(), m_y, height};
}

void PrintingControl::newPageWithKept(double height)
{
    // Only what was drawn inside the room kept goes along, and only from below a page's top.
    const bool carry = m_kept.page == PageCount() - 1 && m_y - m_kept.y < m_kept.room + 0.5 &&
                       m_kept.y > m_s.Layout.MarginTop + 0.5;
    const KeptStart kept = std::exchange(m_kept, KeptStart{});
    if (!carry) {
        newPageIfBelow(height);
        return;
    }
    if (m_y + height <= bodyBottom() + 0.5)
        return;
    QList<DrawCall>& calls = page().Calls;
    const QList<DrawCall> moved = calls.mid(kept.call);
    calls.resize(kept.call);
    const double dy = m_s.Layout.MarginTop - kept.y;
    const double y = m_y;
    NewPage();
    for (DrawCall call : moved) {
        call.Box.translate(0, dy);
        call.From.ry() += dy;
        call.To.ry() += dy;
        page().Calls.append(call);
    }
    m_y = y + dy;
}

void PrintingControl::textCall(const QRectF& box, const QString& text, TextAlign align)
{
    DrawCall call;
    call.Kind = DrawKind::Text;
    call.Box = box;
    call.Text = text;
    call.Font = m_s.Font;
    call.Color = ColorFromNumber(m_s.Ink.TextColor);
    call.Align = align;
    call.Angle = m_s.Layout.Angle;
    page().Calls.append(call);
}

void PrintingControl::flowRun(const QString& text, bool endsParagraph)
{
    if (!text.isEmpty() || endsParagraph)
        m_pendingRuns.append(FlowRun{text, m_s.Font, ColorFromNumber(m_s.Ink.TextColor)});
    if (!endsParagraph)
        return;
    FlowBlock block;
    block.Runs = m_pendingRuns;
    m_pendingRuns.clear();
    m_doc.Flow.append(block);
}

void PrintingControl::Paragraph(const QString& text)
{
    ensureOpen();
    flowRun(text, true);
    const double lh = lineHeight(m_s.Font);
    m_y += m_s.Para.SpaceBefore;
    const double left = m_s.Layout.MarginLeft + m_s.Para.IndentLeft;
    const double right = PageWidth() - m_s.Layout.MarginRight - m_s.Para.IndentRight;
    // A paragraph after a text on the same line goes on from where that text ended.
    const double firstX = m_x > m_s.Layout.MarginLeft + 0.5 ? m_x : left;
    const QStringList lines = TextMeasure::wrap(text, m_s.Font, right - firstX, right - left);
    for (int i = 0; i < lines.size(); ++i) {
        newPageIfBelow(lh);
        const double x = i == 0 ? firstX : left;
        if (!lines[i].isEmpty())
            textCall(QRectF(x, m_y, qMax(0.0, right - x), lh), lines[i], m_s.Para.Align);
        m_y += lh;
    }
    m_y += m_s.Para.SpaceAfter;
    m_x = m_s.Layout.MarginLeft;
}

void PrintingControl::Text(const QString& text)
{
    ensureOpen();
    flowRun(text, false);
    const double lh = lineHeight(m_s.Font);
    const double width = TextMeasure::width(text, m_s.Font);
    if (!text.isEmpty())
        textCall(QRectF(m_x, m_y, width, lh), text, TextAlign::Left);
    m_x += width;
}

double PrintingControl::TextWidth(const QString& text) const
{
    double widest = 0;
    for (const QString& line : text.split('\n'))
        widest = qMax(widest, TextMeasure::width(line, m_s.Font));
    return widest;
}

double PrintingControl::TextHeight(const QString& text) const
{
    return lineHeight(m_s.Font) * (text.count('\n') + 1);
}

void PrintingControl::DrawLine(double x1, double y1, double x2, double y2)
{
    DrawCall call;
    call.Kind = DrawKind::Line;
    call.From = QPointF(x1, y1);
    call.To = QPointF(x2, y2);
    call.Pen = ColorFromNumber(m_s.Ink.PenColor);
    call.PenWidth = m_s.Ink.PenWidth;
    call.NoPen = m_s.Ink.PenStyle != 0;
    page().Calls.append(call);
}

void PrintingControl::DrawRectangle(double x1, double y1, double x2, double y2)
{
    DrawCall call;
    call.Kind = DrawKind::Rectangle;
    call.Box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    call.Pen = ColorFromNumber(m_s.Ink.PenColor);
    call.PenWidth = m_s.Ink.PenWidth;
    call.NoPen = m_s.Ink.PenStyle != 0;
    call.Brush = ColorFromNumber(m_s.Ink.BrushColor);
    call.NoFill = m_s.Ink.BrushStyle != 0;
    page().Calls.append(call);
}

void PrintingControl::decoratePage(int index)
{
    Page& target = m_doc.Pages[index];
    const double left = m_s.Layout.MarginLeft;
    const double right = PageWidth() - m_s.Layout.MarginRight;
    const double lh = lineHeight(m_headerFont);
    const auto line = [&](const QString& text, double y) {
        const QStringList parts = text.split('|');
        const TextAlign aligns[] = {TextAlign::Left, TextAlign::Centre, TextAlign::Right};
        for (int i = 0; i < parts.size() && i < 3; ++i) {
            const QString part = QString(parts[i]).replace(QLatin1String("%d"), QString::number(index + 1));
            if (part.isEmpty())
                continue;
            DrawCall call;
            call.Kind = DrawKind::Text;
            call.Box = QRectF(left, y, right - left, lh);
            call.Text = part;
            call.Font = m_headerFont;
            call.Align = aligns[i];
            target.Calls.append(call);
        }
    };
    // The header stands just above the printable area, the footer just below it.
    line(m_header, qMax(0.0, m_s.Layout.MarginTop - lh - 120));
    line(m_footer, PageHeight() - m_s.Layout.MarginBottom + 120);
    if (m_pageBorder != 0) {
        DrawCall frame;
        frame.Kind = DrawKind::Rectangle;
        frame.Box = QRectF(QPointF(left - 60, m_s.Layout.MarginTop - 60), QPointF(right + 60, bodyBottom() + 60));
        frame.PenWidth = 10;
        frame.NoFill = true;
        target.Calls.append(frame);
    }
}

void PrintingControl::StyleReset()
{
    m_styles.clear();
}

void PrintingControl::StyleSet(const QString& name, int parts)
{
    m_styles.insert(name.toLower(), Style{m_s, parts});
}

bool PrintingControl::StyleApply(const QString& name)
{
    const auto found = m_styles.constFind(name.toLower());
    if (found == m_styles.constEnd())
        return false;
    const Settings& v = found->Values;
    const int parts = found->Parts;
    if (parts & StyleParts::Font)
        m_s.Font = v.Font;
    if (parts & StyleParts::Color)
        m_s.Ink = v.Ink;
    if (parts & StyleParts::Paragraph)
        m_s.Para = v.Para;
    if (parts & StyleParts::Page)
        m_s.Layout = v.Layout;
    return true;
}
