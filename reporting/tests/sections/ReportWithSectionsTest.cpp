// Whole reports run with the data and text sections installed: definition errors the sections
// find, statements that would change the database refused, and one report with every kind of section, also written as a PDF file.
#include "Database.h"
#include "DocumentWriters.h"
#include "PageUnits.h"
#include "ReportRunFixture.h"
#include "ReportRunner.h"
#include "ReportSections.h"
#include "ReportWriter.h"
#include "TableUnits.h"
#include "TestRows.h"
#include "clsMortgage.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
class ReportWithSectionsTest : public ReportRunFixture {
protected:
    void SetUp() override
    {
        ReportRunFixture::SetUp();
        // In place of the recording sections the fixture installs; it restores the factory after.
        InstallReportSections();
    }
    QStringList allTexts() const
    {
        QStringList all;
        for (const Page& page : vp.Document().Pages)
            all += PageTexts(page);
        return all;
    }
    int lineCount() const
    {
        int count = 0;
        for (const Page& page : vp.Document().Pages) {
            for (const DrawCall& call : page.Calls)
                count += call.Kind == DrawKind::Line ? 1 : 0;
        }
        return count;
    }

    PrintingControl vp;
    ReportRunner runner{vp};
};
} // namespace

TEST_F(ReportWithSectionsTest, DrawingWithoutScaleUnitsIsADefinitionErrorAndIsSkipped)
{
    const int noScale = addReport(QStringLiteral("noscale.rpt"),
                                  {"[TEXT]", "DRAWLINE=0,0,100,0", "LOCATE=5,5", "PARAGRAPH=After the line"});
    runner.RunReport(noScale);
    EXPECT_EQ(lineCount(), 0);
    EXPECT_TRUE(allTexts().contains("After the line"));
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_EQ(prompts.requests[0].title, "Report Definition Error");
    EXPECT_TRUE(prompts.requests[0].text.contains("noscale.rpt, line 2: Drawing needs a SCALE"));
    EXPECT_TRUE(prompts.requests[0].text.contains("DRAWLINE=0,0,100,0"));
    EXPECT_TRUE(prompts.requests[0].text.contains("LOCATE=5,5"));

    prompts.requests.clear();
    const int smallGrid = addReport(QStringLiteral("smallgrid.rpt"),
                                    {"SCALE=10,10", "[TEXT]", "DRAWGRID", "DRAWBOX=1,one,2,2", "DRAWLINE=0,0,10,0"});
    runner.RunReport(smallGrid);
    EXPECT_EQ(lineCount(), 1);
    ASSERT_EQ(prompts.requests.size(), 1);
    EXPECT_TRUE(prompts.requests[0].text.contains("line 3: The design grid needs a SCALE of 20 or more"));
    EXPECT_TRUE(prompts.requests[0].text.contains("line 4: The coordinates need whole numbers"));
}

