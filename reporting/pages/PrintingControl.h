#pragma once
// The page-layout engine every printed page goes through. It keeps the settings of the current
// document (fonts, colours, pen and brush, paragraph spacing and indents, orientation, margins,
// the current position, page header and footer, named styles, the table being built), and lays
// paragraphs, texts, lines, rectangles and tables out onto pages that break where the printable
// area ends. The result is a PageDocument, drawn by PagePainter onto a preview, a printer or a PDF
// file and written by the HTML and RTF writers.
//
// Lengths are twips, font sizes points, colours numbers red + 256 * green + 65536 * blue.
#include "PageDocument.h"
#include "PageTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// What a named style records.
namespace StyleParts {
enum : int {
    Font = 1,
    Color = 2,     // text colour, pen (colour, width, style) and brush
    Paragraph = 4, // spacing, indents and alignment
    Page = 8,      // orientation, margins and text angle
    All = 65535,
};
}

// Export formats: while a format and a file are set, the document produced is also written there.
namespace ExportFormat {
enum : int { None = 0, RTF = 5, HTML = 6 };
}

// Settings the engine keeps for the table-cell operations.
namespace TableCellSetting {
enum : int {
    Rows = 1,
    Cols = 2,
    RowHeight = 7,
    Align = 19,
    BackColor = 20,
    FontBold = 25,
    NoWrap = 32,
    AlignCurrency = 46,
};
}

class PrintingControl {
public:
    static constexpr double MaxFontSize = 720; // points; larger sizes are taken as this
    PrintingControl();

    // Fonts and colours.
    QString FontName() const { return m_s.Font.Name; }
    void SetFontName(const QString& name) { m_s.Font.Name = name; }
    double FontSize() const { return m_s.Font.Size; }
    void SetFontSize(double points);
    bool FontBold() const { return m_s.Font.Bold; }
    void SetFontBold(bool on) { m_s.Font.Bold = on; }
    bool FontItalic() const { return m_s.Font.Italic; }
    void SetFontItalic(bool on) { m_s.Font.Italic = on; }
    bool FontUnderline() const { return m_s.Font.Underline; }
    void SetFontUnderline(bool on) { m_s.Font.Underline = on; }
    PageFont Font() const { return m_s.Font; }
    qint32 TextColor() const { return m_s.Ink.TextColor; }
    void SetTextColor(qint32 color) { m_s.Ink.TextColor = color; }

    // Pen and brush: pen style 0 solid (anything else: no outline), brush style 0 solid, 1 transparent.
    qint32 PenColor() const { return m_s.Ink.PenColor; }
    void SetPenColor(qint32 color) { m_s.Ink.PenColor = color; }
    int PenWidth() const { return m_s.Ink.PenWidth; }
    void SetPenWidth(int twips) { m_s.Ink.PenWidth = qMax(0, twips); }
    int PenStyle() const { return m_s.Ink.PenStyle; }
    void SetPenStyle(int style) { m_s.Ink.PenStyle = style; }
    qint32 BrushColor() const { return m_s.Ink.BrushColor; }
    void SetBrushColor(qint32 color) { m_s.Ink.BrushColor = color; }
    int BrushStyle() const { return m_s.Ink.BrushStyle; }
    void SetBrushStyle(int style) { m_s.Ink.BrushStyle = style; }

    // Paragraph spacing and indents, written with a unit ("4pt", "0.5in", "1cm", "10mm", "72tw";
    // a bare number is twips). A text that is no length leaves the setting as it was.
    bool SetSpaceBefore(const QString& length);
    bool SetSpaceAfter(const QString& length);
    bool SetIndentLeft(const QString& length);
    bool SetIndentRight(const QString& length);
    double SpaceBefore() const { return m_s.Para.SpaceBefore; }
    double SpaceAfter() const { return m_s.Para.SpaceAfter; }
    double IndentLeft() const { return m_s.Para.IndentLeft; }
    double IndentRight() const { return m_s.Para.IndentRight; }
    // Alignment of the lines of a paragraph.
    TextAlign TextAlignment() const { return m_s.Para.Align; }
    void SetTextAlignment(TextAlign align) { m_s.Para.Align = align; }

