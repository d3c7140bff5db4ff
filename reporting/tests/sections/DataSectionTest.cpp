// Data sections on a fixture database: grouped tables with totals, the column layout and body
// formats, records, amortisation and depreciation.
#include "PageBreakChecks.h"
#include "SectionFixture.h"
#include "TestLoan.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace {
class DataSectionTest : public SectionFixture {
protected:
    static void transaction(const QVariant& category, const char* amount, const char* description)
    {
        ASSERT_TRUE(db_Execute(QStringLiteral("INSERT INTO Transactions (IdTransaction, TaxCategory, Amount, "
                                              "Description) VALUES (?, ?, ?, ?)"),
                               {db_NextId(), category.isNull() ? DbValue() : DbValue(category.toString()),
                                DbValue(QString::fromLatin1(amount).toDouble()), description}))
            << db_LastError().toStdString();
    }
    // The texts from the first that reads `from` on, as many as asked.
    QStringList textsFrom(const QString& from, int count) const
    {
        const QStringList all = texts();
        const qsizetype start = all.indexOf(from);
        return start < 0 ? QStringList() : all.mid(start, count);
    }
};

const QStringList GroupedByCategory = {
    "[DATA]", "SHOWTABLE", "SQLFIELDS=Description, Amount", "SQLTABLES=Transactions", "SQLFILTER=Amount > 0",
    "SQLORDER=Description", "GROUPFIELD=TaxCategory", "GROUPDESCRIPTION=Category", "TOTALFIELD=Amount",
    "TOTALDESCRIPTION=Amount", "SHOWGRANDTOTAL=FALSE", "LINEBETWEEN=TRUE"};
} // namespace

TEST_F(DataSectionTest, GroupsWithAQuoteInTheirNameTotalsAndTheGrandTotal)
{
    transaction("Repairs", "40", "Gutter");
    transaction("Repairs", "60", "Faucet");
    transaction("Owner's Draw", "250.5", "March draw");
    transaction("Utilities", "0", "Not billed");
    run(GroupedByCategory);

    EXPECT_EQ(textsFrom("Selected Category = Owner's Draw", 11),
              (QStringList{"Selected Category = Owner's Draw", "Description", "Amount", "March draw", "250.50",
                           "Total Amount = 250.50", "Selected Category = Repairs", "Description", "Amount", "Faucet",
                           "60.00"}));
    EXPECT_EQ(textsFrom("Gutter", 4), (QStringList{"Gutter", "40.00", "Total Amount = 100.00",
                                                   "Grand Total Amount = 350.50"}));
    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 2);
    for (const FlowBlock& table : found) {
        EXPECT_TRUE(table.HasHeader);
        EXPECT_EQ(table.Border, 7);
        EXPECT_TRUE(table.Rows[0][0].Bold);
        EXPECT_EQ(table.Rows[0][0].Back, QColor(192, 192, 192));
        EXPECT_EQ(table.Rows[1][1].Align, TextAlign::Right);
    }
    // A plain rule before the second group only, the dark purple rule above the grand total.
    int purple = 0;
    for (const DrawCall& line : calls(DrawKind::Line))
        purple += line.Pen == QColor(64, 0, 64) ? 1 : 0;
    EXPECT_EQ(purple, 2); // the separator's style and the grand total's rule
    const DrawCall* grand = textCall(QStringLiteral("Grand Total Amount = 350.50"));
    ASSERT_TRUE(grand);
    EXPECT_EQ(grand->Color, QColor(0, 0, 128));
}