TEST_F(ReportWithSectionsTest, AReportWithEverySectionKind)
{
    // One record id serves as the mortgage and the building the report runs for.
    const int id = db_NextId();
    clsMortgage loan;
    loan.setDescription(QStringLiteral("Elm Street"));
    loan.setOrigPV(120000);
    loan.setOrigPer(24);
    loan.setOrigRate(6.5);
    loan.setFirstDue(QStringLiteral("2/1/2024"));
    ASSERT_TRUE(loan.ReCalc());
    ASSERT_TRUE(loan.SaveMtg(id));
    ASSERT_TRUE(db_Execute("INSERT INTO Building (IdBuilding, Address, PurchDate, DeprBasis, DeprPeriod, DeprMethod) "
                           "VALUES (?, '12 Elm Street', '06/10/2015', 182000, 27.5, 'Straight Line')",
                           {id}));
    const struct {
        const char* category;
        double amount;
        const char* description;
    } rows[] = {{"Repairs", 120, "Gutter cleaning"}, {"Repairs", 80.25, "Faucet washer"},
                {"Owner's Draw", 1500, "March draw"},  {"Utilities", 64.1, "Water and sewer"},
                {"Utilities", 39.9, "Trash pickup"}};
    for (const auto& row : rows)
        ASSERT_TRUE(db_Execute("INSERT INTO Transactions (IdTransaction, TaxCategory, Amount, Description, "
                               "DateEffective) VALUES (?, ?, ?, ?, '03/01/2024')",
                               {db_NextId(), row.category, row.amount, row.description}));
    const int report = addReport(
        QStringLiteral("every.rpt"),
        {"[HEADER]", "TITLE=Every Section", "SUBTITLE=For %SELECTEDYEAR%", "SCALE=100,100",
         "[DATA]", "SHOWTABLE", "HEADLINE=Spending by category", "SQLFIELDS=DateEffective AS [Date], Description, Amount",
         "SQLTABLES=Transactions", "SQLORDER=Description", "GROUPFIELD=TaxCategory", "GROUPDESCRIPTION=Category",
         "TOTALFIELD=Amount", "TOTALDESCRIPTION=Amount", "SHOWGRANDTOTAL", "LINEBETWEEN=TRUE",
         "FOOTLINE=-",
         "[TEXT]", "SQLQUERY=SELECT SUM(Amount) AS SPENT, COUNT(*) AS N FROM Transactions",
         "CALC=AVERAGE=%SPENT%/%N%", "FORMATCURRENCY=AVERAGE", "SEPLINE=Summary for %COMPANYNAME%",
         "PARAGRAPH=%N% transactions came to %SPENT%, on average %AVERAGE%.", "FONTITALIC=TRUE",
         "TABLE=Spent|%SPENT%;Average|%AVERAGE%", "TABLEFORMAT=<2880|>1800", "TABLEHEADER=Figure|Amount",
         "TABLEBORDER=BOX", "TABLEALIGNCURRENCY=2",
         "[LOOP]", "SQLQUERY=SELECT DISTINCT TaxCategory FROM Transactions ORDER BY 1",
         "[DATA]", "SHOWRECORDS", "HEADLINE=Records of %LOOPID%",
         "SQLQUERY=SELECT Description, Amount, '' AS SPACE1 FROM Transactions WHERE TaxCategory = '%LOOPID%'",
         "MAXRECORDS=1", "[ENDLOOP]",
         "[DATA]", "SHOWAMORTIZATION", "HEADLINE=Amortisation", "HEADTEXT=Elm Street loan", "TABLEBORDER=ALL",
         "[DATA]", "SHOWDEPRECIATION", "HEADLINE=Depreciation",
         "[DATA]", "SHOWDEPRTABLE",
         // Drawing places things on the page the flow has reached; the flow goes on from a LOCATE.
         "[TEXT]", "DRAWGRID", "DRAWBOX=55,82,95,90", "FILLCOLOR=15790320", "PENCOLOR=8388608", "PENWIDTH=15",
         "DRAWLINE=55,92,95,92", "LOCATE=57,83", "PARAGRAPH=A box placed in scale units", "FONTBOLD=TRUE"},
        QStringLiteral("Every Section Report"));
    ReportCatalog[report - 1].SelectedId = id;
    ReportCatalog[report - 1].SelectedYear = QStringLiteral("2021");
    runner.RunReport(report);
    EXPECT_TRUE(prompts.requests.empty());
    ASSERT_GE(vp.PageCount(), 2);
    const QStringList all = allTexts();
    for (const char* expected :
         {"Selected Category = Owner's Draw", "Grand Total Amount = 1,804.25", "Summary for Harbor Lane Rentals",
          "5 transactions came to 1,804.25, on average 360.85.", "Records of Owner's Draw", "March draw",
          "Elm Street loan", "2021 Depreciation", "Period Ending", "A box placed in scale units"})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected;

    QTemporaryDir dir;
    const QString path = qEnvironmentVariable("MORAVEX_SECTIONS_PDF", dir.filePath(QStringLiteral("every.pdf")));
    QString why;
    ASSERT_TRUE(WritePdfDocument(vp.Document(), path, {QStringLiteral("Every Section"), {}, {}, {}}, &why))
        << why.toStdString();
    EXPECT_GT(QFile(path).size(), 1000);
}

TEST_F(ReportWithSectionsTest, TheScratchDefinitionOfTheGridPrintShowsItsRows)
{
    ASSERT_TRUE(db_Execute("INSERT INTO Transactions (IdTransaction, Description, Amount, DateEffective) VALUES "
                           "(?, 'Rent March', 950, '03/01/2024')",
                           {db_NextId()}));
    ASSERT_TRUE(WriteScratchReport(QStringLiteral("Moravex Data View"), QString(),
                                   QStringLiteral("SELECT Description, Amount FROM Transactions WHERE "
                                                  "DateValue(DateEffective) >= #02/01/2024#")));
    runner.RunReport(1);
    const QStringList all = allTexts();
    EXPECT_TRUE(all.contains("Moravex Data View"));
    const qsizetype at = all.indexOf("Description");
    ASSERT_GE(at, 0);
    EXPECT_EQ(all.mid(at, 4), (QStringList{"Description", "Amount", "Rent March", "950.00"}));
}

// The print of a query's rows measures its columns by running it before the report does; it runs
// it as the report will, read-only, so a statement the report refuses changes nothing there either.
TEST_F(ReportWithSectionsTest, MeasuringAQuerysColumnsRunsNoStatementThatWouldChangeTheDatabase)
{
    ASSERT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant, LastName) VALUES (?, 'Stays')", {db_NextId()}));
    const QStringList before = EveryRowText();
    for (const char* statement : {"WITH x AS (SELECT 1) DELETE FROM Tenant", "DELETE FROM Tenant RETURNING IdTenant",
                                  "UPDATE Tenant SET LastName = 'Gone' RETURNING LastName"}) {
        EXPECT_EQ(TableUnitsOfQuery(QString::fromLatin1(statement), 1), QString()) << statement;
        EXPECT_EQ(EveryRowText(), before) << statement;
    }
    EXPECT_FALSE(TableUnitsOfQuery(QStringLiteral("SELECT LastName FROM Tenant"), 1).isEmpty());
}

