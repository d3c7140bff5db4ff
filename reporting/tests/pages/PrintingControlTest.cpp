// The page-layout engine on its recording: where texts, lines and rectangles land, page breaks,
// tables with their header repeated, border codes, cell settings and named styles.
#include "PageTable.h"
#include "PagePainter.h"
#include "PageUnits.h"
#include "PrintingControl.h"
#include "ReportRunner.h"
#include "TextMeasure.h"

#include <QImage>
#include <QPainter>

#include <QPdfWriter>
#include <gtest/gtest.h>

namespace {
QList<DrawCall> callsOf(const Page& page, DrawKind kind)
{
    QList<DrawCall> calls;
    for (const DrawCall& call : page.Calls) {
        if (call.Kind == kind)
            calls.append(call);
    }
    return calls;
}

const DrawCall* textCall(const Page& page, const QString& text)
{
    for (const DrawCall& call : page.Calls) {
        if (call.Kind == DrawKind::Text && call.Text == text)
            return &call;
    }
    return nullptr;
}

// Rows "r1c1|r1c2|r1c3;r2c1|..." of a table with three columns.
QString bodyRows(int count)
{
    QStringList rows;
    for (int r = 1; r <= count; ++r)
        rows << QStringLiteral("Row %1|Tenant %1|%1.00").arg(r);
    return rows.join(';');
}
} // namespace

TEST(PageUnitsTest, LengthsWithUnitsAndColourNumbers)
{
    const struct {
        const char* text;
        double twips;
    } cases[] = {{"4pt", 80}, {"0.5in", 720}, {"2.54cm", 1440}, {"10mm", 566.93}, {"300", 300}, {"72tw", 72}, {" 12PT ", 240}};
    for (const auto& c : cases) {
        double twips = -1;
        ASSERT_TRUE(ParseLength(QLatin1String(c.text), twips)) << c.text;
        EXPECT_NEAR(twips, c.twips, 0.01) << c.text;
    }
    double kept = 7;
    EXPECT_FALSE(ParseLength(QStringLiteral("wide"), kept));
    EXPECT_FALSE(ParseLength(QStringLiteral("4 furlongs"), kept));
    EXPECT_EQ(kept, 7);

    EXPECT_EQ(ColorFromNumber(8388608), QColor(0, 0, 128));
    EXPECT_EQ(ColorFromNumber(4194368), QColor(64, 0, 64));
    EXPECT_EQ(ColorNumber(QColor(224, 224, 224)), 14737632);
}

TEST(PrintingControlTest, ParagraphFlowsOntoTheNextPageWhenThePrintableAreaEnds)
{
    PrintingControl vp;
    vp.StartDoc();
    const QString word = QStringLiteral("lorem ");
    vp.Paragraph(word.repeated(3000));
    vp.EndDoc();
    ASSERT_GE(vp.PageCount(), 2);
    const double bottom = vp.PageHeight() - vp.MarginBottom();
    for (const Page& page : vp.Document().Pages) {
        for (const DrawCall& call : callsOf(page, DrawKind::Text)) {
            if (call.Text.startsWith(QLatin1String("lorem"))) {
                EXPECT_GE(call.Box.top(), vp.MarginTop() - 0.5);
                EXPECT_LE(call.Box.bottom(), bottom + 0.5);
                EXPECT_LE(call.Box.left() + vp.TextWidth(call.Text), vp.PageWidth() - vp.MarginRight() + 0.5);
            }
        }
    }
    // The second page starts at the top margin.
    const QList<DrawCall> second = callsOf(vp.Document().Pages[1], DrawKind::Text);
    ASSERT_FALSE(second.isEmpty());
    EXPECT_DOUBLE_EQ(second.first().Box.top(), vp.MarginTop());
}

