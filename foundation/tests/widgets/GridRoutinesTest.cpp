// Grid routines on a real grid filled from a real recordset.
#include "GridRoutines.h"
#include "ControlTags.h"
#include "FlexGrid.h"
#include "Registry.h"
#include "Twips.h"
#include "WidgetDbFixture.h"

#include "ColumnRule.h"

#include <QApplication>
#include <QScrollBar>
#include <QFontMetrics>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QScrollBar>
#include <QVBoxLayout>
#include <numeric>

namespace {
class GridRoutines : public WidgetDbTest {
protected:
    void SetUp() override
    {
        WidgetDbTest::SetUp();
        RegDeleteKey(RegKey::GridInfo);
    }
    void TearDown() override
    {
        RegDeleteKey(RegKey::GridInfo);
        WidgetDbTest::TearDown();
    }
    static QStringList row(const FlexGrid& grid, int r)
    {
        QStringList out;
        for (int c = 0; c < grid.Cols(); ++c)
            out << grid.TextMatrix(r, c);
        return out;
    }
};

TEST_F(GridRoutines, AnEmptyResultGivesTheHeaderAndOneEmptyRow)
{
    FlexGrid grid;
    auto rs = db_OpenRecordset("SELECT IdItem, Name, Cost FROM Item");
    ASSERT_TRUE(rs);
    LoadGridFromRecordset(&grid, *rs);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(row(grid, 0), (QStringList{"IdItem", "Name", "Cost"}));
    EXPECT_EQ(row(grid, 1), (QStringList{"", "", ""}));
    EXPECT_EQ(grid.ColAlignment(2), 9) << "no column formats without records";
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(GridRoutines, CellsAreFormattedAndAlignedByFieldKind)
{
    exec("INSERT INTO Item (IdItem, Name, Cost, Phone, PurchaseDate, Period, Rate) VALUES "
         "(1, 'Washer', -5, 0, '03/07/2024', 2.25, 0.0525), "
         "(2, NULL, NULL, 1, '12/31/2023', 10, 7.125), "
         "(3, 'Dryer', 1234.5, 0, NULL, 0.5, 6)");
    FlexGrid grid;
    auto rs = db_OpenRecordset("SELECT IdItem, Name, Cost, Phone, PurchaseDate, Period, Rate AS \"I Rate\" "
                               "FROM Item ORDER BY IdItem");
    ASSERT_TRUE(rs);
    LoadGridFromRecordset(&grid, *rs);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(row(grid, 1), (QStringList{"1", "Washer", "(5.00)", "No", "03/07/2024", "2.2", ".052"}));
    EXPECT_EQ(row(grid, 2), (QStringList{"2", " ", " ", "Yes", "12/31/2023", "10.0", "7.125"}));
    EXPECT_EQ(row(grid, 3), (QStringList{"3", "Dryer", "1,234.50", "No", " ", ".5", "6.000"}));
    EXPECT_EQ(grid.ColAlignment(2), 7) << "currency right";
    EXPECT_EQ(grid.ColAlignment(1), 1) << "text left";
    EXPECT_EQ(grid.ColAlignment(4), 1) << "date left";
    EXPECT_EQ(grid.ColAlignment(0), 9) << "others keep the grid's general alignment";
    for (int c = 0; c < grid.Cols(); ++c)
        EXPECT_EQ(grid.ColAlignmentFixed(c), 1);
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_TRUE(grid.FontFixed().bold());
    EXPECT_FALSE(grid.font().bold());
    EXPECT_EQ(grid.AllowUserResizing(), 1);
    EXPECT_FALSE(grid.AllowBigSelection());
}

TEST_F(GridRoutines, ShowYesNoFormatsOneColumn)
{
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(4);
    const char* texts[] = {"0", "-1", "1234.5"};
    for (int r = 1; r < 4; ++r)
        grid.SetTextMatrix(r, 0, texts[r - 1]);
    grid.SetTextMatrix(0, 0, "0");
    ShowYesNo(&grid, 0, QString(), true);
    EXPECT_EQ(row(grid, 0)[0], "0") << "the header row is left alone";
    EXPECT_EQ(grid.TextMatrix(1, 0), "No");
    EXPECT_EQ(grid.TextMatrix(2, 0), "Yes");
    EXPECT_EQ(grid.TextMatrix(3, 0), "Yes");
    grid.SetTextMatrix(3, 1, "1234.5");
    ShowYesNo(&grid, 1, "#,###.00;(#,###.00);0.00;0.00", false);
    EXPECT_EQ(grid.TextMatrix(3, 1), "1,234.50");
    ShowYesNo(&grid, 5, QString(), true); // no such column: nothing happens
}

TEST_F(GridRoutines, FitByLengthHidesLeadingColumnsAndSharesTheWidth)
{
    FlexGrid grid;
    grid.resize(TwipsToPixelsX(6000, &grid), 200);
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetTextMatrix(1, 0, "123456789");
    grid.SetTextMatrix(1, 1, "ab");
    grid.SetTextMatrix(2, 1, "abcdef");
    grid.SetTextMatrix(2, 2, "abc");
    FitGridColumnsByLength(&grid, 1, 1);
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_NEAR(grid.ColWidth(1), 4000, 20);
    EXPECT_NEAR(grid.ColWidth(2), 2000, 20);
    EXPECT_TRUE(grid.Redraw());
}

// A grid sized inside a page that Qt is switching (its painting off for the moment) paints again
// once the page is shown: the routines keep the grid's own redraw flag, not Qt's passing state.
TEST_F(GridRoutines, SizingWhileQtHasPaintingOffLeavesTheGridPainting)
{
    QTabWidget tabs;
    auto* page = new QWidget;
    auto* grid = new FlexGrid(page);
    tabs.addTab(new QWidget, "first");
    tabs.addTab(page, "second");
    tabs.show();
    grid->SetCols(2);
    grid->SetRows(2);
    page->setUpdatesEnabled(false);
    FitGridColumnsByLength(grid, 0, 0);
    AutoSizeGridColumns(grid, nullptr, 1, 0, 0);
    auto rs = db_OpenRecordset("SELECT IdItem, Name FROM Item");
    ASSERT_TRUE(rs);
    LoadGridFromRecordset(grid, *rs);
    EXPECT_TRUE(grid->Redraw());
    page->setUpdatesEnabled(true);
    tabs.setCurrentIndex(1);
    EXPECT_TRUE(grid->updatesEnabled());
    EXPECT_TRUE(grid->viewport()->updatesEnabled());
    grid->SetRedraw(false);
    EXPECT_FALSE(grid->updatesEnabled());
    grid->SetRedraw(true);
    EXPECT_TRUE(grid->updatesEnabled());
}

// Columns shared before the grid is laid out get their shares of its real width, and keep them.
TEST_F(GridRoutines, SharedWidthsFollowTheGridToItsRealWidthAndThroughResizes)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new FlexGrid(&window);
    layout->addWidget(grid);
    grid->SetCols(3);
    grid->SetRows(2);
    grid->SetTextMatrix(1, 1, "abc");
    grid->SetTextMatrix(1, 2, "abcdefghi");
    FitGridColumnsByLength(grid, 1, 1); // still at its first, unlaid-out width
    window.resize(TwipsToPixelsX(9000, grid) + 40, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto expect = [&](const char* when) {
        const int width = PixelsToTwipsX(grid->viewport()->width(), grid);
        EXPECT_EQ(grid->ColWidth(0), 0) << when;
        EXPECT_NEAR(grid->ColWidth(1), width / 4, 20) << when;
        EXPECT_NEAR(grid->ColWidth(2), width * 3 / 4, 20) << when;
        EXPECT_EQ(ColumnWidths(grid), ColumnRuleWidths(grid)) << when;
    };
    expect("shown");
    window.resize(window.width() + 300, 300);
    QApplication::processEvents();
    expect("resized");
    // Rows enough for a vertical scroll bar: the columns still end inside the visible area, so
    // the last one is not cut off behind the bar.
    grid->SetRows(60);
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->verticalScrollBar()->isVisible(); }, 2000));
    QApplication::processEvents();
    const std::vector<int> shown = ColumnWidths(grid);
    EXPECT_LE(std::accumulate(shown.begin(), shown.end(), 0), grid->viewport()->width());
    expect("with a scroll bar");
    // Widths the user stored are kept as they are.
    RegSetString(RegKey::GridInfo, GridColumnsValueName(grid), "0,900,900");
    LoadGridColumns(grid);
    EXPECT_FALSE(HasColumnRule(grid));
    window.resize(window.width() - 200, 300);
    QApplication::processEvents();
    EXPECT_NEAR(grid->ColWidth(2), 900, 15);
}

