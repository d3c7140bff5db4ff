// Text sections on a fixture database: tags from queries, calculations and their formats, item
// attributes, tables and separators, drawing in scale units and the design grid.
#include "AggregateKinds.h"
#include "SectionFixture.h"

namespace {
class TextSectionTest : public SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        ASSERT_TRUE(db_Execute("CREATE TABLE Totals (INCOME CURRENCY, EXPENSE CURRENCY, LOSS CURRENCY, HALF "
                               "CURRENCY, MISSING CURRENCY, ASOF DATETIME, UNITS INTEGER)"));
        ASSERT_TRUE(db_Execute("INSERT INTO Totals VALUES (1250, 300.5, -12.5, 0.5, NULL, '03/01/2024', 12)"));
    }
};

const QString TotalsQuery = QStringLiteral("SQLQUERY=SELECT * FROM Totals");

// Paragraph positions of the page: one unit across and down on Letter with one-inch margins.
constexpr double UnitX = 93.6;
constexpr double UnitY = 129.6;
} // namespace

TEST_F(TextSectionTest, TagsAndCalculations)
{
    struct Case {
        QStringList lines; // after the query
        const char* printed;
    };
    const Case cases[] = {
        {{"CALC=NET=%INCOME%-%EXPENSE%", "PARAGRAPH=%NET%"}, "949.5"},
        {{"FORMATCURRENCY=NET", "CALC=NET = %INCOME% - %EXPENSE%", "PARAGRAPH=%net%"}, "949.50"},
        {{"CALC=TWICE=%INCOME%*2", "FORMATCURRENCY=TWICE", "PARAGRAPH=%TWICE%"}, "2,500.00"},
        {{"CALC=%X%=2^10", "PARAGRAPH=%X%"}, "1024"},
        {{"CALC=X=10/4", "PARAGRAPH=%X%"}, "2.5"},
        {{"CALC=X=-5*3", "PARAGRAPH=%X%"}, "-15"},
        {{"CALC=X=5*-3", "PARAGRAPH=%X%"}, "-15"},
        {{"CALC=X=5", "PARAGRAPH=%X%"}, "0"},
        {{"CALC=X=7%2", "PARAGRAPH=%X%"}, "0"},
        {{"CALC=X=1+2+3", "PARAGRAPH=%X%"}, "%X%"},
        {{"CALC=X=10/0", "PARAGRAPH=%X%"}, "%X%"},
        {{"CALC=X=%LOSS%+1", "PARAGRAPH=%X%"}, "%X%"}, // (12.50) is no operand
        {{"CALC=A=%UNITS%*2", "CALC=B=%A%+1", "CALC=C=%D%+1", "CALC=D=1+1", "PARAGRAPH=%B% %C% %D%"}, "25 %C% 2"},
        {{"PARAGRAPH=%LOSS% %HALF% %MISSING% %INCOME%"}, "(12.50) .50 0.00 1,250.00"},
        {{"FORMATDATE=asof", "PARAGRAPH=%ASOF% %UNITS%"}, "03/01/2024 12"},
        {{"CALC==1+1", "PARAGRAPH=[%%]"}, "[2]"},
        {{"SQLQUERY=SELECT SUM(INCOME) AS S, MAX(UNITS) AS M FROM Totals", "PARAGRAPH=%S% %M%"}, "1,250.00 12"},
    };
    QStringList lines;
    QStringList expected;
    for (const Case& c : cases) {
        lines << "[TEXT]" << TotalsQuery << c.lines;
        expected << QString::fromLatin1(c.printed);
    }
    run(lines);
    EXPECT_EQ(texts(), expected);
}

TEST_F(TextSectionTest, WhichTagWinsAndTheOrderOfExpansion)
{
    loopId = QStringLiteral("7");
    values.ShowYear = QStringLiteral("2024");
    run({"[TEXT]", "PARAGRAPH=%DATE%, loop %LOOPID%, amount %AMOUNT% for %selectedyear%",
         "SQLQUERY=SELECT 'Rent day' AS DATE, 'never' AS LOOPID, 5 AS AMOUNT", "SQLQUERY=SELECT 9 AS AMOUNT",
         "PARAGRAPH=%DATE%", "SQLQUERY=SELECT * FROM Totals WHERE 0", "PARAGRAPH=%INCOME%", "[TEXT]",
         "PARAGRAPH=%DATE%"});
    EXPECT_EQ(texts(), (QStringList{"Rent day, loop 7, amount 5 for 2024", "Rent day", "%INCOME%", "03/15/2024"}));
}

