// The grid: shape, texts, widths, alignment, colours, row ids and sorting.
#include "FlexGrid.h"
#include "Twips.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A grid with a header row and the given body rows.
void fill(FlexGrid& grid, const std::vector<std::vector<QString>>& rows)
{
    grid.SetCols(int(rows.front().size()));
    grid.SetRows(int(rows.size()));
    grid.SetFixedRows(1);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c)
            grid.SetTextMatrix(r, c, rows[r][c]);
}

QStringList column(const FlexGrid& grid, int col)
{
    QStringList out;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        out << grid.TextMatrix(r, col);
    return out;
}

TEST(Grid, FixedRowIsTheHeaderAndBodyRowsAreModelRows)
{
    FlexGrid grid;
    fill(grid, {{"Name", "Rent"}, {"Oak", "1,200.00"}, {"Elm", "950.00"}});
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Rent"));
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QStringLiteral("Elm"));
    EXPECT_EQ(grid.TextMatrix(9, 9), QString());
    grid.SetRows(4);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Elm")) << "growing keeps the cells";
    grid.SetCols(3);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("1,200.00")) << "adding a column keeps the cells";
}

TEST(Grid, SortsNumbersDatesAndTextsAndMovesRowIdsAndColours)
{
    FlexGrid grid;
    fill(grid, {{"Amount", "Date", "Name"},
                {"1,200.00", "12/01/2023", "oak"},
                {"(5.00)", "03/07/2024", "Elm"},
                {"", "", "birch"},
                {"950.00", "01/15/2024", "Ash"}});
    for (int r = 1; r <= 4; ++r)
        grid.SetRowData(r, r * 10);
    grid.SetCellBackColor(2, 0, Qt::red);

    grid.Sort(0, true);
    EXPECT_EQ(column(grid, 0), (QStringList{"", "(5.00)", "950.00", "1,200.00"}));
    EXPECT_EQ(grid.RowData(2), 20);
    EXPECT_EQ(grid.CellBackColor(2, 0), QColor(Qt::red)) << "the colour follows its row";
    grid.Sort(1, false);
    EXPECT_EQ(column(grid, 1), (QStringList{"03/07/2024", "01/15/2024", "12/01/2023", ""}));
    grid.Sort(2, true);
    EXPECT_EQ(column(grid, 2), (QStringList{"Ash", "birch", "Elm", "oak"}));
    EXPECT_EQ(grid.RowData(1), 40);
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Name")) << "the header stays";
}

TEST(Grid, SortIsStableForEqualKeys)
{
    FlexGrid grid;
    fill(grid, {{"K", "V"}, {"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}});
    grid.Sort(0, true);
    EXPECT_EQ(column(grid, 1), (QStringList{"2", "4", "1", "3"}));
}

TEST(Grid, HeaderClickSortsWhenAsked)
{
    FlexGrid grid;
    fill(grid, {{"N"}, {"2"}, {"10"}, {"1"}});
    grid.SetSortOnHeaderClick(true);
    grid.resize(300, 200);
    grid.show();
    const int x = grid.horizontalHeader()->sectionViewportPosition(0) + 5;
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(column(grid, 0), (QStringList{"1", "2", "10"}));
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(column(grid, 0), (QStringList{"10", "2", "1"}));
}

TEST(Grid, WidthsInTwipsAndZeroHides)
{
    FlexGrid grid;
    fill(grid, {{"Id", "Name"}, {"7", "Oak"}});
    grid.SetColWidth(1, 1440);
    EXPECT_EQ(grid.columnWidth(1), TwipsToPixelsX(1440, &grid));
    EXPECT_NEAR(grid.ColWidth(1), 1440, 15);
    grid.SetColWidth(0, 0);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.ColWidth(0), 0);
    grid.SetColWidth(0, 900);
    EXPECT_FALSE(grid.isColumnHidden(0));
}

TEST(Grid, AlignmentCodes)
{
    FlexGrid grid;
    fill(grid, {{"A", "B"}, {"1", "2"}});
    grid.SetColAlignment(1, 7);
    EXPECT_EQ(grid.ColAlignment(1), 7);
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    grid.SetColAlignmentFixed(0, 1);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignLeft | Qt::AlignVCenter);
    for (int code = 0; code <= 8; ++code)
        EXPECT_EQ(FlexGrid::codeOfAlignment(FlexGrid::alignmentOfCode(code)), code);
}

TEST(Grid, CurrentRowCountsTheFixedRow)
{
    FlexGrid grid;
    fill(grid, {{"A"}, {"x"}, {"y"}});
    grid.SetRow(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
}

TEST(Grid, ClearKeepsTheShape)
{
    FlexGrid grid;
    fill(grid, {{"A"}, {"x"}});
    grid.SetRowData(1, 5);
    grid.SetCellBackColor(1, 0, Qt::blue);
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), QString());
    EXPECT_EQ(grid.RowData(1), 0);
    EXPECT_FALSE(grid.CellBackColor(1, 0).isValid());
}
} // namespace