TEST_F(GridRoutines, SharedColumnsStayClearOfTheScrollBars)
{
    QWidget window;
    auto* grid = new FlexGrid(&window);
    (new QVBoxLayout(&window))->addWidget(grid);
    SetGridStyle(grid);
    grid->SetCols(3);
    grid->SetRows(60); // more rows than the grid shows: a vertical scroll bar
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 3; ++c)
            grid->SetTextMatrix(r, c, QStringLiteral("28,333.76 %1").arg(r));
    AutoSizeGridColumns(grid, &window, 1, 0, 0);
    for (const char* what : {"shares less a margin", "shares by length"}) {
        if (QLatin1String(what) == QLatin1String("shares by length"))
            FitGridColumnsByLength(grid, 0, 0);
        window.resize(500, 200);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        ASSERT_TRUE(grid->verticalScrollBar()->isVisible()) << what;
        const std::vector<int> widths = ColumnWidths(grid);
        EXPECT_LE(widths[0] + widths[1] + widths[2], grid->viewport()->width()) << what;
        EXPECT_GE(widths[0] + widths[1] + widths[2], grid->viewport()->width() - 8) << what;
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << what;
    }
}

TEST_F(GridRoutines, ListsKeepTheirSharesOfTheVisibleWidth)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QTreeWidget(&window);
    list->setColumnCount(2);
    layout->addWidget(list);
    ShareColumns(list, {0.25, 0.75});
    window.resize(800, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_NEAR(list->columnWidth(0), list->viewport()->width() / 4, 1);
    window.resize(500, 300);
    QApplication::processEvents();
    EXPECT_NEAR(list->columnWidth(0), list->viewport()->width() / 4, 1);
    EXPECT_EQ(ColumnWidths(list)[0], ColumnRuleWidths(list)[0]);
}

