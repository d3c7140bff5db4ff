// The main window's File > Print of a populated view as the viewer lays it out: every amount,
// date, number and word of a heading or value stands whole on one line of its cell, none cut off.
#include "WindowTestBed.h"

#include "Database.h"
#include "DataBrowser.h"
#include "DocumentWriters.h"
#include "Globals.h"
#include "PageDocument.h"
#include "ReportCatalog.h"
#include "ReportSections.h"
#include "frmReportViewer.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>

namespace {
class GridPrintTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ReportServices reports;
        reports.runReport = [](int index) { RunReport(index); };
        SetReportServices(reports);
        LoadReportCatalog();
        InstallReportSections();
        // Long addresses and names, amounts in the thousands, half baths: what a working book holds.
        static const char* streets[] = {"1450 Willow Creek Boulevard", "22 Harbor View Terrace"};
        for (int b = 0; b < 2; ++b) {
            const int id = InsertRow("Building", "IdBuilding",
                                     {{"Address", streets[b]}, {"City", "Salem"}, {"State", "OR"}});
            for (int u = 0; u < 14; ++u)
                InsertRow("Unit", "IdUnit",
                          {{"IdBuilding", id}, {"Unit", QStringLiteral("Apt %1").arg(101 + u)},
                           {"Status", u % 3 ? "Leased" : "Available"}, {"Rent", 1086.75 + 137.5 * u},
                           {"Bedrooms", 1.0 + u % 3}, {"Bathrooms", 1.5}, {"SqFt", "1,050"}});
        }
        for (int i = 0; i < 40; ++i)
            InsertRow("Transactions", "IdTransaction",
                      {{"DateEffective", QStringLiteral("05/%1/2024").arg(1 + i % 28, 2, 10, QChar('0'))},
                       {"Amount", 12345.67 - 61.3 * i}, {"DebitDesc", "Maximilian Featherstonehaugh"},
                       {"CreditDesc", "Valley Plumbing & Heating"}, {"TaxCategory", "Repairs and Maintenance"},
                       {"CheckNum", QString::number(10440 + i)},
                       {"Description", "Replaced water heater and expansion tank"}});
    }
    void TearDown() override
    {
        if (frmReportViewer* viewer = ReportViewer())
            viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ReportCatalog.clear();
        ReportCount = 0;
        WindowTest::TearDown();
    }

    // Prints the view and gives the problems of its pages, one line each. Where data does not
    // wrap, a text with blanks may be cut at its cell; nothing else may.
    QStringList printProblems(const char* view, int& cellsChecked, bool textsMayBeCut = false)
    {
        toolbar(view);
        trigger("mnuPrintGrid");
        return pageProblems(QLatin1String(view), cellsChecked, textsMayBeCut);
    }
    // The problems of the pages the viewer shows, as printProblems gives them.
    static QStringList pageProblems(const QString& name, int& cellsChecked, bool textsMayBeCut = false)
    {
        const PageDocument& doc = ReportViewer()->Control().Document();
        const QString pdfDir = qEnvironmentVariable("MORAVEX_REPORT_PDF_DIR");
        if (!pdfDir.isEmpty())
            WritePdfDocument(doc, pdfDir + QStringLiteral("/grid-%1.pdf").arg(name), {});
        QSet<QString> drawnWhole;
        QStringList problems;
        for (int p = 0; p < doc.PageCount(); ++p) {
            for (const DrawCall& call : doc.Pages[p].Calls) {
                if (call.Kind != DrawKind::Text || call.Cell.isEmpty())
                    continue;
                for (const QString& word : call.Text.split(' ', Qt::SkipEmptyParts))
                    drawnWhole.insert(word);
                if (call.Clip && !(textsMayBeCut && call.Text.contains(' ')))
                    problems << QStringLiteral("page %1 \"%2\": cut off at its cell").arg(p + 1).arg(call.Text);
            }
        }
        int tables = 0;
        for (const FlowBlock& block : doc.Flow) {
            if (block.BlockKind != FlowBlock::Kind::Table)
                continue;
            ++tables;
            for (int r = 0; r < block.Rows.size(); ++r) {
                for (const FlowTableCell& cell : block.Rows[r]) {
                    // Every word of a heading and of a value (an amount, a date, a number, a name)
                    // is drawn whole on a line; a text may wrap only between its words.
                    for (const QString& word : cell.Text.split(' ', Qt::SkipEmptyParts)) {
                        ++cellsChecked;
                        if (!drawnWhole.contains(word))
                            problems << QStringLiteral("\"%1\" of \"%2\" is split").arg(word, cell.Text);
                    }
                }
            }
        }
        if (tables != 1)
            problems << QStringLiteral("%1 tables").arg(tables);
        return problems;
    }
};
} // namespace

