// The SQL console panel, typed into and clicked as an expert user does, on a new database.
#include "ScreenTestSupport.h"
#include "ScopedHook.h"

#include "DataBrowser.h"
#include "FlexGrid.h"
#include "ReportServices.h"
#include "TableUnits.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
class SqlConsoleTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        ExpertMode = true;
        m_building = InsertRow("Building", "IdBuilding", {{"Address", "12 Oak St"}});
        for (const char* unit : {"1A", "1B", "2A"})
            InsertRow("Unit", "IdUnit", {{"IdBuilding", m_building}, {"Unit", unit}});
    }

    DataBrowser* open()
    {
        auto* panel = new DataBrowser;
        panel->SetConnection(&DbConnection());
        panel->show();
        return panel;
    }
    static void run(DataBrowser* panel, const QString& sql)
    {
        child<QPlainTextEdit>(panel, "txtSQL")->setPlainText(sql);
        QTest::mouseClick(panel->cmdAction(0), Qt::LeftButton);
    }
    static QString result(DataBrowser* panel) { return child<QLabel>(panel, "lblResult")->text(); }
    static QColor colour(DataBrowser* panel)
    {
        return child<QLabel>(panel, "lblResult")->palette().color(QPalette::WindowText);
    }
    static FlexGrid* grid(DataBrowser* panel) { return child<FlexGrid>(panel, "grd"); }
    static bool printable(DataBrowser* panel) { return panel->cmdAction(2)->isEnabled(); }

    int m_building = 0;
};

TEST_F(SqlConsoleTest, ASelectFillsTheGridWhateverTheCaseOfItsCommandWord)
{
    DataBrowser* panel = open();
    EXPECT_EQ(child<QLabel>(panel, "lblConnection")->text(), "Database connected");
    EXPECT_FALSE(printable(panel));
    run(panel, "  select Unit, IdBuilding from Unit order by Unit  ");
    EXPECT_EQ(result(panel), "Command completed successfully");
    EXPECT_EQ(colour(panel), QColor(0, 0, 255));
    FlexGrid* grd = grid(panel);
    ASSERT_EQ(grd->Rows(), 4);
    EXPECT_EQ(grd->TextMatrix(0, 0), "Unit");
    EXPECT_EQ(grd->TextMatrix(1, 0), "1A");
    EXPECT_EQ(grd->TextMatrix(3, 0), "2A");
    EXPECT_EQ(grd->TextMatrix(2, 1), QString::number(m_building));
    EXPECT_TRUE(printable(panel));
    EXPECT_EQ(panel->LastQuery(), "select Unit, IdBuilding from Unit order by Unit");
}

TEST_F(SqlConsoleTest, SuiteFunctionsAndDateLiteralsWork)
{
    exec("UPDATE Unit SET Notes = '03/15/2024' WHERE Unit = '1B'");
    DataBrowser* panel = open();
    run(panel, "SELECT Unit, IIf(Nz(Notes, '') = '', 'none', Year(DateValue(Notes))) AS Y FROM Unit\n"
               "WHERE DateValue(Notes) > #1/5/2024# ORDER BY Unit");
    ASSERT_EQ(result(panel), "Command completed successfully");
    ASSERT_EQ(grid(panel)->Rows(), 2);
    EXPECT_EQ(grid(panel)->TextMatrix(1, 0), "1B");
    EXPECT_EQ(grid(panel)->TextMatrix(1, 1), "2024");
    run(panel, "DELETE * FROM Unit WHERE Unit = '2A'");
    EXPECT_EQ(result(panel), "Command completed successfully: 1 row changed");
    EXPECT_EQ(db_RecordCount("Unit"), 2);
}