TEST_F(DataSectionTest, NoGroupsTotalOrHeadingIsPartedFromItsRowsAtAPageBreak)
{
    // Groups of random sizes put every kind of break at the page foot: before a heading, in a
    // group's first or last rows, before its total, before the grand total.
    QStringList lines = GroupedByCategory;
    lines.replaceInStrings("SHOWGRANDTOTAL=FALSE", "SHOWGRANDTOTAL=TRUE");
    int pagesChecked = 0;
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        ASSERT_TRUE(db_Execute("DELETE FROM Transactions"));
        const int groups = random.bounded(2, 7);
        int rows = 0;
        for (int g = 0; g < groups; ++g) {
            const int size = random.bounded(1, 40);
            for (int r = 0; r < size; ++r, ++rows)
                transaction(QStringLiteral("Category %1").arg(g), "12.5", qPrintable(QStringLiteral("Item %1").arg(r, 3, 10, QChar('0'))));
        }
        vp.StartDoc();
        vp.Paragraph(QString());
        vp.SetCurrentY(vp.CurrentY() + random.bounded(4000));
        run(lines);
        const PageDocument& doc = vp.Document();
        EXPECT_TRUE(pageBreakProblems(doc).isEmpty()) << "seed " << seed << ":\n"
                                                      << pageBreakProblems(doc).join('\n').toStdString();
        // Nothing is lost on the way: every row and every total is drawn once.
        const QStringList all = texts();
        EXPECT_EQ(all.count("12.50"), rows) << "seed " << seed;
        EXPECT_EQ(all.filter(QRegularExpression("^Total Amount = ")).size(), groups) << "seed " << seed;
        EXPECT_EQ(all.filter(QRegularExpression("^Grand Total Amount = ")).size(), 1) << "seed " << seed;
        pagesChecked += doc.PageCount();
    }
    EXPECT_GT(pagesChecked, 80);
}

TEST_F(DataSectionTest, AMissingGroupValueIsAGroupWithAnEmptyHeadingAndItsRows)
{
    transaction(QVariant(), "5", "Unfiled");
    transaction("Repairs", "40", "Gutter");
    run(GroupedByCategory);
    EXPECT_EQ(textsFrom("Selected Category = ", 6),
              (QStringList{"Selected Category = ", "Description", "Amount", "Unfiled", "5.00", "Total Amount = 5.00"}));
    EXPECT_TRUE(texts().contains("Grand Total Amount = 45.00"));
}

TEST_F(DataSectionTest, ATotalThatCannotBeSummedPrintsNoTotalAndTheReportGoesOn)
{
    transaction("Repairs", "40", "Gutter");
    transaction("Taxes", "10", "County");
    QStringList lines = GroupedByCategory;
    lines.replaceInStrings("TOTALFIELD=Amount", "TOTALFIELD=NoSuchColumn");
    lines << "[DATA]" << "SHOWTABLE" << "SQLQUERY=SELECT Description FROM Transactions WHERE Amount = 10";
    run(lines);
    const QStringList all = texts();
    EXPECT_TRUE(all.contains("Gutter") && all.contains("County"));
    for (const QString& text : all)
        EXPECT_FALSE(text.contains("Total")) << text.toStdString();
    EXPECT_EQ(tables().size(), 3);
}

TEST_F(DataSectionTest, ColumnLayoutFromTheFieldTypesAndSizes)
{
    ASSERT_TRUE(db_Execute("CREATE TABLE LedgerLines (Posted DATETIME, Memo VARCHAR(50), Amount CURRENCY)"));
    ASSERT_TRUE(db_Execute("INSERT INTO LedgerLines VALUES ('03/01/2024', 'Rent', 1234.5), "
                           "('03/02/2024', 'Refund', -20), ('03/03/2024', 'Fee', 0.5), ('03/04/2024', 'Open', NULL)"));
    run({"[DATA]", "SHOWTABLE", "SQLQUERY=SELECT Posted, Memo, Amount AS [Rent Paid] FROM LedgerLines ORDER BY Posted",
         "TOTALFIELD=Amount", "TOTALDESCRIPTION=Amount"});
    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].ColumnWidths, (QList<int>{1872, 5616, 1872}));
    ASSERT_EQ(found[0].Rows.size(), 5);
    EXPECT_EQ(rowTexts(found[0].Rows[0]), (QStringList{"Posted", "Memo", "Rent Paid"}));
    EXPECT_EQ(rowTexts(found[0].Rows[1]), (QStringList{"03/01/2024", "Rent", "1,234.50"}));
    EXPECT_EQ(rowTexts(found[0].Rows[2]).last(), "(20.00)");
    EXPECT_EQ(rowTexts(found[0].Rows[3]).last(), ".50");
    EXPECT_EQ(rowTexts(found[0].Rows[4]).last(), "0.00");
    EXPECT_EQ(found[0].Rows[1][0].Align, TextAlign::Left);
    EXPECT_EQ(found[0].Rows[1][2].Align, TextAlign::Right);
    // With a query of its own the total line stands without a sum.
    EXPECT_TRUE(texts().contains("Total Amount = "));
}