TEST_F(GridPrintTest, TheUnitsAndTransactionsViewsPrintEveryAmountDateAndHeadingWhole)
{
    for (const char* view : {"UNITS", "TENANTS", "LEASES", "MORTGAGES", "ACCOUNTS", "WORKORDERS", "FINANCIAL"}) {
        int cells = 0;
        const QStringList problems = printProblems(view, cells);
        EXPECT_TRUE(problems.isEmpty()) << view << " (" << problems.size() << "):\n"
                                        << problems.mid(0, 12).join('\n').toStdString();
        EXPECT_GT(cells, 10) << view;
    }
    // The definition the last print wrote gives each of the Transactions view's seven columns its units.
    QFile file(ReportsPath + "SysReport");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype at = text.indexOf("TableUnits=");
    ASSERT_GE(at, 0);
    EXPECT_EQ(text.mid(at + 11, text.indexOf('\r', at) - at - 11).split(',').size(), 7);
}


TEST_F(GridPrintTest, AVeryLongTextLeavesTheOtherColumnsWholeWhetherDataWrapsOrNot)
{
    // A description of some 300 characters, with the preference to wrap data in grids on and off:
    // the long text wraps, or is cut at its cell, and the amounts, dates and headings stay whole.
    InsertRow("Transactions", "IdTransaction",
              {{"DateEffective", "06/01/2024"}, {"Amount", 1234567.89}, {"DebitDesc", "Someone"},
               {"CreditDesc", "Another"}, {"TaxCategory", "Utilities"}, {"CheckNum", "99"},
               {"Description", QStringLiteral("Replaced the roof over the east wing and the annex, with new gutters, "
                                              "flashing and downspouts. ")
                                   .repeated(3)}});
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "not wrapped");
        ColWrap = wrap;
        int cells = 0;
        const QStringList problems = printProblems("FINANCIAL", cells, !wrap);
        EXPECT_TRUE(problems.isEmpty()) << problems.size() << ":\n" << problems.mid(0, 12).join('\n').toStdString();
        EXPECT_GT(cells, 100);
    }
    ColWrap = true;
}


TEST_F(GridPrintTest, TheDatabaseExplorersPrintOfAQueryKeepsEveryAmountDateAndHeadingWhole)
{
    ExpertMode = true;
    DataBrowser panel;
    panel.SetConnection(&DbConnection());
    panel.show();
    for (const char* sql : {"SELECT Unit, Status, Rent, Bedrooms, Bathrooms, SqFt, IdBuilding FROM Unit",
                            "SELECT DateEffective, Amount, DebitDesc, CreditDesc, TaxCategory, CheckNum, Description "
                            "FROM Transactions"}) {
        SCOPED_TRACE(sql);
        panel.findChild<QPlainTextEdit*>(QStringLiteral("txtSQL"))->setPlainText(QLatin1String(sql));
        QTest::mouseClick(panel.cmdAction(0), Qt::LeftButton);
        ASSERT_TRUE(panel.cmdAction(2)->isEnabled());
        QTest::mouseClick(panel.cmdAction(2), Qt::LeftButton);
        int cells = 0;
        const QStringList problems = pageProblems(QStringLiteral("explorer"), cells);
        EXPECT_TRUE(problems.isEmpty()) << problems.size() << ":\n" << problems.mid(0, 12).join('\n').toStdString();
        EXPECT_GT(cells, 100);
    }
}
