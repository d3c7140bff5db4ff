// The grid: shape, texts, widths, alignment, colours, row ids and sorting.
#include "FlexGrid.h"
#include "Twips.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>
#include <random>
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

namespace {
// A grid of ids 1..n in column 0, as the suite's lists are, recording what it says about its
// selected row.
struct SelectionBed {
    explicit SelectionBed(int n)
    {
        std::vector<std::vector<QString>> rows{{"Id", "Name"}};
        for (int i = 1; i <= n; ++i)
            rows.push_back({QString::number(i), QStringLiteral("Row %1").arg(i)});
        fill(grid, rows);
        grid.SetSelectRows(true);
        grid.resize(300, 400);
        QObject::connect(&grid, &FlexGrid::SelectedRowChanged, [this](int row) { heard = row; });
    }
    void click(int row)
    {
        const QModelIndex at = grid.model()->index(row - 1, 1);
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(at).center());
    }
    void focusIn()
    {
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&grid, &in);
    }
    int selectedId() const { return grid.SelectedRow() < 0 ? 0 : grid.TextMatrix(grid.SelectedRow(), 0).toInt(); }

    FlexGrid grid;
    int heard = -2; // the last row the signal gave; -2 before any
};
} // namespace

TEST(GridSelection, OnlyARowTheUserChoseAndTheGridHighlightsIsSelected)
{
    SelectionBed bed(4);
    EXPECT_EQ(bed.grid.SelectedRow(), -1);
    bed.focusIn();
    EXPECT_EQ(bed.grid.SelectedRow(), -1) << "the focus alone chooses nothing";
    EXPECT_FALSE(bed.grid.currentIndex().isValid()) << "and leaves no current cell to be taken for one";
    QTest::keyClick(&bed.grid, Qt::Key_Down);
    EXPECT_EQ(bed.grid.SelectedRow(), 1) << "the first arrow key selects the first row";
    EXPECT_EQ(bed.heard, 1);

    bed.click(3);
    EXPECT_EQ(bed.grid.SelectedRow(), 3);
    EXPECT_EQ(bed.heard, 3);
    QTest::mouseClick(bed.grid.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      bed.grid.visualRect(bed.grid.model()->index(2, 1)).center());
    EXPECT_EQ(bed.grid.SelectedRow(), -1) << "a row no longer highlighted is no longer selected";
    EXPECT_EQ(bed.heard, -1);

    bed.click(2);
    bed.grid.selectionModel()->select(bed.grid.model()->index(3, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(bed.grid.SelectedRow(), -1) << "two rows highlighted: none of them is the one";

    bed.click(2);
    bed.grid.Model()->Reset(3, 2, std::vector<QString>{"Id", "Name", "7", "Seven", "8", "Eight"});
    EXPECT_EQ(bed.grid.SelectedRow(), -1) << "a refill clears the selection";
    EXPECT_EQ(bed.heard, -1);
    bed.focusIn();
    EXPECT_EQ(bed.grid.SelectedRow(), -1);
    bed.click(2);
    EXPECT_EQ(bed.heard, 2) << "choosing the same row number again after a refill is heard";
    EXPECT_EQ(bed.selectedId(), 8);
}

// Random runs of clicks, keys, refills, rows put in and taken out, sorts and the focus arriving,
// against the rule: the selected row is the record last chosen while it is still highlighted,
// and the signal always tells the row that is selected now.
TEST(GridSelection, RandomSequencesFollowTheChosenRecord)
{
    SelectionBed bed(6);
    std::mt19937 random(2024);
    int expected = 0; // record id, 0 none
    int nextId = 100;
    for (int step = 0; step < 400; ++step) {
        const int body = bed.grid.Rows() - 1;
        const int op = int(random() % 8);
        switch (op) {
        case 0:
            if (body > 0) {
                const int row = 1 + int(random() % unsigned(body));
                bed.click(row);
                expected = bed.grid.TextMatrix(row, 0).toInt();
            }
            break;
        case 1:
        case 2: {
            const int at = bed.grid.SelectedRow();
            QTest::keyClick(&bed.grid, op == 1 ? Qt::Key_Down : Qt::Key_Up);
            if (body > 0) {
                const int row = at < 0 ? 1 : std::clamp(at + (op == 1 ? 1 : -1), 1, body);
                expected = bed.grid.TextMatrix(row, 0).toInt();
            }
            break;
        }
        case 3: {
            const int rows = 1 + int(random() % 6);
            std::vector<QString> cells{"Id", "Name"};
            for (int r = 1; r < rows; ++r)
                cells.insert(cells.end(), {QString::number(nextId++), QStringLiteral("New")});
            bed.grid.Model()->Reset(rows, 2, cells);
            expected = 0;
            break;
        }
        case 4:
            bed.grid.Model()->InsertRow(1 + int(random() % unsigned(body + 1)),
                                        {QString::number(nextId++), QStringLiteral("Inserted")});
            break;
        case 5:
            if (body > 1) {
                const int row = 1 + int(random() % unsigned(body));
                if (bed.grid.TextMatrix(row, 0).toInt() == expected)
                    expected = 0;
                bed.grid.Model()->RemoveRow(row);
            }
            break;
        case 6:
            bed.grid.Sort(0, random() % 2);
            if (body > 1)
                expected = 0; // sorting rebuilds the rows; one row alone stays as it is
            break;
        default:
            bed.focusIn();
            break;
        }
        SCOPED_TRACE("step " + std::to_string(step) + " op " + std::to_string(op));
        ASSERT_EQ(bed.selectedId(), expected);
        ASSERT_EQ(bed.heard == -2 ? -1 : bed.heard, bed.grid.SelectedRow());
    }
}