TEST_F(SqlConsoleTest, ActionStatementsChangeTheDatabaseAndLeaveTheGrid)
{
    DataBrowser* panel = open();
    run(panel, "SELECT Unit FROM Unit ORDER BY Unit");
    run(panel, "UPDATE Unit SET Unit = 'Penthouse' WHERE Unit = '2A'");
    EXPECT_EQ(result(panel), "Command completed successfully: 1 row changed");
    EXPECT_EQ(colour(panel), QColor(0, 0, 255));
    EXPECT_EQ(value("SELECT Count(*) FROM Unit WHERE Unit = 'Penthouse'").toInt(), 1);
    EXPECT_EQ(grid(panel)->TextMatrix(3, 0), "2A"); // the grid shows what it showed
    EXPECT_FALSE(printable(panel));
    run(panel, "insert into Unit (IdUnit, Unit) values (99, 'Shed')");
    EXPECT_EQ(result(panel), "Command completed successfully: 1 row changed");
    EXPECT_EQ(db_RecordCount("Unit"), 4);
    run(panel, "UPDATE Unit SET Notes = 'x' WHERE Unit = 'Nowhere'");
    EXPECT_EQ(result(panel), "Command completed successfully: 0 rows changed");
}

// SQLite would store any length; the console holds to the fields' sizes as every screen does.
TEST_F(SqlConsoleTest, ATextLongerThanItsFieldIsRefusedAndChangesNothing)
{
    DataBrowser* panel = open();
    const QString tooLong(200, 'x');
    run(panel, "UPDATE Unit SET Notes = 'short', Unit = '" + tooLong + "' WHERE Unit LIKE '1%'");
    EXPECT_TRUE(result(panel).startsWith("Command returned error: The text for the field Unit.Unit is longer"))
        << result(panel).toStdString();
    EXPECT_EQ(value("SELECT Count(*) FROM Unit WHERE Notes = 'short'").toInt(), 0) << "undone whole";
    run(panel, "INSERT INTO Unit (IdUnit, Unit) VALUES (98, '" + tooLong + "')");
    EXPECT_TRUE(result(panel).startsWith("Command returned error:"));
    EXPECT_EQ(db_RecordCount("Unit"), 3);
}

TEST_F(SqlConsoleTest, ABadStatementSaysWhyAndChangesNothing)
{
    DataBrowser* panel = open();
    run(panel, "SELECT Unit FROM Unit ORDER BY Unit");
    const struct {
        const char* sql;
    } cases[] = {
        {"UPDATE Unit SET NoSuchField = 1"},    {"UPDATE Unit SET Unit = 'X' WHERE"},
        {"DELETE FROM Unit; DROP TABLE Unit"}, // a second statement is refused whole
        {"INSERT INTO NoSuchTable VALUES (1)"}, {"SELECT * FROM NoSuchTable"},
    };
    for (const auto& c : cases) {
        run(panel, c.sql);
        EXPECT_TRUE(result(panel).startsWith("Command returned error: "))
            << c.sql << ": " << result(panel).toStdString();
        EXPECT_GT(result(panel).size(), QString("Command returned error: ").size()) << c.sql;
        EXPECT_EQ(colour(panel), QColor(255, 0, 0)) << c.sql;
        EXPECT_FALSE(printable(panel)) << c.sql;
    }
    EXPECT_EQ(db_RecordCount("Unit"), 3);
    EXPECT_EQ(value("SELECT Count(*) FROM Unit WHERE Unit = 'X'").toInt(), 0);
    EXPECT_EQ(grid(panel)->TextMatrix(1, 0), "1A");
}