TEST(PrintingControlTest, TextStaysOnItsLineAndAParagraphGoesOnAfterIt)
{
    PrintingControl vp;
    vp.StartDoc();
    vp.Text(QStringLiteral("Label: "));
    const double afterText = vp.CurrentX();
    EXPECT_GT(afterText, vp.MarginLeft());
    EXPECT_DOUBLE_EQ(vp.CurrentY(), vp.MarginTop());
    vp.Paragraph(QStringLiteral("value"));
    EXPECT_DOUBLE_EQ(vp.CurrentX(), vp.MarginLeft());
    EXPECT_NEAR(vp.CurrentY(), vp.MarginTop() + vp.TextHeight(QStringLiteral("X")), 0.01);
    const DrawCall* value = textCall(vp.Document().Pages[0], QStringLiteral("value"));
    ASSERT_TRUE(value);
    EXPECT_DOUBLE_EQ(value->Box.left(), afterText);
    EXPECT_DOUBLE_EQ(value->Box.top(), vp.MarginTop());
}

TEST(PrintingControlTest, HeaderAndFooterPartsCarryThePageNumber)
{
    PrintingControl vp;
    vp.SetHeader(QStringLiteral("Harbor Lane Rentals||03/15/2024"));
    vp.SetFooter(QStringLiteral("Rent Roll|Page %d of the roll|Page %d"));
    vp.SetPageBorder(7);
    vp.StartDoc();
    vp.Paragraph(QStringLiteral("first"));
    vp.NewPage();
    vp.Paragraph(QStringLiteral("second"));
    vp.EndDoc();
    ASSERT_EQ(vp.PageCount(), 2);
    for (int p = 0; p < 2; ++p) {
        const Page& page = vp.Document().Pages[p];
        const DrawCall* company = textCall(page, QStringLiteral("Harbor Lane Rentals"));
        const DrawCall* date = textCall(page, QStringLiteral("03/15/2024"));
        const DrawCall* number = textCall(page, QStringLiteral("Page %1").arg(p + 1));
        const DrawCall* centre = textCall(page, QStringLiteral("Page %1 of the roll").arg(p + 1));
        ASSERT_TRUE(company && date && number && centre) << p;
        EXPECT_EQ(company->Align, TextAlign::Left);
        EXPECT_EQ(date->Align, TextAlign::Right);
        EXPECT_EQ(centre->Align, TextAlign::Centre);
        EXPECT_EQ(number->Align, TextAlign::Right);
        EXPECT_LT(company->Box.bottom(), vp.MarginTop());
        EXPECT_GT(number->Box.top(), vp.PageHeight() - vp.MarginBottom());
        EXPECT_EQ(company->Font.Name, "Arial");
        EXPECT_EQ(company->Font.Size, 10);
        EXPECT_EQ(callsOf(page, DrawKind::Rectangle).size(), 1) << "the page border";
    }
}

TEST(PageTableTest, FormatTextGivesTheColumnWidthsAndAlignments)
{
    const QList<TableColumnFormat> columns = ParseTableFormat(QStringLiteral("1872|5616|>1872"));
    ASSERT_EQ(columns.size(), 3);
    EXPECT_EQ(TableColumnWidths(columns, 9360), (QList<double>{1872, 5616, 1872}));
    EXPECT_EQ(columns[0].Align, TextAlign::Left);
    EXPECT_EQ(columns[2].Align, TextAlign::Right);

    const QList<TableColumnFormat> parts = ParseTableFormat(QStringLiteral("<20%|>20%|^2880|<"));
    EXPECT_EQ(TableColumnWidths(parts, 9360), (QList<double>{1872, 1872, 2880, 2736}));
    EXPECT_EQ(parts[2].Align, TextAlign::Centre);

    // A "~" among the marks keeps the column's text on one line and leaves its width standing.
    const QList<TableColumnFormat> marked = ParseTableFormat(QStringLiteral("<~25%|>~25%|~1000"));
    EXPECT_EQ(TableColumnWidths(marked, 8000), (QList<double>{2000, 2000, 1000}));
    EXPECT_TRUE(marked[0].NoWrap && marked[1].NoWrap && marked[2].NoWrap);
    EXPECT_EQ(marked[1].Align, TextAlign::Right);
}