TEST_F(DataSectionTest, TableUnitsGiveColumnsTheirShareWhereTheKindsDoNot)
{
    ASSERT_TRUE(db_Execute("CREATE TABLE LedgerLines (Posted DATETIME, Memo VARCHAR(50), Amount CURRENCY)"));
    ASSERT_TRUE(db_Execute("INSERT INTO LedgerLines VALUES ('03/01/2024', 'Rent', 1234.5)"));
    // 30 + 54 (the text's own: a blank entry) + 6 = 90 units of 104 twips each; an entry past
    // the last column changes nothing, and one that is not a positive number keeps the kind's.
    run({"[DATA]", "SHOWTABLE", "SQLQUERY=SELECT Posted, Memo, Amount FROM LedgerLines", "TABLEUNITS=30, ,6,x,9",
         "[DATA]", "SHOWTABLE", "SQLQUERY=SELECT Posted, Memo, Amount FROM LedgerLines", "TABLEUNITS=xyz,0"});
    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].ColumnWidths, (QList<int>{3120, 5616, 624}));
    EXPECT_EQ(found[1].ColumnWidths, (QList<int>{1872, 5616, 1872}));
}

TEST_F(DataSectionTest, YesNoValuesBoldColumnsAndBorderWords)
{
    ASSERT_TRUE(db_Execute("CREATE TABLE Checks (Payee VARCHAR(20), Cleared BOOLEAN NOT NULL DEFAULT 0, Memo "
                           "VARCHAR(10))"));
    ASSERT_TRUE(db_Execute("INSERT INTO Checks VALUES ('Water', 1, 'a'), ('Power', 0, 'b')"));
    run({"[DATA]", "SHOWTABLE", "SQLQUERY=SELECT * FROM Checks", "TABLECOLBOLD=2, x, 0, 9",
         "TABLEBORDER= box ", "[DATA]", "SHOWTABLE", "SQLQUERY=SELECT * FROM Checks", "TABLEBORDER=xyz"});
    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(rowTexts(found[0].Rows[1]), (QStringList{"Water", "Yes", "a"}));
    EXPECT_EQ(rowTexts(found[0].Rows[2]), (QStringList{"Power", "No", "b"}));
    EXPECT_EQ(found[0].Border, 4);
    EXPECT_EQ(found[1].Border, 7);
    for (int row = 1; row <= 2; ++row) {
        EXPECT_FALSE(found[0].Rows[row][0].Bold);
        EXPECT_TRUE(found[0].Rows[row][1].Bold);
        EXPECT_FALSE(found[0].Rows[row][2].Bold);
        EXPECT_FALSE(found[1].Rows[row][1].Bold);
    }
}

TEST_F(DataSectionTest, AnEmptyResultPrintsNoRecordsFoundAndNothingElse)
{
    run({"[DATA]", "SHOWTABLE", "SQLFIELDS=Description, Amount", "SQLTABLES=Transactions", "HEADTEXT=Ledger",
         "TOTALFIELD=Amount", "TOTALDESCRIPTION=Amount", "[DATA]", "SHOWRECORDS",
         "SQLQUERY=SELECT * FROM NoSuchTable", "HEADTEXT=Records", "FOOTTEXT=End"});
    EXPECT_EQ(texts(), (QStringList{"No records found.", "No records found."}));
    EXPECT_TRUE(tables().isEmpty());
}

TEST_F(DataSectionTest, LoopIdAndHeadLinePlaceholdersWithAQuote)
{
    transaction("Repairs", "40", "Gutter");
    transaction("Owner's Draw", "250.5", "March draw");
    loopId = QStringLiteral("Owner's Draw");
    run({"[DATA]", "SHOWTABLE", "SQLFIELDS=Description", "SQLTABLES=Transactions",
         "SQLFILTER=TaxCategory = '%LOOPID%'", "HEADLINE=Spent on %loopid%", "HEADTEXT=For %LOOPID%"});
    EXPECT_EQ(texts(), (QStringList{"Spent on Owner's Draw", "For Owner's Draw", "Description", "March draw"}));
}

