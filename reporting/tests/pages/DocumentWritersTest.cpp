// PDF, HTML and RTF of one fixture report: a title, a paragraph with a quote and a non-ASCII
// letter, and a table.
#include "DocumentWriters.h"
#include "PrintingControl.h"
#include "ReportRunner.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
PageDocument fixtureReport()
{
    PrintingControl vp;
    ReportRunner::DefineStyles(vp);
    vp.SetDocName(QStringLiteral("Rent Roll"));
    vp.SetFooter(QStringLiteral("Rent Roll||Page %d"));
    vp.StartDoc();
    vp.StyleApply(QStringLiteral("Title"));
    vp.Paragraph(QStringLiteral("Rent Roll {2024}"));
    vp.StyleApply(QStringLiteral("Default"));
    vp.Paragraph(QStringLiteral("Tenants of Café Row & O'Brien Court"));
    vp.StyleApply(QStringLiteral("Table"));
    vp.StartTable();
    vp.AddTable(QStringLiteral("1872|5616|>1872"), QStringLiteral("Date|Tenant|Amount"),
                QStringLiteral("03/01/2024|Ada Brook|1,250.00;03/02/2024|Bo <Chen>|(20.00)"));
    vp.SetTableCell(TableCellSetting::BackColor, 0xC0C0C0, 0, -1, 0, -1);
    vp.EndTable();
    vp.EndDoc();
    return vp.Document();
}

QString utf16Hex(const QString& text)
{
    QString hex = QStringLiteral("<FEFF");
    for (const QChar ch : text)
        hex += QStringLiteral("%1").arg(ch.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return hex + '>';
}
} // namespace

TEST(DocumentWritersTest, PdfIsWellFormedAndCarriesItsDocumentInformation)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rpt0001.pdf"));
    const PdfDocumentInfo info{QStringLiteral("Rent Roll"), QStringLiteral("Moravex"),
                               QStringLiteral("Harbor Lane Rentals"), QStringLiteral("Rent Roll")};
    QString why;
    ASSERT_TRUE(WritePdfDocument(fixtureReport(), path, info, &why)) << why.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-1."));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    for (const auto& [key, value] : {std::pair{"/Title ", info.Title}, {"/Creator ", info.Creator},
                                     {"/Author ", info.Author}, {"/Subject ", info.Subject}})
        EXPECT_TRUE(pdf.contains(QByteArray(key) + utf16Hex(value).toLatin1())) << key;

    // The last trailer points at the new information object, whose offset its section gives.
    const QRegularExpression xref(QStringLiteral("xref\\n(\\d+) 1\\n(\\d{10}) 00000 n \\ntrailer\\n<<\\n/Size (\\d+)"
                                                 "\\n/Root \\d+ 0 R\\n/Info (\\d+) 0 R\\n/Prev (\\d+)\\n>>\\n"
                                                 "startxref\\n(\\d+)\\n%%EOF\\n$"));
    const QRegularExpressionMatch match = xref.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(match.hasMatch());
    const int object = match.captured(1).toInt();
    EXPECT_EQ(match.captured(4).toInt(), object);
    EXPECT_EQ(match.captured(3).toInt(), object + 1);
    EXPECT_TRUE(pdf.mid(match.captured(2).toLongLong()).startsWith(QByteArray::number(object) + " 0 obj"));
    EXPECT_TRUE(pdf.mid(match.captured(6).toLongLong()).startsWith("xref"));
    EXPECT_TRUE(pdf.mid(match.captured(5).toLongLong()).startsWith("xref"));
}

TEST(DocumentWritersTest, HtmlHasTheParagraphsAndTheTablesCells)
{
    const QString html = QString::fromUtf8(HtmlDocumentText(fixtureReport()));
    EXPECT_TRUE(html.contains(QLatin1String("<title>Rent Roll</title>")));
    EXPECT_TRUE(html.contains(QLatin1String("Rent Roll {2024}")));
    EXPECT_TRUE(html.contains(QStringLiteral("Tenants of Café Row &amp; O'Brien Court")));
    for (const char* cell : {">Date</th>", ">Tenant</th>", ">Amount</th>", ">03/01/2024</td>", ">Ada Brook</td>",
                             ">1,250.00</td>", ">Bo &lt;Chen&gt;</td>", ">(20.00)</td>"})
        EXPECT_TRUE(html.contains(QLatin1String(cell))) << cell;
    EXPECT_EQ(html.count(QLatin1String("<tr>")), 3);
    EXPECT_TRUE(html.contains(QLatin1String("text-align:right;")));
    EXPECT_TRUE(html.contains(QLatin1String("background-color:#c0c0c0;")));
}

TEST(DocumentWritersTest, RtfGroupsBalanceAndHoldTheTexts)
{
    const QByteArray rtf = RtfDocumentText(fixtureReport());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    int depth = 0;
    bool escaped = false;
    const qsizetype end = rtf.trimmed().size() - 1;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char ch = rtf[i];
        if (escaped) {
            escaped = false;
            continue;
        }
        if (ch == '\\')
            escaped = true;
        else if (ch == '{')
            ++depth;
        else if (ch == '}' && --depth == 0) {
            EXPECT_EQ(i, end) << "the document group closes last";
        }
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    for (const char* text : {"Rent Roll \\{2024\\}", "Tenants of Caf\\u233?", "O'Brien Court", "Ada Brook}\\cell",
                             "Bo <Chen>}\\cell", "(20.00)}\\cell", "\\cellx1872", "\\cellx7488", "\\cellx9360", "\\trhdr",
                             "\\paperw12240\\paperh15840", "\\f1", "Tahoma;"})
        EXPECT_TRUE(rtf.contains(text)) << text;
}

TEST(DocumentWritersTest, FileThatCannotBeWrittenSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("no/such/folder/rpt0001.html"));
    QString why;
    EXPECT_FALSE(WriteHtmlDocument(fixtureReport(), path, &why));
    EXPECT_TRUE(why.contains(dir.filePath(QStringLiteral("no/such/folder")))) << why.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}