TEST(PrintingControlTest, TableCellsStandInTheirColumns)
{
    PrintingControl vp;
    vp.StartDoc();
    vp.AddTable(QStringLiteral("1872|5616|>1872"), QStringLiteral("Date|Tenant|Amount"),
                QStringLiteral("03/01/2024|Ada Brook|1,250.00"));
    vp.EndDoc();
    const Page& page = vp.Document().Pages[0];
    const DrawCall* date = textCall(page, QStringLiteral("03/01/2024"));
    const DrawCall* tenant = textCall(page, QStringLiteral("Ada Brook"));
    const DrawCall* amount = textCall(page, QStringLiteral("1,250.00"));
    ASSERT_TRUE(date && tenant && amount);
    EXPECT_GE(date->Box.left(), 1440);
    EXPECT_LT(date->Box.right(), 1440 + 1872);
    EXPECT_GE(tenant->Box.left(), 1440 + 1872);
    EXPECT_LT(tenant->Box.right(), 1440 + 1872 + 5616);
    EXPECT_GE(amount->Box.left(), 1440 + 1872 + 5616);
    EXPECT_LE(amount->Box.right(), 1440 + 9360);
    EXPECT_EQ(amount->Align, TextAlign::Right);
    EXPECT_GT(date->Box.top(), textCall(page, QStringLiteral("Date"))->Box.top());
}

// The texts drawn in a cell of the page, top to bottom.
QStringList cellLines(const Page& page, double left)
{
    QStringList lines;
    for (const DrawCall& call : page.Calls) {
        if (call.Kind == DrawKind::Text && !call.Cell.isEmpty() && qAbs(call.Cell.left() - left) < 1)
            lines << call.Text;
    }
    return lines;
}

TEST(PrintingControlTest, ACellLendsItsPaddingToAWordAndDrawsSmallerWhatStillDoesNotFit)
{
    PrintingControl vp;
    vp.SetFontName(QStringLiteral("Arial"));
    vp.SetFontSize(8);
    vp.SetIndentLeft(QStringLiteral("4pt"));
    vp.SetIndentRight(QStringLiteral("4pt"));
    vp.StartDoc();
    PageFont arial8;
    arial8.Size = 8;
    // Each column just wider than its word, but narrower than the word and the 4 pt padding.
    const double dateWidth = TextMeasure::width(QStringLiteral("01/03/2024"), arial8) + 60;
    const double amountWidth = TextMeasure::width(QStringLiteral("1,086.75"), arial8) + 60;
    const double longWidth = TextMeasure::width(QStringLiteral("Refunded"), arial8) * 0.85;
    const QString format = QStringLiteral("%1|>%2|%3|%4").arg(qRound(dateWidth)).arg(qRound(amountWidth))
                               .arg(qRound(longWidth)).arg(qRound(longWidth));
    vp.StartTable();
    vp.AddTable(format, QString(), QStringLiteral("01/03/2024|1,086.75|Refunded|Refunded deposit kept"));
    vp.SetTableCell(TableCellSetting::AlignCurrency, true, 1, 2);
    vp.SetTableCell(TableCellSetting::NoWrap, true, 1, 4);
    vp.EndTable();
    vp.EndDoc();
    const Page& page = vp.Document().Pages[0];
    double left = 1440;
    const QList<double> lefts{left, left += qRound(dateWidth), left += qRound(amountWidth), left += qRound(longWidth)};
    EXPECT_EQ(cellLines(page, lefts[0]), QStringList{"01/03/2024"});
    EXPECT_EQ(cellLines(page, lefts[1]), QStringList{"1,086.75"});
    EXPECT_EQ(cellLines(page, lefts[2]), QStringList{"Refunded"});
    EXPECT_EQ(cellLines(page, lefts[3]), QStringList{"Refunded deposit kept"});
    for (const DrawCall& call : callsOf(page, DrawKind::Text)) {
        if (call.Cell.isEmpty())
            continue;
        EXPECT_GE(call.Box.left(), call.Cell.left()) << call.Text.toStdString();
        EXPECT_LE(call.Box.right(), call.Cell.right()) << call.Text.toStdString();
        const bool tooLong = call.Text == QLatin1String("Refunded deposit kept");
        EXPECT_EQ(call.Clip, tooLong) << call.Text.toStdString();
        if (!tooLong) { // drawn whole in its box, smaller where the cell needs it
            EXPECT_LE(TextMeasure::width(call.Text, call.Font), call.Box.width() + 0.5) << call.Text.toStdString();
        }
        EXPECT_EQ(call.Font.Size < 8, call.Text.startsWith(QLatin1String("Refunded"))) << call.Text.toStdString();
    }
}