TEST_F(DataSectionTest, RecordsModeWithMaxRecordsLabelsAndSeparators)
{
    for (int i = 1; i <= 10; ++i)
        transaction("Rent", QByteArray::number(i * 100).constData(), QByteArray("Row ") + QByteArray::number(i));
    const QStringList records = {"[DATA]", "SHOWRECORDS",
                                 "SQLQUERY=SELECT Description AS [Tenant Name], Amount, '' AS SPACE1, Reconciled, "
                                 "NULL AS Note FROM Transactions ORDER BY Amount",
                                 "LINEBETWEEN=TRUE", "HEADTEXT=Ledger for %SELECTEDID%", "FOOTTEXT=--",
                                 "TABLECOLBOLD=1"};
    run(QStringList(records) << "MAXRECORDS=3");
    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0].ColumnWidths, (QList<int>{2880, 12240 - 2880 - 2880}));
    EXPECT_EQ(found[0].Border, 0);
    EXPECT_FALSE(found[0].HasHeader);
    QStringList labels;
    QStringList cells;
    for (const QList<FlowTableCell>& row : found[1].Rows) {
        if (row.size() == 2) {
            labels << row[0].Text;
            cells << row[1].Text;
            EXPECT_TRUE(row[0].Bold);
        }
    }
    EXPECT_EQ(labels, (QStringList{"Tenant Name", "Amount", "", "Reconciled", "Note"}));
    EXPECT_EQ(cells, (QStringList{"Row 2", "200.00", "", "No", ""}));
    const QStringList all = texts();
    EXPECT_EQ(all.count("Ledger for %SELECTEDID%"), 1); // printed as written
    EXPECT_EQ(all.count("--"), 3);
    EXPECT_EQ(calls(DrawKind::Line).size(), 3);

    vp.Clear();
    vp.StartDoc();
    run(QStringList(records) << "MAXRECORDS=0");
    EXPECT_EQ(tables().size(), 10);
}

TEST_F(DataSectionTest, ALongResultPrintsItsRecords)
{
    ASSERT_TRUE(db_Execute("CREATE TABLE Big (N INTEGER)"));
    ASSERT_TRUE(db_Execute("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 32800) "
                           "INSERT INTO Big SELECT n FROM c"));
    run({"[DATA]", "SHOWRECORDS", "SQLQUERY=SELECT N FROM Big ORDER BY N", "MAXRECORDS=2"});
    EXPECT_EQ(texts(), (QStringList{"N", "1", "N", "2"}));
}

TEST_F(DataSectionTest, AmortisationOfAMortgageAndOfOneThatIsNotThere)
{
    int id = 0;
    SaveTwelveMonthLoan(id);
    ASSERT_NE(id, 0);
    values.SelectedId = id;
    run({"[DATA]", "SHOWAMORTIZATION", "HEADTEXT=Schedule", "TABLEBORDER=BOXROWS", "FOOTTEXT=End of schedule"},
        true);
    values.SelectedId = id + 1000;
    run({"[DATA]", "SHOWAMORTIZATION", "HEADTEXT=Schedule"});

    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 1);
    const FlowBlock& table = found[0];
    EXPECT_EQ(table.Border, 8);
    ASSERT_EQ(table.Rows.size(), 13);
    const QStringList header = rowTexts(table.Rows[0]);
    EXPECT_EQ(header.mid(0, 4), (QStringList{"No.", "Due", "Rate", "Pmt"}));
    EXPECT_TRUE(table.Rows[0][0].Bold);
    EXPECT_EQ(table.Rows[0][0].Back, QColor(192, 192, 192));
    // 10,000 at 6 % over 12 months: 860.66 a month, the first month's interest 50.00.
    const QStringList first = rowTexts(table.Rows[1]);
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[header.indexOf("Pmt")], "860.66");
    EXPECT_EQ(first[header.indexOf("Int")], "50.00");
    EXPECT_EQ(first[header.indexOf("Balance")], "9,189.34");
    EXPECT_EQ(rowTexts(table.Rows[12])[header.indexOf("Balance")], "0.00");
    const QStringList all = texts();
    EXPECT_EQ(all.first(), "Schedule");
    EXPECT_TRUE(all.contains("End of schedule"));
    EXPECT_EQ(all.last(), "No records found.");
    EXPECT_EQ(all.count("Schedule"), 1);
}