TEST_F(TextSectionTest, TagValuesAndTheLoopIdAreQuotedInStatements)
{
    ASSERT_TRUE(db_Execute("CREATE TABLE Names (Name VARCHAR(50), Amount CURRENCY)"));
    ASSERT_TRUE(db_Execute("INSERT INTO Names VALUES ('Owner''s Draw', 42)"));
    loopId = QStringLiteral("Owner's Draw");
    run({"[TEXT]", "SQLQUERY=SELECT Name AS WHO FROM Names WHERE Name = '%LOOPID%'",
         "SQLQUERY=SELECT Amount FROM Names WHERE Name = '%WHO%'", "PARAGRAPH=%WHO%: %AMOUNT%"});
    EXPECT_EQ(texts(), QStringList{"Owner's Draw: 42.00"});
}

TEST_F(TextSectionTest, ItemAttributesApplyToTheirItemOnly)
{
    run({"[TEXT]", "FONTNAME=Courier New", "PARAGRAPH=Rent is", "APPEND=due", "FONTBOLD=TRUE", "FONTSIZE=14",
         "TEXTCOLOR=255", "PARAGRAPH=Plain", "FONTSIZE=0", "SEPLINE= - ", "SEPLINE=--", "PENCOLOR=65280",
         "PENWIDTH=20", "TABLE=Rent|%INCOME%;", "APPEND=Deposit|300", "TABLEFORMAT=<2160|>2160", "TABLEHEADER=Item|Amount",
         "TABLECOLBOLD=2", "TABLEBORDER=BELOWHEADER"});
    const DrawCall* due = textCall(QStringLiteral("Rent isdue"));
    ASSERT_TRUE(due);
    EXPECT_EQ(due->Font, (PageFont{"Arial", 14, true, false, false}));
    EXPECT_EQ(due->Color, QColor(255, 0, 0));
    const DrawCall* plain = textCall(QStringLiteral("Plain"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Font, (PageFont{"Arial", 10, false, false, false}));
    EXPECT_EQ(plain->Color, QColor(0, 0, 0));
    // The plain rule spans the printable width; the caption breaks the second a quarter inch in.
    const QList<DrawCall> lines = calls(DrawKind::Line);
    ASSERT_EQ(lines.size(), 4); // the last one the table's line below its header
    EXPECT_EQ(lines[0].From.x(), 1440);
    EXPECT_EQ(lines[0].To.x(), 12240 - 1440);
    EXPECT_EQ(lines[1].To.x(), 1440 + 360);
    EXPECT_EQ(lines[1].Pen, QColor(0, 255, 0));
    EXPECT_EQ(lines[2].Pen, QColor(0, 255, 0));
    EXPECT_EQ(lines[2].PenWidth, 20);
    const DrawCall* caption = textCall(QStringLiteral("--"));
    ASSERT_TRUE(caption);
    EXPECT_GT(caption->Box.left(), 1440 + 360);
    const QList<FlowBlock> found = tables();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].ColumnWidths, (QList<int>{2160, 2160}));
    EXPECT_EQ(found[0].Border, 10);
    ASSERT_EQ(found[0].Rows.size(), 3);
    EXPECT_EQ(rowTexts(found[0].Rows[1]), (QStringList{"Rent", "%INCOME%"}));
    EXPECT_EQ(rowTexts(found[0].Rows[2]), (QStringList{"Deposit", "300"}));
    EXPECT_TRUE(found[0].Rows[2][1].Bold);
    EXPECT_FALSE(found[0].Rows[2][0].Bold);
    EXPECT_EQ(found[0].TableFont.Size, 8);
}