    // Page: orientation 0 portrait, 1 landscape; margins; the paper size turned by the orientation.
    int Orientation() const { return m_s.Layout.Orientation; }
    void SetOrientation(int orientation) { m_s.Layout.Orientation = orientation == 1 ? 1 : 0; }
    double MarginLeft() const { return m_s.Layout.MarginLeft; }
    double MarginTop() const { return m_s.Layout.MarginTop; }
    double MarginRight() const { return m_s.Layout.MarginRight; }
    double MarginBottom() const { return m_s.Layout.MarginBottom; }
    void SetMarginLeft(double twips) { m_s.Layout.MarginLeft = qMax(0.0, twips); }
    void SetMarginTop(double twips) { m_s.Layout.MarginTop = qMax(0.0, twips); }
    void SetMarginRight(double twips) { m_s.Layout.MarginRight = qMax(0.0, twips); }
    void SetMarginBottom(double twips) { m_s.Layout.MarginBottom = qMax(0.0, twips); }
    // The paper in portrait (Letter, 12240 by 15840, by default).
    void SetPaperSize(double widthTwips, double heightTwips);
    double PageWidth() const;
    double PageHeight() const;

    // The current position, where the next output starts (the top-left of its first line).
    double CurrentX() const { return m_x; }
    double CurrentY() const { return m_y; }
    void SetCurrentX(double twips) { m_x = twips; }
    void SetCurrentY(double twips) { m_y = twips; }
    // Tenths of a degree, counter-clockwise; texts only.
    int TextAngle() const { return m_s.Layout.Angle; }
    void SetTextAngle(int tenths) { m_s.Layout.Angle = tenths; }

    // Page header and footer: "left|centre|right", "%d" standing for the page number.
    QString Header() const { return m_header; }
    void SetHeader(const QString& text) { m_header = text; }
    QString Footer() const { return m_footer; }
    void SetFooter(const QString& text) { m_footer = text; }
    PageFont HeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const QString& name, double points);
    // 0 none; any other value draws a frame around the printable area.
    int PageBorder() const { return m_pageBorder; }
    void SetPageBorder(int border) { m_pageBorder = border; }
    QString DocName() const { return m_doc.DocName; }
    void SetDocName(const QString& name) { m_doc.DocName = name; }

    // Export target of the next document; it is kept until ClearExportTarget.
    int ExportFormatCode() const { return m_exportFormat; }
    QString ExportFile() const { return m_exportFile; }
    void SetExportTarget(int format, const QString& path);
    void ClearExportTarget();
    // After EndDoc with a target set: whether the file was written, and why not.
    bool ExportWritten() const { return m_exportWritten; }
    QString ExportError() const { return m_exportError; }

    // Document.
    void Clear();     // drops the document and every page
    void StartDoc();  // a new document with its first page
    void EndDoc();    // closes the document: headers, footers, the export file
    void NewPage();   // ends the page and goes to the top of a new one
    bool IsDocOpen() const { return m_open; }
    int PageCount() const { return m_doc.PageCount(); }
    const PageDocument& Document() const { return m_doc; }

    // A paragraph at the current position, which then moves to the start of the next line. Lines
    // wrap at the right indent and break onto new pages; "\n" starts a new line.
    void Paragraph(const QString& text);
    // A text at the current position, which moves right by its width; no line break.
    void Text(const QString& text);
    // Size of a text in the current font; a text of several lines is as high as its lines.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Goes to a new page when less than `height` is left below the current position, so a heading
    // stays with what follows it; a page with nothing on it yet takes whatever comes.
    void KeepRoom(double height);
    // Lines and rectangles in the current pen (and brush) on the current page.
    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawRectangle(double x1, double y1, double x2, double y2);

    // Tables (PageTable.h). StartTable begins collecting, AddTable adds rows, the cell settings
    // apply to the table being built, EndTable lays it out at the current position.
    void StartTable();
    // Format "<1872|5616|>1872", header "A|B|C", body rows by ";" and cells by "|".
    void AddTable(const QString& format, const QString& header, const QString& body);
    // The body as columns of cells (first index the column).
    void AddTableArray(const QString& format, const QString& header, const QList<QStringList>& columns);
    void EndTable();
    // Border code 0 to 10 of the next table laid out (see TableBorder in PageTable.h).
    int TableBorder() const { return m_tableBorder; }
    void SetTableBorder(int border) { m_tableBorder = border; }
    // Room below the table being built that its last rows keep for what follows it (a group's
    // total): when that room is not left below them, those rows go to the next page with it.
    void KeepTableEndWithNext(double height) { m_table.KeepAfter = qMax(0.0, height); }
    // Reads or writes a cell setting over rows row1..row2 and columns col1..col2 of the table being
    // built (rows from 0, the header row; columns from 1); -1 for a bound means all.
    QVariant TableCell(int setting, int row1 = -1, int col1 = -1, int row2 = -1, int col2 = -1) const;
    void SetTableCell(int setting, const QVariant& value, int row1 = -1, int col1 = -1, int row2 = -1,
                      int col2 = -1);

    // Named styles.
    void StyleReset();
    void StyleSet(const QString& name, int parts);
    bool StyleApply(const QString& name); // false for a name not recorded
    bool HasStyle(const QString& name) const { return m_styles.contains(name.toLower()); }