TEST(PrintingControlTest, ClippedTextIsCutAtItsCellWhenPainted)
{
    Page page;
    DrawCall call;
    call.Box = QRectF(0, 0, 400, 300);
    call.Cell = QRectF(0, 0, 400, 300);
    call.Text = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
    call.Font.Size = 12;
    page.Calls.append(call);
    const auto inkRight = [&](bool clip) {
        page.Calls[0].Clip = clip;
        QImage image(200, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ScalePainterToTwips(painter, 72); // 20 twips a pixel: the cell ends at pixel 20
        PaintPage(painter, page);
        painter.end();
        int right = -1;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    right = x;
            }
        }
        return right;
    };
    EXPECT_GT(inkRight(false), 25);
    EXPECT_LE(inkRight(true), 20);
}

TEST(PrintingControlTest, LongTableBreaksAcrossPagesAndRepeatsItsHeaderRow)
{
    PrintingControl vp;
    vp.StartDoc();
    vp.StartTable();
    vp.AddTable(QStringLiteral("1872|5616|>1872"), QStringLiteral("Date|Tenant|Amount"), bodyRows(200));
    vp.EndTable();
    vp.EndDoc();
    ASSERT_GE(vp.PageCount(), 3);
    QStringList seen;
    const double bottom = vp.PageHeight() - vp.MarginBottom();
    for (const Page& page : vp.Document().Pages) {
        const QStringList texts = PageTexts(page);
        EXPECT_EQ(texts.count(QStringLiteral("Tenant")), 1) << "the header row on every page";
        const DrawCall* header = textCall(page, QStringLiteral("Tenant"));
        for (const DrawCall& call : callsOf(page, DrawKind::Text)) {
            if (call.Text.startsWith(QLatin1String("Row "))) {
                seen << call.Text;
                EXPECT_GT(call.Box.top(), header->Box.top());
                EXPECT_LE(call.Box.bottom(), bottom + 0.5);
            }
        }
    }
    ASSERT_EQ(seen.size(), 200);
    for (int r = 0; r < 200; ++r)
        EXPECT_EQ(seen[r], QStringLiteral("Row %1").arg(r + 1));
}

// The page (from 0) a text is drawn on; -1 when it is nowhere.
static int pageOf(const PageDocument& doc, const QString& text)
{
    for (int p = 0; p < doc.PageCount(); ++p) {
        if (textCall(doc.Pages[p], text))
            return p;
    }
    return -1;
}

TEST(PrintingControlTest, WhatATableKeepsAfterItGoesOverOnlyWithItsLastRowsAndAKeptHeadingGoesWithTheTable)
{
    // Tables of 1 to 6 rows begun at every height of a page's last lines, each under a kept
    // heading and followed by a line the table keeps room for.
    for (int rows = 1; rows <= 6; ++rows) {
        for (double start = 11000; start < 14400; start += 37) {
            SCOPED_TRACE(testing::Message() << rows << " rows from " << start);
            PrintingControl vp;
            ReportRunner::DefineStyles(vp);
            vp.StartDoc();
            vp.SetCurrentY(start);
            vp.StyleApply(QStringLiteral("TableGroupHeader"));
            vp.KeepRoom(vp.TextHeight(QStringLiteral("1")) * 5);
            vp.Paragraph(QStringLiteral("Heading"));
            vp.StyleApply(QStringLiteral("Table"));
            vp.StartTable();
            vp.AddTable(QStringLiteral("1872|5616|>1872"), QStringLiteral("Date|Tenant|Amount"), bodyRows(rows));
            vp.KeepTableEndWithNext(vp.TextHeight(QStringLiteral("1")) + 60);
            vp.EndTable();
            vp.SetSpaceBefore(QStringLiteral("3pt"));
            vp.Paragraph(QStringLiteral("Total"));
            vp.EndDoc();
            const PageDocument& doc = vp.Document();
            const int total = pageOf(doc, QStringLiteral("Total"));
            EXPECT_EQ(pageOf(doc, QStringLiteral("Row %1").arg(rows)), total) << "the last row goes with the total";
            if (rows >= 2) {
                EXPECT_EQ(pageOf(doc, QStringLiteral("Row %1").arg(rows - 1)), total);
            }
            EXPECT_EQ(pageOf(doc, QStringLiteral("Heading")), pageOf(doc, QStringLiteral("Row 1")))
                << "the heading stays with the table's first rows";
            EXPECT_LE(doc.PageCount(), 2);
            for (const Page& page : doc.Pages) {
                for (const DrawCall& call : callsOf(page, DrawKind::Text))
                    EXPECT_LE(call.Box.bottom(), vp.PageHeight() - vp.MarginBottom() + 0.5) << call.Text.toStdString();
            }
        }
    }
}