TEST_F(GridRoutines, AutoSizeFromAColumnBeyondTheGridChangesNothing)
{
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(2);
    grid.SetColWidth(0, 900);
    AutoSizeGridColumns(&grid, nullptr, 1, 2, 0);
    AutoSizeGridColumns(&grid, nullptr, 1, 0, 5);
    EXPECT_NEAR(grid.ColWidth(0), 900, 15);
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(GridRoutines, AutoSizeMeasuresTextsOrSharesTheGrid)
{
    FlexGrid grid;
    grid.resize(TwipsToPixelsX(8000, &grid), 200);
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetTextMatrix(0, 1, "Name");
    grid.SetTextMatrix(1, 1, "A rather long name");
    grid.SetTextMatrix(2, 2, "x");
    const QFontMetrics m(grid.font());
    const int longText = PixelsToTwipsX(m.horizontalAdvance("A rather long name"), &grid) + 250;
    const int shortText = PixelsToTwipsX(m.horizontalAdvance("x"), &grid) + 250;
    AutoSizeGridColumns(&grid, nullptr, 2, 1, 0);
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_NEAR(grid.ColWidth(1), longText, 15);
    EXPECT_NEAR(grid.ColWidth(2), shortText, 15);
    AutoSizeGridColumns(&grid, nullptr, 1, 1, 0);
    const double share = PixelsToTwipsX(grid.width(), &grid) - 80;
    EXPECT_NEAR(grid.ColWidth(1), share * longText / (longText + shortText), 20);
    EXPECT_NEAR(grid.ColWidth(1) + grid.ColWidth(2), share, 30);
}

TEST_F(GridRoutines, StoredWidthsApplyOnlyToTheSameColumnCount)
{
    FlexGrid grid;
    grid.setObjectName("grdList");
    grid.SetCols(3);
    grid.SetRows(2);
    RegSetString(RegKey::GridInfo, "ColData_grdList", "0,1200,900");
    LoadGridColumns(&grid);
    EXPECT_EQ(grid.ColWidth(0), 0);
    EXPECT_EQ(grid.ColWidth(1), 1200);
    EXPECT_EQ(grid.ColWidth(2), 900);

    FlexGrid wider;
    wider.setObjectName("grdList");
    wider.SetCols(4);
    wider.SetColWidth(1, 600);
    LoadGridColumns(&wider);
    EXPECT_EQ(wider.ColWidth(0), PixelsToTwipsX(wider.columnWidth(0), &wider));
    EXPECT_NEAR(wider.ColWidth(1), 600, 15) << "a different count is ignored";
}

TEST_F(GridRoutines, WidthsAreStoredUnderTheTagOrTheName)
{
    FlexGrid grid;
    grid.setObjectName("grdMain");
    grid.SetCols(2);
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 1500);
    SaveGridColumns(&grid);
    EXPECT_EQ(RegGetString(RegKey::GridInfo, "ColData_grdMain", {}), "0,1500");
    SetTag(&grid, "Leases");
    grid.SetColWidth(0, 750);
    SaveGridColumns(&grid);
    EXPECT_EQ(RegGetString(RegKey::GridInfo, "ColData_Leases", {}), "750,1500");
    EXPECT_EQ(RegGetString(RegKey::GridInfo, "ColData_grdMain", {}), "0,1500");

    FlexGrid restored;
    SetTag(&restored, "Leases");
    restored.SetCols(2);
    LoadGridColumns(&restored);
    EXPECT_EQ(restored.ColWidth(0), 750);
}

TEST_F(GridRoutines, ShadingColoursOneExistingCell)
{
    FlexGrid grid;
    grid.SetCols(2);
    grid.SetRows(3);
    ShadeGridRow(&grid, 1, 2, ColorFromBgr(0xC0FFFF));
    EXPECT_EQ(grid.CellBackColor(2, 1), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_FALSE(grid.CellBackColor(2, 0).isValid());
    ShadeGridRow(&grid, 5, 2, Qt::red);
    ShadeGridRow(&grid, 0, 9, Qt::red);
    EXPECT_EQ(grid.model()->index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0xFF, 0xC0));
}

TEST_F(GridRoutines, StandardLookMakesCellsWhite)
{
    FlexGrid grid;
    grid.SetCols(1);
    grid.SetRows(2);
    SetGridStyle(&grid);
    EXPECT_EQ(grid.model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(grid.AllowUserResizing(), 0);
    EXPECT_TRUE(grid.AllowBigSelection());
}
} // namespace