private:
    // The settings in the parts a style records.
    struct InkSettings {
        qint32 TextColor = 0;
        qint32 PenColor = 0;
        int PenWidth = 0;
        int PenStyle = 0;
        qint32 BrushColor = 0xFFFFFF;
        int BrushStyle = 0;
    };
    struct ParagraphSettings {
        double SpaceBefore = 0;
        double SpaceAfter = 0;
        double IndentLeft = 0;
        double IndentRight = 0;
        TextAlign Align = TextAlign::Left;
    };
    struct LayoutSettings {
        int Orientation = 0;
        double MarginLeft = 1440;
        double MarginTop = 1440;
        double MarginRight = 1440;
        double MarginBottom = 1440;
        int Angle = 0;
    };
    struct Settings {
        PageFont Font;
        InkSettings Ink;
        ParagraphSettings Para;
        LayoutSettings Layout;
    };
    struct Style {
        Settings Values;
        int Parts = 0;
    };

    Page& page();
    void ensureOpen();
    double bodyBottom() const;
    double lineHeight(const PageFont& font) const;
    void newPageIfBelow(double height);
    // newPageIfBelow for a table's first rows; what the last KeepRoom kept for them (a heading
    // just above) goes to the new page with them.
    void newPageWithKept(double height);
    void textCall(const QRectF& box, const QString& text, TextAlign align);
    void flowRun(const QString& text, bool endsParagraph);
    void decoratePage(int index);
    void writeExport();
    void layoutTable(const PendingTable& table);

    Settings m_s;
    double m_paperWidth = 12240;
    double m_paperHeight = 15840;
    double m_x = 1440;
    double m_y = 1440;
    QString m_header;
    QString m_footer;
    PageFont m_headerFont;
    int m_pageBorder = 0;
    int m_tableBorder = 7;
    int m_exportFormat = ExportFormat::None;
    QString m_exportFile;
    bool m_exportWritten = false;
    QString m_exportError;
    bool m_open = false;
    PageDocument m_doc;
    QList<FlowRun> m_pendingRuns;
    PendingTable m_table;
    bool m_inTable = false;
    bool m_layingTable = false; // a table's own page breaks are not breaks of the flow
    // Where the last KeepRoom began on its page: the first draw call and the position after it.
    struct KeptStart {
        int page = -1;
        qsizetype call = 0;
        double y = 0;
        double room = 0;
    } m_kept;
    QHash<QString, Style> m_styles;
};