TEST(PrintingControlTest, BorderCodesDrawTheirLines)
{
    // A header and two body rows of three columns: lines above, below, two sides, two between
    // the columns, two between the rows, one below the header.
    const int expected[] = {0, 1, 1, 2, 4, 2, 4, 8, 6, 6, 1, 8};
    for (int border = 0; border <= 11; ++border) {
        PrintingControl vp;
        vp.StartDoc();
        vp.SetTableBorder(border);
        vp.AddTable(QStringLiteral("2000|2000|2000"), QStringLiteral("A|B|C"), QStringLiteral("1|2|3;4|5|6"));
        vp.EndDoc();
        EXPECT_EQ(callsOf(vp.Document().Pages[0], DrawKind::Line).size(), expected[border]) << "border " << border;
    }
}

TEST(PrintingControlTest, CellSettingsOverRowsAndColumns)
{
    PrintingControl vp;
    vp.StartDoc();
    vp.StartTable();
    vp.AddTable(QStringLiteral("2000|>2000"), QStringLiteral("Item|Amount"), QStringLiteral("Rent|1,250.00;Fee|(20.00)"));
    EXPECT_EQ(vp.TableCell(TableCellSetting::Rows).toInt(), 2);
    EXPECT_EQ(vp.TableCell(TableCellSetting::Cols).toInt(), 2);
    vp.SetTableCell(TableCellSetting::BackColor, 0xC0C0C0, 0, -1, 0, -1);
    vp.SetTableCell(TableCellSetting::FontBold, true, 0, -1, 0, -1);
    vp.SetTableCell(TableCellSetting::Align, 6, 0, -1, 0, -1);
    vp.SetTableCell(TableCellSetting::RowHeight, 600, 0, -1, 0, -1);
    vp.SetTableCell(TableCellSetting::FontBold, true, 1, 1, 2, 1);
    vp.SetTableCell(TableCellSetting::AlignCurrency, true, 1, 2, 2, 2);
    EXPECT_TRUE(vp.TableCell(TableCellSetting::FontBold, 2, 1).toBool());
    EXPECT_FALSE(vp.TableCell(TableCellSetting::FontBold, 2, 2).toBool());
    vp.EndTable();
    vp.EndDoc();
    const Page& page = vp.Document().Pages[0];
    EXPECT_EQ(callsOf(page, DrawKind::Rectangle).size(), 2) << "the header's two grey cells";
    EXPECT_EQ(callsOf(page, DrawKind::Rectangle).first().Brush, QColor(192, 192, 192));
    EXPECT_EQ(callsOf(page, DrawKind::Rectangle).first().Box.height(), 600);
    EXPECT_TRUE(textCall(page, QStringLiteral("Item"))->Font.Bold);
    EXPECT_EQ(textCall(page, QStringLiteral("Item"))->Align, TextAlign::Centre);
    EXPECT_TRUE(textCall(page, QStringLiteral("Fee"))->Font.Bold);
    EXPECT_FALSE(textCall(page, QStringLiteral("(20.00)"))->Font.Bold);
    // Amounts line up on the decimal point: the one without a parenthesis ends a ")" earlier.
    const double plain = textCall(page, QStringLiteral("1,250.00"))->Box.right();
    const double bracketed = textCall(page, QStringLiteral("(20.00)"))->Box.right();
    EXPECT_NEAR(bracketed - plain, vp.TextWidth(QStringLiteral(")")), 0.01);
}