TEST_F(TextSectionTest, LocateLineAndBoxInScaleUnits)
{
    run({"SCALE=100,100", "[TEXT]", "LOCATE=50,10", "PARAGRAPH=Here", "DRAWLINE=0,0,100,0", "DRAWBOX=10,10",
         "FILLCOLOR=255", "PENCOLOR=16711680", "DRAWBOX=\"20\",20,30,30", "LOCATE=5.5,3", "PARAGRAPH=Even",
         "LOCATE=6.5,3", "PARAGRAPH=Also even"});
    const DrawCall* here = textCall(QStringLiteral("Here"));
    ASSERT_TRUE(here);
    // 3.25 inches right of the left margin and 0.9 inch below the top margin.
    EXPECT_EQ(here->Box.topLeft(), QPointF(1440 + 4680, 1440 + 1296));
    const QList<DrawCall> lines = calls(DrawKind::Line);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].From, QPointF(1440, 1440));
    EXPECT_EQ(lines[0].To, QPointF(12240 - 1440, 1440));
    const QList<DrawCall> boxes = calls(DrawKind::Rectangle);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].Box, QRectF(QPointF(1440, 1440), QPointF(1440 + 10 * UnitX, 1440 + 10 * UnitY)));
    EXPECT_FALSE(boxes[0].NoFill);
    EXPECT_EQ(boxes[0].Brush, QColor(255, 0, 0));
    EXPECT_EQ(boxes[1].Box, QRectF(QPointF(1440 + 1872, 1440 + 2592), QPointF(1440 + 2808, 1440 + 3888)));
    EXPECT_TRUE(boxes[1].NoFill);
    EXPECT_EQ(boxes[1].Pen, QColor(0, 0, 255));
    // Halves go to the even neighbour: 5.5 and 6.5 both give 6.
    EXPECT_EQ(textCall(QStringLiteral("Even"))->Box.left(), 1440 + 562);
    EXPECT_EQ(textCall(QStringLiteral("Also even"))->Box.left(), 1440 + 562);
}

TEST_F(TextSectionTest, DesignGridLineCountsAndLabels)
{
    run({"SCALE=100,140", "[TEXT]", "DRAWGRID"});
    int rowsMajor = 0, rowsMinor = 0, colsMajor = 0, colsMinor = 0;
    for (const DrawCall& line : calls(DrawKind::Line)) {
        const bool major = line.Pen == QColor(128, 128, 128);
        EXPECT_EQ(line.PenWidth, major ? 3 : 2);
        if (line.From.y() == line.To.y())
            ++(major ? rowsMajor : rowsMinor);
        else
            ++(major ? colsMajor : colsMinor);
    }
    // 141 row lines with every fifth major (100 \ 20), 101 column lines with every seventh (140 \ 20).
    EXPECT_EQ(rowsMajor + rowsMinor, 141);
    EXPECT_EQ(rowsMajor, 29);
    EXPECT_EQ(colsMajor + colsMinor, 101);
    EXPECT_EQ(colsMajor, 15);
    const DrawCall* row140 = textCall(QStringLiteral("140"));
    ASSERT_TRUE(row140);
    EXPECT_EQ(row140->Angle, 0);
    EXPECT_EQ(row140->Box.left(), 1440 - 200);
    const DrawCall* col98 = textCall(QStringLiteral("98"));
    ASSERT_TRUE(col98);
    EXPECT_EQ(col98->Angle, 2700);
    EXPECT_EQ(col98->Box.top(), 1440 - 200);
    EXPECT_EQ(col98->Font.Size, 6);
}

TEST_F(TextSectionTest, KindsOfAggregatedColumns)
{
    struct Case {
        const char* sql;
        QHash<int, FieldKind> kinds;
    };
    const Case cases[] = {
        {"SELECT SUM(INCOME) AS Total FROM Totals", {{0, FieldKind::Currency}}},
        {"select Count(*) AS N, sum( t.EXPENSE ) Spent, 'a,(b' AS X, Max([UNITS]) FROM Totals t WHERE t.UNITS > 0",
         {{1, FieldKind::Currency}, {3, FieldKind::Integer}}},
        {"SELECT SUM(INCOME * 2), SUM(INCOME) + 1, (SELECT SUM(INCOME) FROM Totals) FROM Totals", {}},
        {"SELECT MIN(ASOF), AVG(LOSS) FROM Totals GROUP BY UNITS ORDER BY 1", {{0, FieldKind::Date}, {1, FieldKind::Currency}}},
        {"SELECT SUM(NoSuchColumn) FROM Totals", {}},
        {"UPDATE Totals SET INCOME = 0", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AggregateColumnKinds(QString::fromLatin1(c.sql)), c.kinds) << c.sql;
}