// A definition is a file from outside: every statement it gives (a data section's, a text
// section's query, the loop's) runs only when it reads. One that would write, attach, vacuum or
// change a setting is refused with the report and its line named, and the report goes on without
// that section.
TEST_F(ReportWithSectionsTest, StatementsThatWouldChangeTheDatabaseAreRefusedAndTheirSectionLeftOut)
{
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(db_Execute("INSERT INTO Tenant (IdTenant, LastName) VALUES (?, ?)",
                               {db_NextId(), QStringLiteral("Tenant %1").arg(i)}));
        ASSERT_TRUE(db_Execute("INSERT INTO Lease (IdLease) VALUES (?)", {db_NextId()}));
    }
    const QString copy = m_db.folder() + "copy.mdb";
    const QString attached = m_db.folder() + "other.mdb";
    const struct {
        QString statement;
        const char* where; // "data", "records", "text" or "loop"
    } cases[] = {
        {"DELETE FROM Lease", "data"},
        {"DELETE * FROM Lease", "records"},
        {"WITH x AS (SELECT 1) DELETE FROM Tenant", "data"},
        {"UPDATE Tenant SET LastName = 'Gone' RETURNING LastName", "text"},
        {"INSERT INTO Tenant (IdTenant) SELECT 5 RETURNING IdTenant", "data"},
        {"VACUUM INTO " + db_Quote(copy), "data"},
        {"ATTACH DATABASE " + db_Quote(attached) + " AS other", "text"},
        {"PRAGMA foreign_keys = ON", "records"},
        {"PRAGMA user_version = 9", "text"},
        {"DROP TABLE Lease", "loop"},
        {"DELETE FROM Tenant RETURNING IdTenant", "loop"},
        {"BEGIN", "data"},
        // Reads by its form, but analyses the tables used through an index and writes the figures.
        {"SELECT * FROM pragma_optimize", "text"},
        {"SELECT * FROM pragma_optimize", "loop"},
        {"SELECT * FROM pragma_optimize", "data"},
        {"SELECT * FROM pragma_optimize", "records"},
    };
    db_GetResult("SELECT IdTenant FROM Tenant WHERE LastName = 'Tenant 1'");
    const QStringList before = EveryRowText();
    const QString userVersion = db_GetResult("SELECT user_version FROM pragma_user_version").toString();
    int n = 0;
    for (const auto& c : cases) {
        const QString where = QString::fromLatin1(c.where);
        const QString file = QStringLiteral("attack%1.rpt").arg(++n);
        QStringList lines{"[TEXT]", "PARAGRAPH=Before"};
        if (where == "loop")
            lines << "[LOOP]" << "SQLQUERY=" + c.statement << "[TEXT]" << "PARAGRAPH=Inside" << "[ENDLOOP]";
        else if (where == "text")
            lines << "[TEXT]" << "PARAGRAPH=Left out" << "SQLQUERY=" + c.statement << "PARAGRAPH=Also left out";
        else
            lines << "[DATA]" << (where == "data" ? "SHOWTABLE" : "SHOWRECORDS") << "HEADLINE=Left out"
                  << "SQLQUERY=" + c.statement << "HEADTEXT=Also left out";
        lines << "[TEXT]" << "PARAGRAPH=After";
        const int statementLine = int(lines.indexOf("SQLQUERY=" + c.statement)) + 1;
        prompts.requests.clear();
        runner.RunReport(addReport(file, lines));

        const std::string label = file.toStdString() + " " + c.statement.toStdString();
        const QStringList all = allTexts();
        EXPECT_TRUE(all.contains("Before")) << label;
        EXPECT_TRUE(all.contains("After")) << label;
        for (const char* leftOut : {"Left out", "Also left out", "Inside", "No records found."})
            EXPECT_FALSE(all.contains(leftOut)) << label << ": " << leftOut;
        ASSERT_EQ(prompts.requests.size(), 1) << label;
        EXPECT_EQ(prompts.requests[0].title, "Report Definition Error");
        const QString text = prompts.requests[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("%1, line %2: The statement would change the database; a report "
                                                 "only reads. The %3 was left out.")
                                      .arg(file)
                                      .arg(statementLine)
                                      .arg(where == "loop" ? "loop" : "section")))
            << label << ": " << text.toStdString();
        EXPECT_TRUE(text.contains("SQLQUERY=" + c.statement)) << label;
        EXPECT_EQ(EveryRowText(), before) << label;
        EXPECT_EQ(db_GetResult("SELECT user_version FROM pragma_user_version").toString(), userVersion) << label;
        EXPECT_EQ(db_GetResult("SELECT Count(*) FROM pragma_database_list").toInt(), 1) << label;
        EXPECT_FALSE(db_InTransaction()) << label;
    }
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(attached));
}