TEST(PrintingControlTest, TableArrayIsIndexedColumnFirst)
{
    PrintingControl vp;
    vp.StartDoc();
    vp.AddTableArray(QStringLiteral("2000|2000"), QString(), {{"a1", "a2"}, {"b1", "b2"}});
    vp.EndDoc();
    const Page& page = vp.Document().Pages[0];
    EXPECT_EQ(PageTexts(page), (QStringList{"a1", "b1", "a2", "b2"}));
    EXPECT_DOUBLE_EQ(textCall(page, "a1")->Box.top(), textCall(page, "b1")->Box.top());
}

TEST(PrintingControlTest, ReportStylesAreRecordedAndApplied)
{
    PrintingControl vp;
    vp.SetFontName(QStringLiteral("Arial"));
    vp.SetFontSize(10);
    vp.SetMarginLeft(1000);
    ReportRunner::DefineStyles(vp);
    for (const char* name : {"Default", "Title", "Table", "TableGroupHeader", "TableGroupTotal", "SectionTitle",
                             "SepLine", "Info", "TinyText"})
        EXPECT_TRUE(vp.HasStyle(QLatin1String(name))) << name;
    EXPECT_FALSE(vp.StyleApply(QStringLiteral("Nothing")));

    ASSERT_TRUE(vp.StyleApply(QStringLiteral("title")));
    EXPECT_EQ(vp.Font(), (PageFont{"Tahoma", 24, true, false, false}));
    EXPECT_EQ(vp.TextColor(), 8388608);
    EXPECT_EQ(vp.SpaceAfter(), 240);

    vp.StyleApply(QStringLiteral("TableGroupHeader"));
    EXPECT_EQ(vp.Font(), (PageFont{"Arial", 8, true, false, false}));
    EXPECT_EQ(vp.TextColor(), 8388608);
    EXPECT_EQ(vp.SpaceBefore(), 20);
    EXPECT_EQ(vp.IndentLeft(), 80);
    EXPECT_EQ(vp.IndentRight(), 80);

    vp.StyleApply(QStringLiteral("TableGroupTotal"));
    EXPECT_FALSE(vp.FontBold());
    EXPECT_EQ(vp.SpaceBefore(), 60);

    vp.StyleApply(QStringLiteral("SepLine"));
    EXPECT_EQ(vp.PenColor(), 4194368);
    EXPECT_EQ(vp.PenWidth(), 10);

    // A style of font, colour and paragraph leaves the page alone; "Default" puts it back.
    vp.SetMarginLeft(2000);
    vp.StyleApply(QStringLiteral("Info"));
    EXPECT_EQ(vp.MarginLeft(), 2000);
    EXPECT_EQ(vp.Font(), (PageFont{"Arial", 12, false, false, false}));
    EXPECT_EQ(vp.SpaceAfter(), 0);
    vp.StyleApply(QStringLiteral("Default"));
    EXPECT_EQ(vp.MarginLeft(), 1000);
    EXPECT_EQ(vp.Font(), (PageFont{"Arial", 10, false, false, false}));
}

TEST(PrintingControlTest, OddInputLaysOutWithoutFailing)
{
    PrintingControl vp;
    vp.SetFontSize(30000);
    EXPECT_EQ(vp.FontSize(), PrintingControl::MaxFontSize);
    vp.SetFontSize(10);
    vp.SetMarginLeft(8000);
    vp.SetMarginRight(8000);
    vp.SetMarginTop(9000);
    vp.SetMarginBottom(9000);
    vp.SetIndentLeft(QStringLiteral("5in"));
    vp.StartDoc();
    vp.Paragraph(QStringLiteral("words that have no room at all"));
    for (const char* format : {"", "|||", ">", "abc%|-5|<x", "100%|100%"}) {
        vp.AddTable(QLatin1String(format), QStringLiteral("a|b"), QStringLiteral("1;2|3|4|5;;"));
        vp.SetTableCell(TableCellSetting::FontBold, true, 5, 9, 2, 1);
    }
    vp.AddTable(QString(), QString(), QString());
    EXPECT_FALSE(vp.TableCell(TableCellSetting::FontBold, 3, 3).isValid());
    vp.SetTableCell(TableCellSetting::RowHeight, 100, 7);
    vp.EndDoc();
    EXPECT_GE(vp.PageCount(), 1);
    EXPECT_LT(vp.PageCount(), 100);
}