TEST_F(DataSectionTest, DepreciationMessagesForEachMissingValue)
{
    struct Case {
        const char* purchDate;
        const char* basis;
        const char* period;
        const char* method;
        QStringList messages;
    };
    const QString date = "Property purchase date has not specified.";
    const QString basis = "Property depreciation basis has not been entered.";
    const QString term = "Depreciation term is invalid.";
    const QString method = "Depreciation method has not been specified.";
    const Case cases[] = {
        {"", "275000", "27.5", "Straight Line", {date}},
        {"01/15/2020", "0", "27.5", "Straight Line", {basis}},
        {"01/15/2020", "275000", "0", "Straight Line", {term}},
        {"01/15/2020", "275000", "27.5", "", {method}},
        {nullptr, nullptr, nullptr, nullptr, {date, basis, term, method}}, // every field Null
    };
    for (const Case& c : cases) {
        const int id = db_NextId();
        const auto value = [](const char* text) { return text ? DbValue(QString::fromLatin1(text)) : DbValue(); };
        ASSERT_TRUE(db_Execute("INSERT INTO Building (IdBuilding, PurchDate, DeprBasis, DeprPeriod, DeprMethod) "
                               "VALUES (?, ?, ?, ?, ?)",
                               {id, value(c.purchDate), value(c.basis), value(c.period), value(c.method)}))
            << db_LastError().toStdString();
        vp.Clear();
        vp.StartDoc();
        values.SelectedId = id;
        run({"[DATA]", "SHOWDEPRECIATION"});
        EXPECT_EQ(texts(), c.messages) << c.purchDate;
        EXPECT_TRUE(tables().isEmpty());
    }
    // A building that is not there misses every value.
    vp.Clear();
    vp.StartDoc();
    values.SelectedId = 999999;
    run({"[DATA]", "SHOWDEPRTABLE"});
    EXPECT_EQ(texts(), (QStringList{date, basis, term, method}));
}

TEST_F(DataSectionTest, DepreciationSummaryAndScheduleOfABuilding)
{
    const int id = db_NextId();
    ASSERT_TRUE(db_Execute("INSERT INTO Building (IdBuilding, PurchDate, DeprBasis, DeprPeriod, DeprMethod) "
                           "VALUES (?, '01/15/2020', 275000, 27.5, 'Straight Line')",
                           {id}));
    values.SelectedId = id;
    values.ShowYear = QStringLiteral("2021");
    run({"[DATA]", "SHOWDEPRECIATION", "[DATA]", "SHOWDEPRTABLE"});
    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 2);
    // Every year after the first takes 3.636 % of the basis.
    EXPECT_EQ(rowTexts(found[0].Rows[0]), (QStringList{"Depreciation Basis", "275,000.00"}));
    EXPECT_EQ(rowTexts(found[0].Rows[1]), (QStringList{"Depreciation Method", "Straight Line"}));
    EXPECT_EQ(rowTexts(found[0].Rows[2]), (QStringList{"2021 Depreciation", "9,999.00"}));
    EXPECT_EQ(found[0].Border, 0);
    EXPECT_EQ(found[0].ColumnWidths, (QList<int>{2160, 2160}));
    EXPECT_EQ(rowTexts(found[1].Rows[0]),
              (QStringList{"Period Ending", "Beginning Of Period", "Period Loss", "End Of Period", "Method Used"}));
    EXPECT_EQ(found[1].ColumnWidths, (QList<int>{1872, 1872, 1872, 1872, 1872}));
    // The first year, placed in service in January, takes 3.485 %.
    EXPECT_EQ(rowTexts(found[1].Rows[1]).mid(0, 3), (QStringList{"12/31/2020", "275,000.00", "9,583.75"}));
}