TEST_F(SqlConsoleTest, StatementsThatAreNotRunSayWhy)
{
    DataBrowser* panel = open();
    run(panel, "SELECT Unit FROM Unit ORDER BY Unit");
    const struct {
        const char* sql;
        const char* text;
        QColor colour;
    } cases[] = {
        {"   ", "SQL Command not specified", QColor(0, 0, 0)},
        {"SELECT", "Improper SQL query", QColor(0, 0, 0)},
        {"DROP TABLE Unit", "Unsupported command: DROP", QColor(255, 0, 0)},
        {"pragma writable_schema = 1", "Unsupported command: PRAGMA", QColor(255, 0, 0)},
        {"SELECT * FROM Unit WHERE Unit = 'none'", "Command returned 0 records", QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        run(panel, c.sql);
        EXPECT_EQ(result(panel), c.text) << c.sql;
        EXPECT_EQ(colour(panel), c.colour) << c.sql;
        EXPECT_FALSE(printable(panel)) << c.sql;
    }
    EXPECT_TRUE(db_TableExists("Unit"));
    EXPECT_EQ(grid(panel)->Rows(), 4); // the earlier rows stay
}

TEST_F(SqlConsoleTest, ShowTablesListsTheSchema)
{
    DataBrowser* panel = open();
    run(panel, "SELECT Unit FROM Unit");
    QTest::mouseClick(panel->cmdAction(1), Qt::LeftButton);
    EXPECT_EQ(result(panel), "Tables retrieved successfully");
    EXPECT_EQ(colour(panel), QColor(0, 0, 255));
    EXPECT_FALSE(printable(panel));
    FlexGrid* grd = grid(panel);
    EXPECT_EQ(grd->TextMatrix(0, 0), "TABLE_NAME");
    QStringList names;
    for (int r = 1; r < grd->Rows(); ++r)
        names << grd->TextMatrix(r, 0);
    for (const char* table : {"Building", "Configuration", "Lease", "Unit", "Transactions"})
        EXPECT_TRUE(names.contains(table)) << table;
    EXPECT_EQ(names.size(),
              value("SELECT Count(*) FROM sqlite_master WHERE type IN ('table', 'view')").toInt());
}

TEST_F(SqlConsoleTest, PrintWritesTheScratchDefinitionOfTheLastQueryOnOneLinePerKey)
{
    QList<int> ran;
    ReportServices services;
    services.runReport = [&](int index) { ran << index; };
    ScopedHook hook(SetReportServices, services);

    DataBrowser* panel = open();
    run(panel, "SELECT Unit,\n  IdUnit\r\nFROM Unit");
    ASSERT_TRUE(printable(panel));
    // What the box holds now is not what prints.
    child<QPlainTextEdit>(panel, "txtSQL")->setPlainText("SELECT * FROM Lease");
    QTest::mouseClick(panel->cmdAction(2), Qt::LeftButton);

    QFile file(ReportsPath + SysReportName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QString query = "SELECT Unit,   IdUnit FROM Unit";
    // The columns' units come from their widest value and heading (GridPrintTest looks at the pages).
    const QString units = TableUnitsOfQuery(query, 1);
    EXPECT_EQ(units.split(',').size(), 2);
    const QString expected =
        "[GENERAL]\r\n\r\n[HEADER]\r\nTitle=Database Browser Query\r\nSubTitle=Query: " + query +
        "\r\n\r\n[DATA]\r\nSQLQuery=" + query + "\r\nShowTable\r\nTableUnits=" + units +
        "\r\n\r\n[FOOTER]\r\n\r\n";
    EXPECT_EQ(QString::fromUtf8(file.readAll()), expected);
    EXPECT_EQ(ran, QList<int>{1});
}

TEST_F(SqlConsoleTest, NothingRunsOutsideExpertModeOrWithoutAConnection)
{
    ExpertMode = false;
    DataBrowser* panel = open();
    EXPECT_FALSE(panel->cmdAction(0)->isEnabled());
    EXPECT_FALSE(child<QPlainTextEdit>(panel, "txtSQL")->isEnabled());
    child<QPlainTextEdit>(panel, "txtSQL")->setPlainText("DELETE FROM Unit");
    panel->RunCommand("EXECUTE");
    EXPECT_EQ(db_RecordCount("Unit"), 3);
    EXPECT_EQ(result(panel), "Results Displayed Here");

    ExpertMode = true;
    auto* loose = new DataBrowser;
    loose->show();
    EXPECT_EQ(child<QLabel>(loose, "lblConnection")->text(), "Database not connected");
    EXPECT_FALSE(loose->cmdAction(0)->isEnabled());
    loose->RunCommand("EXECUTE");
    EXPECT_EQ(db_RecordCount("Unit"), 3);
    delete loose;
}
} // namespace
